// The About dialog: title, memo, the credit carousel with its link and ">>",
// and the poke row that takes the cheat codes.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>

#include "about/poke_boxes.h"
#include "host/screens/credits.h"
#include "host/session/session.h"

constexpr int kCreditIntervalMs = 11000;

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    using ErrorShower = std::function<void(const QString&)>;

    AboutDialog(Session& session, QWidget* parent = nullptr);

    // Swappable for tests: how a link is opened and how the conversion error
    // is shown (by default the desktop's browser and a message box).
    void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    void SetErrorShower(ErrorShower shower) { showError_ = std::move(shower); }
    // How the box's events reach the session: straight to it, or through the
    // window, which follows what they change.
    using Poster = std::function<SessionUpdate(const InputEvent&)>;
    void SetPost(Poster post) { post_ = std::move(post); }

    int CreditIndex() const { return creditIndex_; }
    const QTimer& creditTimer() const { return timer_; }

    void ShowCredit(int index);

    // Places the credit labels from their fonts' real sizes: each below the
    // one above it where a substituted font is taller than the form
    // expects, the name's font narrowed until the longest name fits, so no
    // label lies over another whatever fonts the system has.
    void LayOut();

    // The controls, named for what they are.
    QLabel* titleLabel;        // "Dorb Tumbo Zuziva"
    QTextEdit* memo;           // the lines under the title
    QLabel* pokeLabel;         // "Poke"
    QLabel* pokeComma;         // "," between the two boxes
    QLabel* thanksLabel;       // "Thanx 2:"
    QLabel* creditBox;         // the yellow box behind the credit
    QLabel* creditName;        // the credit's real name
    QLabel* creditNickname;
    QLabel* creditMessage;
    ClickLabel* creditLink;    // opens the credit's link (http and https only)
    ClickLabel* nextCredit;    // ">>"
    PokeAddressEdit* pokeAddress;
    PokeValueEdit* pokeValue;
    QPushButton* pokeOk;       // "Ok": the poke

public slots:
    void TimerTick();     // the next entry, 14 wrapping to 0
    void NextClicked();   // ">>": next entry now, a full wait before the next
    void LinkClicked();   // opens the shown link (http and https only)
    void OkClicked();     // the poke

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FitLink();
    Poster post_;
    std::array<CreditEntry, kCreditTableSize> credits_{};
    int creditIndex_ = 0;
    QTimer timer_;
    UrlOpener openUrl_;
    ErrorShower showError_;
};
