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
    label5 = new QLabel(this);
    label5->setGeometry(8, 120, 297, 201);
    label5->setAutoFillBackground(true);
    {
        QPalette p = label5->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 0));
        label5->setPalette(p);
    }
    label2 = MakeLabel(this, new QLabel, 8, 336, narrow, "Poke");
    label3 = MakeLabel(this, new QLabel, 112, 336, narrow, ",");
    label4 = MakeLabel(this, new QLabel, 16, 128, MakeFont("Arial Narrow", 21, true), "Thanx 2:");
    label6 = MakeLabel(this, new QLabel, 24, 136, MakeFont("Arial Narrow", 37), "",
                       QColor(255, 0, 0));
    label6->resize(273, 57);
    label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label7 = MakeLabel(this, new QLabel, 32, 168, MakeFont("MS Sans Serif", 11, true), "");
    label8 = MakeLabel(this, new QLabel, 16, 192, narrow, "");
    label8->resize(281, 97);
    label8->setWordWrap(true);
    label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont linkFont = MakeFont("Arial", 11);
    linkFont.setUnderline(true);
    label9 = static_cast<ClickLabel*>(MakeLabel(this, new ClickLabel, 16, 296, linkFont, "", blue));
    label9->setCursor(Qt::PointingHandCursor);
    label1 = MakeLabel(this, new QLabel, 0, 0, MakeFont("Arial Black", 29, false, QFont::Black),
                       "Dorb Tumbo Zuziva");
    label1->setGeometry(0, 0, 311, 40);  // aligned to the top, full width, above the memo
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label10 = static_cast<ClickLabel*>(
        MakeLabel(this, new ClickLabel, 288, 296, MakeFont("Arial", 11, true), ">>", blue));
    label10->setCursor(Qt::PointingHandCursor);

    // Above all labels: the memo, the boxes and the button.
    memo1 = new QTextEdit(this);
    memo1->setGeometry(0, 40, 313, 88);  // ends where "Thanx 2:" begins
    memo1->setReadOnly(true);
    memo1->setFrameStyle(QFrame::NoFrame);
    memo1->setFont(narrow);
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette p = memo1->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        memo1->setPalette(p);
        QStringList lines;
        for (const std::string& line : MemoLines()) lines << FromGameText(line);
        memo1->setPlainText(lines.join('\n'));
        QTextCursor all(memo1->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        all.mergeBlockFormat(centred);
    }
    edit1 = new PokeAddressEdit(this);
    edit1->setGeometry(48, 333, 57, 23);
    edit2 = new PokeValueEdit(this);
    edit2->setGeometry(120, 333, 33, 23);
    button2 = new QPushButton("Ok", this);
    button2->setGeometry(256, 333, 49, 25);
    button2->setFont(MakeFont("Arial Narrow", 11, true));
    button2->setAutoDefault(false);
    button2->setDefault(false);

    for (QLabel* l : {label1, label2, label3, label4, label5, label6, label7, label8,
                      static_cast<QLabel*>(label9), static_cast<QLabel*>(label10)})
        l->setFocusPolicy(Qt::NoFocus);
    setTabOrder(edit1, edit2);
    setTabOrder(edit2, memo1);
    setTabOrder(memo1, button2);

    credits_ = BuildCredits();
    LayOut();

    timer_.setInterval(kCreditIntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);  // a full interval, not one rounded down
    connect(&timer_, &QTimer::timeout, this, &AboutDialog::TimerTick);
    connect(label10, &ClickLabel::clicked, this, &AboutDialog::NextClicked);
    connect(label9, &ClickLabel::clicked, this, &AboutDialog::LinkClicked);
    connect(button2, &QPushButton::clicked, this, &AboutDialog::OkClicked);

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
    edit1->setFocus();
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
    QFont titleFont = label1->font();
    titleFont.setPixelSize(kTitlePixels);
    auto titleFits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return m.horizontalAdvance(label1->text()) <= label1->width() &&
               m.height() <= label1->height();
    };
    while (titleFont.pixelSize() > 12 && !titleFits(titleFont))
        titleFont.setPixelSize(titleFont.pixelSize() - 1);
    label1->setFont(titleFont);
    for (QLabel* l : {label2, label3, label4, static_cast<QLabel*>(label10)}) l->adjustSize();
    FitLink();
    QFont nameFont = label6->font();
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
    label6->setFont(nameFont);
    const int nameTop = std::max(kNameTop, label4->geometry().bottom() + 1);
    label6->setGeometry(24, nameTop, kNameWidth, QFontMetrics(nameFont).height());
    const int nickTop = std::max(kNickTop, label6->geometry().bottom() + 1);
    label7->move(32, nickTop);
    label7->resize(label7->sizeHint().width(), QFontMetrics(label7->font()).height());
    const int messageTop = std::max(kMessageTop, label7->geometry().bottom() + 1);
    // Down to just above the link row.
    label8->setGeometry(16, messageTop, 281, label9->y() - messageTop);
}

void AboutDialog::FitLink() {
    // A long address in a wide font gets a smaller size, not the ">>" spot.
    QFont f = label9->font();
    f.setPixelSize(11);
    label9->setFont(f);
    label9->adjustSize();
    while (f.pixelSize() > 6 && label9->geometry().right() >= label10->x()) {
        f.setPixelSize(f.pixelSize() - 1);
        label9->setFont(f);
        label9->adjustSize();
    }
}

void AboutDialog::ShowCredit(int index) {
    const CreditEntry& e = credits_[static_cast<size_t>(index)];
    label6->setText(FromGameText(e.RealName));
    label7->setText(FromGameText(e.Nickname));
    label7->resize(label7->sizeHint().width(), QFontMetrics(label7->font()).height());
    label8->setText(FromGameText(e.Message));
    label9->setText(FromGameText(e.Link));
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
    const std::string link = WebLinkOf(label9->text().toStdString());
    if (link.empty()) return;
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return;
    openUrl_(url);  // a failure is silent: the dialog stays as it was
}

void AboutDialog::OkClicked() {
    const PokeResult result =
        post_(input::Poke(edit1->text().toStdString(), edit2->text().toStdString())).Poke;
    if (!result.Closes) {
        showError_(QString::fromStdString(result.Error));
        return;  // the dialog stays open
    }
    close();
}
