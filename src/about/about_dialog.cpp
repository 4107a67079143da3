// The About dialog's layout, credit carousel, link and poke row.
#include "about/about_dialog.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QHideEvent>
#include <QShowEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "state/cheats.h"

namespace {

// Fonts are asked for by family and character height in pixels; fontconfig
// stands in for what is missing (Liberation Sans Narrow for the narrow face).
QFont MakeFont(const char* family, int pixels, bool bold = false, int weight = -1) {
    QFont f(family);
    f.setPixelSize(pixels);
    if (weight > 0) f.setWeight(static_cast<QFont::Weight>(weight));
    else if (bold) f.setBold(true);
    return f;
}

QLabel* MakeLabel(QWidget* parent, QLabel* label, int x, int y, const QFont& font,
                  const QString& text, QColor colour = QColor()) {
    label->setParent(parent);
    label->setFont(font);
    label->setText(text);
    label->move(x, y);
    if (colour.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

QString FromGameText(const std::string& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

AboutDialog::AboutDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      post_([&session](const InputEvent& e) { return session.Post(e); }) {
    setWindowTitle("About");
    setModal(true);
    setFixedSize(311, 361);
    QFont base = MakeFont("MS Sans Serif", 11);
    setFont(base);

    const QFont narrow = MakeFont("Arial Narrow", 11);
    const QColor blue(0, 0, 255);

    // Created in stacking order, bottom first: later widgets lie on top.
    creditBox = new QLabel(this);
    creditBox->setGeometry(8, 120, 297, 201);
    creditBox->setAutoFillBackground(true);
    {
        QPalette p = creditBox->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 0));
        creditBox->setPalette(p);
    }
    pokeLabel = MakeLabel(this, new QLabel, 8, 336, narrow, "Poke");
    pokeComma = MakeLabel(this, new QLabel, 112, 336, narrow, ",");
    thanksLabel = MakeLabel(this, new QLabel, 16, 128, MakeFont("Arial Narrow", 21, true), "Thanx 2:");
    creditName = MakeLabel(this, new QLabel, 24, 136, MakeFont("Arial Narrow", 37), "",
                       QColor(255, 0, 0));
    creditName->resize(273, 57);
    creditName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    creditNickname = MakeLabel(this, new QLabel, 32, 168, MakeFont("MS Sans Serif", 11, true), "");
    creditMessage = MakeLabel(this, new QLabel, 16, 192, narrow, "");
    creditMessage->resize(281, 97);
    creditMessage->setWordWrap(true);
    creditMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont linkFont = MakeFont("Arial", 11);
    linkFont.setUnderline(true);
    creditLink = static_cast<ClickLabel*>(MakeLabel(this, new ClickLabel, 16, 296, linkFont, "", blue));
    creditLink->setCursor(Qt::PointingHandCursor);
    titleLabel = MakeLabel(this, new QLabel, 0, 0, MakeFont("Arial Black", 29, false, QFont::Black),
                       "Dorb Tumbo Zuziva");
    titleLabel->setGeometry(0, 0, 311, 40);  // aligned to the top, full width, above the memo
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nextCredit = static_cast<ClickLabel*>(
        MakeLabel(this, new ClickLabel, 288, 296, MakeFont("Arial", 11, true), ">>", blue));
    nextCredit->setCursor(Qt::PointingHandCursor);

    // Above all labels: the memo, the boxes and the button.
    memo = new QTextEdit(this);
    memo->setGeometry(0, 40, 313, 88);  // ends where "Thanx 2:" begins
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setFont(narrow);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        memo->setPalette(p);
        QStringList lines;
        for (const std::string& line : MemoLines()) lines << FromGameText(line);
        memo->setPlainText(lines.join('\n'));
        QTextCursor all(memo->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        all.mergeBlockFormat(centred);
    }
    pokeAddress = new PokeAddressEdit(this);
    pokeAddress->setGeometry(48, 333, 57, 23);
    pokeValue = new PokeValueEdit(this);
    pokeValue->setGeometry(120, 333, 33, 23);
    pokeOk = new QPushButton("Ok", this);
    pokeOk->setGeometry(256, 333, 49, 25);
    pokeOk->setFont(MakeFont("Arial Narrow", 11, true));
    pokeOk->setAutoDefault(false);
    pokeOk->setDefault(false);

    for (QLabel* l : {titleLabel, pokeLabel, pokeComma, thanksLabel, creditBox, creditName, creditNickname,
                      creditMessage, static_cast<QLabel*>(creditLink), static_cast<QLabel*>(nextCredit)})
        l->setFocusPolicy(Qt::NoFocus);
    setTabOrder(pokeAddress, pokeValue);
    setTabOrder(pokeValue, memo);
    setTabOrder(memo, pokeOk);

    credits_ = BuildCredits();
    LayOut();

    timer_.setInterval(kCreditIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);  // a full interval, not one rounded down
    connect(&timer_, &QTimer::timeout, this, &AboutDialog::TimerTick);
    connect(nextCredit, &ClickLabel::clicked, this, &AboutDialog::NextClicked);
    connect(creditLink, &ClickLabel::clicked, this, &AboutDialog::LinkClicked);
    connect(pokeOk, &QPushButton::clicked, this, &AboutDialog::OkClicked);

    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    showError_ = [this](const QString& message) {
        QMessageBox::critical(this, "Dorb Tumbo Zuziva", message);
    };
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // a restore, not an opening
    if (const QScreen* s = screen()) {  // centred on the screen, wherever the game is
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    // Opening pauses the game and draws the first credit with its generator.
    const SessionUpdate opened = post_(input::Chosen(MenuAction::About));
    if (opened.About) {
        creditIndex_ = opened.About->FirstCredit;
        credits_ = opened.About->Credits;
    }
    ShowCredit(creditIndex_);
    timer_.stop();
    timer_.start();  // the first change a full interval after opening
    pokeAddress->setFocus();
}

void AboutDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) post_(input::AboutClosed());  // the game stays paused by the player
}

void AboutDialog::LayOut() {
    // The form's places; a label only moves down when the one above needs
    // the room.
    constexpr int kNameTop = 136, kNickTop = 168, kMessageTop = 192, kNamePixels = 37;
    constexpr int kNameWidth = 273, kTitlePixels = 29;
    // The title narrows until it fits its 40-pixel strip above the memo.
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(kTitlePixels);
    auto titleFits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return m.horizontalAdvance(titleLabel->text()) <= titleLabel->width() &&
               m.height() <= titleLabel->height();
    };
    while (titleFont.pixelSize() > 12 && !titleFits(titleFont))
        titleFont.setPixelSize(titleFont.pixelSize() - 1);
    titleLabel->setFont(titleFont);
    for (QLabel* l : {pokeLabel, pokeComma, thanksLabel, static_cast<QLabel*>(nextCredit)}) l->adjustSize();
    FitLink();
    QFont nameFont = creditName->font();
    nameFont.setPixelSize(kNamePixels);
    auto widestName = [&](const QFont& f) {
        const QFontMetrics m(f);
        int widest = 0;
        for (int i = 0; i < kCreditsShown; ++i)
            widest = std::max(widest, m.horizontalAdvance(FromGameText(credits_[i].RealName)));
        return widest;
    };
    while (nameFont.pixelSize() > 12 && widestName(nameFont) > kNameWidth)
        nameFont.setPixelSize(nameFont.pixelSize() - 1);
    creditName->setFont(nameFont);
    const int nameTop = std::max(kNameTop, thanksLabel->geometry().bottom() + 1);
    creditName->setGeometry(24, nameTop, kNameWidth, QFontMetrics(nameFont).height());
    const int nickTop = std::max(kNickTop, creditName->geometry().bottom() + 1);
    creditNickname->move(32, nickTop);
    creditNickname->resize(creditNickname->sizeHint().width(), QFontMetrics(creditNickname->font()).height());
    const int messageTop = std::max(kMessageTop, creditNickname->geometry().bottom() + 1);
    // Down to just above the link row.
    creditMessage->setGeometry(16, messageTop, 281, creditLink->y() - messageTop);
}

void AboutDialog::FitLink() {
    // A long address in a wide font gets a smaller size, not the ">>" spot.
    QFont f = creditLink->font();
    f.setPixelSize(11);
    creditLink->setFont(f);
    creditLink->adjustSize();
    while (f.pixelSize() > 6 && creditLink->geometry().right() >= nextCredit->x()) {
        f.setPixelSize(f.pixelSize() - 1);
        creditLink->setFont(f);
        creditLink->adjustSize();
    }
}

void AboutDialog::ShowCredit(int index) {
    const CreditEntry& e = credits_[static_cast<size_t>(index)];
    creditName->setText(FromGameText(e.RealName));
    creditNickname->setText(FromGameText(e.Nickname));
    creditNickname->resize(creditNickname->sizeHint().width(), QFontMetrics(creditNickname->font()).height());
    creditMessage->setText(FromGameText(e.Message));
    creditLink->setText(FromGameText(e.Link));
    FitLink();
}

void AboutDialog::TimerTick() {
    creditIndex_ = (creditIndex_ + 1) % kCreditsShown;
    ShowCredit(creditIndex_);
}

void AboutDialog::NextClicked() {
    TimerTick();
    timer_.stop();
    timer_.start();
}

void AboutDialog::LinkClicked() {
    // Only web addresses are handed to the desktop; anything else could start
    // a program or open a local file.
    const std::string link = WebLinkOf(creditLink->text().toStdString());
    if (link.empty()) return;
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return;
    openUrl_(url);  // a failure is silent: the dialog stays as it was
}

void AboutDialog::OkClicked() {
    const PokeResult result =
        post_(input::Poke(pokeAddress->text().toStdString(), pokeValue->text().toStdString())).Poke;
    if (!result.Closes) {
        showError_(QString::fromStdString(result.Error));
        return;  // the dialog stays open
    }
    close();
}
