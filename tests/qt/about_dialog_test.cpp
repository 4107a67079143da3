// The About dialog offscreen: its layout, the credit table and carousel, the
// link, the poke row's boxes and what "Ok" does.
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <memory>
#include <set>

#include "about/about_dialog.h"
#include "game/frame.h"
#include "../poke_box_cases.h"

namespace {

// Gives each test its own started session and a dialog built on it, with the dialog's two ways out
// replaced by recorders: addresses to open land in opened, error texts in errors. Tests that type,
// click or watch the timer call Open() first, since they need the window on screen; the layout
// tests work on the hidden dialog. Credits are driven either by real clicks or by calling
// ShowCredit, TimerTick and LinkClicked directly. Game state is read and set through game, so a
// test can compare what the dialog changed with what it was.
struct AboutFixture : ::testing::Test {
    void SetUp() override {
        SessionSetup setup;
        // A fixed seed keeps the credit draws the same from run to run, which the check for
        // several different entries leans on.
        setup.Seed = 5;
        session = std::make_unique<Session>(setup);
        session->Start();
        game = &session->game();
        dialog = std::make_unique<AboutDialog>(*session);
        dialog->SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        dialog->SetErrorShower([this](const QString& m) { errors << m; });
    }
    // ASSERT_TRUE returns only from this helper, so after a failure here the calling test is
    // marked failed but still runs on.
    void Open() {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Declared before the dialog so that it is destroyed after it: the dialog is built on a
    // reference to this session.
    std::unique_ptr<Session> session;
    // Borrowed from the session and valid only as long as that lives.
    Game* game = nullptr;
    std::unique_ptr<AboutDialog> dialog;
    std::vector<QUrl> opened;
    QStringList errors;
};

TEST_F(AboutFixture, ControlsSitWhereTheFormPutsThem) {
    EXPECT_EQ(dialog->windowTitle(), "About");
    EXPECT_EQ(dialog->size(), QSize(311, 361));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    const struct {
        QWidget* w;
        QRect place;  // width/height 0: sized by its text
    } fixed[] = {
        {dialog->titleLabel, {0, 0, 311, 40}},     {dialog->memo, {0, 40, 313, 88}},
        {dialog->creditBox, {8, 120, 297, 201}},  {dialog->thanksLabel, {16, 128, 0, 0}},
        {dialog->creditLink, {16, 296, 0, 0}},
        {dialog->nextCredit, {288, 296, 0, 0}},   {dialog->pokeLabel, {8, 336, 0, 0}},
        {dialog->pokeAddress, {48, 333, 57, 23}},    {dialog->pokeComma, {112, 336, 0, 0}},
        {dialog->pokeValue, {120, 333, 33, 23}},   {dialog->pokeOk, {256, 333, 49, 25}},
    };
    // The name, nickname and message keep their columns and sit at their
    // form places or, where the font above is taller, just below it.
    const struct {
        QWidget* w;
        QWidget* above;
        QPoint place;
    } stacked[] = {{dialog->creditName, dialog->thanksLabel, {24, 136}},
                   {dialog->creditNickname, dialog->creditName, {32, 168}},
                   {dialog->creditMessage, dialog->creditNickname, {16, 192}}};
    for (const auto& st : stacked) {
        EXPECT_EQ(st.w->x(), st.place.x());
        // QRect::bottom() is the last row inside the rectangle, so one more is the first free row.
        // With a form place of 168, a name ending at row 160 leaves the nickname at 168, while one
        // ending at 170 pushes it to 171.
        EXPECT_EQ(st.w->y(), std::max(st.place.y(), st.above->geometry().bottom() + 1));
    }
    EXPECT_EQ(dialog->creditName->width(), 273);
    EXPECT_EQ(dialog->creditMessage->width(), 281);
    // The message takes whatever height is left: the link stays at row 296, so the message must
    // end at row 295 however far the labels above pushed its top down.
    EXPECT_EQ(dialog->creditMessage->geometry().bottom() + 1, dialog->creditLink->y());
    for (const auto& f : fixed) {
        const QString name = f.w->metaObject()->className();
        EXPECT_EQ(f.w->pos(), f.place.topLeft()) << name.toStdString();
        // Parts sized by their text depend on the font in use, so only their position is checked.
        if (f.place.width() > 0) {
            EXPECT_EQ(f.w->size(), f.place.size()) << name.toStdString();
        }
    }
    EXPECT_EQ(dialog->titleLabel->text(), "Dorb Tumbo Zuziva");
    EXPECT_EQ(dialog->thanksLabel->text(), "Thanx 2:");
    EXPECT_EQ(dialog->pokeLabel->text(), "Poke");
    EXPECT_EQ(dialog->pokeComma->text(), ",");
    EXPECT_EQ(dialog->nextCredit->text(), ">>");
    EXPECT_EQ(dialog->pokeOk->text(), "Ok");
    EXPECT_TRUE(dialog->memo->isReadOnly());
    EXPECT_EQ(dialog->memo->toPlainText().split('\n').value(0), "Dorb Tumbo Zuziva");
    // Splitting keeps empty pieces, so blank lines and a trailing line break count towards the
    // five.
    EXPECT_EQ(dialog->memo->toPlainText().split('\n').size(), 5);
    EXPECT_EQ(dialog->creditName->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(dialog->creditLink->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(dialog->creditLink->font().underline());
    EXPECT_TRUE(dialog->nextCredit->font().bold());
    EXPECT_EQ(dialog->creditLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dialog->nextCredit->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(dialog->creditBox->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_TRUE(dialog->creditBox->autoFillBackground());
    EXPECT_EQ(dialog->creditName->font().family(), "Arial Narrow");
    // A size set in pixels reads back here as it was given; one set in points would give -1.
    EXPECT_EQ(dialog->creditName->font().pixelSize(), 37);
    EXPECT_EQ(dialog->pokeAddress->Length(), 6);
    EXPECT_EQ(dialog->pokeValue->Length(), 3);
}

TEST_F(AboutFixture, StackingAndFocusOrder) {
    // Children are stacked in creation order: later ones on top.
    const QList<QWidget*> bottomToTop = {
        dialog->creditBox, dialog->pokeLabel, dialog->pokeComma, dialog->thanksLabel,  dialog->creditName,
        dialog->creditNickname, dialog->creditMessage, dialog->creditLink, dialog->titleLabel,  dialog->nextCredit,
        dialog->memo,  dialog->pokeAddress,  dialog->pokeValue,  dialog->pokeOk};
    QList<QWidget*> actual;
    // The dialog's children also include objects that are not widgets, such as timers, and widgets
    // not listed above; both are passed over so that only the relative order of the listed ones
    // counts.
    for (QObject* o : dialog->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && bottomToTop.contains(w)) actual << w;
    EXPECT_EQ(actual, bottomToTop);

    QList<QWidget*> focus;
    QWidget* w = dialog->pokeAddress;
    // The focus chain is a ring that also runs through widgets that take no focus. The walk ends
    // at four hits, and the cap of 40 steps ends it when fewer than four exist.
    for (int i = 0; i < 40 && focus.size() < 4; ++i, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) focus << w;
    EXPECT_EQ(focus, (QList<QWidget*>{dialog->pokeAddress, dialog->pokeValue, dialog->memo, dialog->pokeOk}));
}

TEST(Credits, FifteenEntriesInTheirShape) {
    const auto table = BuildCredits();
    std::map<std::string, int> links;
    for (int i = 0; i < kCreditTableSize; ++i) {
        const CreditEntry& e = table[static_cast<size_t>(i)];
        // Slot 15 must be blank in all four fields; the carousel wraps from 14 to 0 and so never
        // reaches it.
        if (i == 15) {
            EXPECT_TRUE(e.RealName.empty() && e.Nickname.empty() && e.Message.empty() &&
                        e.Link.empty());
            continue;
        }
        EXPECT_FALSE(e.RealName.empty()) << i;
        EXPECT_FALSE(e.Nickname.empty()) << i;
        EXPECT_FALSE(e.Message.empty()) << i;
        // These limits count bytes, not characters, so an accented letter in UTF-8 uses up two or
        // more.
        EXPECT_LE(e.RealName.size(), 18u) << e.RealName;
        EXPECT_LE(e.Nickname.size(), 30u) << e.Nickname;
        EXPECT_LE(e.Message.size(), 229u) << e.RealName;
        EXPECT_LE(e.Link.size(), 38u) << e.Link;
        // The entries that carry no link. The comparison below works both ways: a link appearing
        // here fails just as one missing elsewhere does.
        const bool withoutLink = i == 2 || i == 4 || i == 5 || i == 8 || i == 10;
        EXPECT_EQ(e.Link.empty(), withoutLink) << i;
        if (!e.Link.empty()) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for the prefix.
            EXPECT_EQ(e.Link.rfind("https://", 0), 0u) << e.Link;
            ++links[e.Link];
        }
    }
    // Ten links, two of them the same address.
    EXPECT_EQ(links.size(), 9u);
    int shared = 0;
    // Counts addresses used exactly twice. Fifteen entries less five without a link give ten
    // links, so nine different addresses leave room for one pair.
    for (const auto& [link, count] : links) shared += count == 2 ? 1 : 0;
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(MemoLines()[0], "Dorb Tumbo Zuziva");
    // The licence line says what LICENSE says.
    EXPECT_NE(MemoLines()[1].find("MIT licence"), std::string::npos) << MemoLines()[1];
}

// Lets a clear part of the credit wait pass, so that a restart shows as more time
// left: the timer counts in whole milliseconds, and a restart within the same
// millisecond as the reading would look like no restart at all.
bool WaitPartOfTheWait(const QTimer& timer) {
    // With an interval of 11000 this waits until at most 10900 is left, handling events meanwhile,
    // and gives false if that takes longer than qWaitFor's default limit. A stopped timer reports
    // -1 and passes at once, so a true result does not prove that the timer runs.
    return QTest::qWaitFor([&] { return timer.remainingTime() <= timer.interval() - 100; });
}

TEST_F(AboutFixture, EachOpeningDrawsAnEntryAndRestartsTheTimer) {
    std::set<int> seen;
    const QTimer& timer = dialog->creditTimer();
    for (int opening = 0; opening < 12; ++opening) {
        // A copy, taken before the dialog opens: drawing from it below foretells the index without
        // moving the game's own generator on.
        Rng expected = game->Random;  // the draw the opening is about to make
        // A timer still running from before has used up some of its wait.
        int before = -1;
        // On the first opening no timer need be running, and before stays at -1, which a running
        // timer exceeds. Later, before is at most 10900, so a restarted wait near 11000 is clearly
        // larger, while one left running could only be smaller.
        if (timer.isActive()) {
            ASSERT_TRUE(WaitPartOfTheWait(timer));
            before = timer.remainingTime();
        }
        Open();
        const int index = RandomBelow(expected, 15);
        EXPECT_EQ(dialog->CreditIndex(), index);
        const CreditEntry e = BuildCredits()[static_cast<size_t>(index)];
        EXPECT_EQ(dialog->creditName->text().toStdString(), e.RealName);
        EXPECT_EQ(dialog->creditNickname->text().toStdString(), e.Nickname);
        EXPECT_EQ(dialog->creditMessage->text().toStdString(), e.Message);
        EXPECT_EQ(dialog->creditLink->text().toStdString(), e.Link);
        EXPECT_TRUE(timer.isActive());
        EXPECT_GT(timer.remainingTime(), before) << "the wait starts anew";
        EXPECT_LE(timer.remainingTime(), 11000);
        EXPECT_EQ(timer.interval(), 11000);
        seen.insert(index);
        // Closing makes the next Open() a real new opening; showing a visible dialog again would
        // do nothing.
        dialog->close();
    }
    EXPECT_GT(seen.size(), 3u) << "openings do not all land on one entry";
}

TEST_F(AboutFixture, NextFifteenTimesComesBackAndEachClickRestartsTheWait) {
    Open();
    const int start = dialog->CreditIndex();
    std::set<std::string> names;
    const QTimer& timer = dialog->creditTimer();
    for (int click = 1; click <= 15; ++click) {
        // Some of the wait passes, then the click starts it anew.
        ASSERT_TRUE(WaitPartOfTheWait(timer));
        const int before = timer.remainingTime();
        QTest::mouseClick(dialog->nextCredit, Qt::LeftButton);
        // From a start of 13, the first click gives 14 and the second 0, so the fifteenth lands on
        // 13 again.
        EXPECT_EQ(dialog->CreditIndex(), (start + click) % 15);
        EXPECT_TRUE(timer.isActive());
        EXPECT_GT(timer.remainingTime(), before) << "the click restarts the wait";
        names.insert(dialog->creditName->text().toStdString());
    }
    EXPECT_EQ(dialog->CreditIndex(), start);
    // The set drops repeats, so this also requires all fifteen real names to differ.
    EXPECT_EQ(names.size(), 15u) << "every entry showed once, the empty one never";
    // The timer's own tick moves on the same way, 14 wrapping to 0.
    dialog->ShowCredit(14);
    while (dialog->CreditIndex() != 14) dialog->TimerTick();
    // From 14 one more tick must give 0, not the blank slot 15.
    dialog->TimerTick();
    EXPECT_EQ(dialog->CreditIndex(), 0);
}

TEST_F(AboutFixture, LinkOpensOnlyWebAddresses) {
    Open();
    const auto table = BuildCredits();
    for (int i = 0; i < kCreditsShown; ++i) {
        while (dialog->CreditIndex() != i) dialog->TimerTick();
        // Emptied before each click so that the count below belongs to that click alone.
        opened.clear();
        // Clicks near the top left corner instead of the default centre.
        QTest::mouseClick(dialog->creditLink, Qt::LeftButton, {}, QPoint(2, 2));
        const std::string& link = table[static_cast<size_t>(i)].Link;
        if (link.empty()) {
            EXPECT_TRUE(dialog->creditLink->text().isEmpty()) << i;
            EXPECT_TRUE(opened.empty()) << "an empty link does nothing";
        } else {
            // Stops the test here if nothing was recorded, since the next line reads the first
            // element.
            ASSERT_EQ(opened.size(), 1u) << i;
            EXPECT_EQ(opened[0].toString().toStdString(), link) << i;
        }
    }
    // Whatever else stands there is never handed to the desktop.
    for (const char* text : {"   ", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.org",
                             "/usr/bin/xterm", "http://", "mailto:a@b.c"}) {
        // The click handler goes by the label's current text, so setting the text is enough to try
        // addresses that the credit table does not hold.
        dialog->creditLink->setText(text);
        opened.clear();
        dialog->LinkClicked();
        EXPECT_TRUE(opened.empty()) << text;
    }
    dialog->creditLink->setText("http://example.org/a");
    dialog->LinkClicked();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("http://example.org/a"));
    EXPECT_TRUE(dialog->isVisible()) << "opening a link leaves the dialog as it was";
}

TEST_F(AboutFixture, AddressBoxFiltersTypedKeysAndPastedTextAlike) {
    Open();
    for (const auto& c : poke_box_cases::kPokeBoxCases) {
        dialog->pokeAddress->clear();
        // Typed key by key, so each character meets the filter and the length limit in turn. For
        // "zzzzzz12" the six letters are dropped without using up room, and "12" still fits;
        // cutting to six first would have left nothing.
        QTest::keyClicks(dialog->pokeAddress, c.text);
        EXPECT_EQ(dialog->pokeAddress->text(), c.address) << c.text;
        dialog->pokeValue->clear();
        QTest::keyClicks(dialog->pokeValue, c.text);
        EXPECT_EQ(dialog->pokeValue->text(), c.value) << c.text;
    }
    dialog->pokeAddress->clear();
    QTest::keyClicks(dialog->pokeAddress, "742");
    // Editing keys must get past the character filter: Backspace turns "742" into "74", then Home
    // and Delete take the front digit and leave "4".
    QTest::keyClick(dialog->pokeAddress, Qt::Key_Backspace);
    EXPECT_EQ(dialog->pokeAddress->text(), "74");
    QTest::keyClick(dialog->pokeAddress, Qt::Key_Home);
    QTest::keyClick(dialog->pokeAddress, Qt::Key_Delete);
    EXPECT_EQ(dialog->pokeAddress->text(), "4");

    dialog->pokeAddress->clear();
    // No key events occur here, so a filter on key presses alone would miss it. The text is nine
    // characters long and must be filtered before it is cut: cutting to six first would leave
    // "xyz&hb", and then just "&".
    dialog->pokeAddress->insert("xyz&hb27a");  // as a paste does
    EXPECT_EQ(dialog->pokeAddress->text(), "&27");

    dialog->pokeValue->clear();
    QTest::keyClicks(dialog->pokeValue, "0x1f");
    EXPECT_EQ(dialog->pokeValue->text(), "0X1");
}

TEST_F(AboutFixture, OkAppliesTheCodeAndCloses) {
    const struct {
        const char* address;
        const char* value;
        int mode;
        int door;  // -2: doors untouched
    } cases[] = {
        {"7429", "9", 1, -2}, {"6813", "9", 2, -2}, {"18425", "0", 3, -2},
        {"9061", "496", 4, -2}, {"&HB27A", "12", 5, 12}, {"&HB27A", "-1", 5, -1},
        {"1111", "1", 0, -2}, {"", "", 0, -2},
    };
    // One dialog serves all the cases, so the cheat mode, the doors and both boxes are put back
    // each time. Doors start at 4, a value no case writes, so an untouched door can be told from a
    // written one.
    for (const auto& c : cases) {
        game->CheatMode = 0;
        for (auto& column : game->Doors)
            for (int32_t& d : column) d = 4;
        Open();
        QTest::keyClicks(dialog->pokeAddress, c.address);
        QTest::keyClicks(dialog->pokeValue, c.value);
        QTest::mouseClick(dialog->pokeOk, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible()) << c.address;
        EXPECT_EQ(game->CheatMode, c.mode) << c.address;
        // Two cells far apart stand for the whole table: a poke that reaches the doors sets both
        // to the typed value, and -1 shows that negative numbers are taken. Unknown codes and
        // empty boxes close the dialog without an error and leave mode and doors alone.
        EXPECT_EQ(game->Doors[5][3], c.door == -2 ? 4 : c.door) << c.address;
        EXPECT_EQ(game->Doors[0][0], c.door == -2 ? 4 : c.door) << c.address;
        EXPECT_TRUE(errors.isEmpty());
        dialog->pokeAddress->clear();
        dialog->pokeValue->clear();
    }
}

TEST_F(AboutFixture, ANumberThatIsNoNumberKeepsTheDialogOpenAndChangesNothing) {
    // Starts from 3 so that a mode wrongly reset to 0 or set to 5 would show.
    game->CheatMode = 3;
    Open();
    QTest::keyClicks(dialog->pokeAddress, "&HB27A");
    QTest::keyClicks(dialog->pokeValue, "abc");
    QTest::mouseClick(dialog->pokeOk, Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    // Exactly one message, quoting the text as the box holds it: typed in lower case, shown in
    // upper case.
    EXPECT_EQ(errors, QStringList{"'ABC' is not a valid integer value"});
    EXPECT_EQ(game->CheatMode, 3);
    // Mended and retried: accepted, closed.
    dialog->pokeValue->clear();
    // Only the value is retyped; the address is still in its box from the failed try. The box
    // turns "$a" into "$A", which is read as hexadecimal 10, the number the doors are checked for
    // below.
    QTest::keyClicks(dialog->pokeValue, "$a");
    QTest::mouseClick(dialog->pokeOk, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(game->CheatMode, 5);
    EXPECT_EQ(game->Doors[2][1], 10);
}

// Every label of the dialog with text, the boxes and the button: none may
// lie over another, and each text must fit its label, for every credit entry.
// Empty family: the fonts as the dialog asks for them, which fontconfig
// substitutes here; otherwise that family forced on every part.
void ExpectNoOverlapWithFamily(AboutDialog& dialog, const QString& family) {
    // The credit box is left out on purpose: it is the coloured ground on which the credit labels
    // lie, so it overlaps them by design. All the parts are children of the dialog, so their
    // geometries share one coordinate system and can be compared directly.
    const QList<QWidget*> parts = {dialog.titleLabel, dialog.memo,  dialog.pokeLabel, dialog.pokeComma,
                                   dialog.thanksLabel, dialog.creditName, dialog.creditNickname, dialog.creditMessage,
                                   dialog.creditLink, dialog.nextCredit, dialog.pokeAddress, dialog.pokeValue,
                                   dialog.pokeOk};
    // The credit message is missing here because it wraps over several lines; its height is
    // measured separately below.
    const QList<QLabel*> oneLine = {dialog.titleLabel, dialog.pokeLabel, dialog.pokeComma, dialog.thanksLabel,
                                    dialog.creditName, dialog.creditNickname, dialog.creditLink, dialog.nextCredit};
    if (!family.isEmpty()) {
        for (QWidget* w : parts) {
            QFont f = w->font();
            f.setFamily(family);
            w->setFont(f);
        }
    }
    const std::string name = family.isEmpty() ? "as asked" : family.toStdString();
    // Must follow the font changes, because label sizes and the stacked positions depend on the
    // fonts.
    dialog.LayOut();
    for (int entry = 0; entry < kCreditsShown; ++entry) {
        dialog.ShowCredit(entry);
        // Takes each pair once, 78 for the 13 parts. Parts that merely touch do not intersect, so
        // a memo ending at row 127 above a label starting at 128 passes.
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                    << name << ", entry " << entry << ": " << parts[i]->metaObject()->className() << " "
                    << parts[i]->objectName().toStdString() << i << " over " << j;
        for (QLabel* l : oneLine) {
            const QFontMetrics m(l->font());
            EXPECT_LE(m.horizontalAdvance(l->text()), l->width())
                << name << ", entry " << entry << ": '" << l->text().toStdString() << "' is cut off";
            EXPECT_LE(m.height(), l->height()) << name << " " << l->text().toStdString();
        }
        // Wraps the message at the label's real width in a rectangle far taller than needed, so
        // the result is the full height the text wants.
        const QRect need = QFontMetrics(dialog.creditMessage->font())
                               .boundingRect(QRect(0, 0, dialog.creditMessage->width(), 10000),
                                             Qt::TextWordWrap, dialog.creditMessage->text());
        EXPECT_LE(need.height(), dialog.creditMessage->height())
            << name << ", entry " << entry << ": the message is cut off";
    }
}

// The families the dialog asks for and what the font matcher puts in their
// place on this machine: the faces a player of this machine would see.
TEST_F(AboutFixture, NoLabelOverlapsAnotherWithTheFontsAskedForOrTheirSubstitutes) {
    // The empty family must come first: later passes overwrite the fonts of the same dialog, after
    // which the ones it asked for are gone.
    QStringList families = {QString()};
    const QList<QWidget*> parts = {dialog->titleLabel, dialog->memo, dialog->thanksLabel, dialog->creditName,
                                   dialog->creditNickname, dialog->creditLink, dialog->nextCredit, dialog->pokeOk};
    for (QWidget* w : parts) {
        // QFont::family() gives the name asked for, QFontInfo the one actually matched. All are
        // gathered before the loop below forces the first family.
        const QString used = QFontInfo(w->font()).family();
        ASSERT_FALSE(used.isEmpty()) << "no font at all for " << w->font().family().toStdString();
        if (!families.contains(used)) families << used;
    }
    for (const QString& family : families) {
        SCOPED_TRACE(family.isEmpty() ? std::string("as asked") : family.toStdString());
        ExpectNoOverlapWithFamily(*dialog, family);
    }
}

// A small fixed set of common Latin families, each checked where it is
// installed; where it is not, the case says so as a skip.
class AboutWithFamily : public AboutFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(AboutWithFamily, NoLabelOverlapsAnother) {
    const QString family = QString::fromLatin1(GetParam());
    // Without this check Qt would quietly substitute another font, and the case would pass or fail
    // on a face other than the one it names.
    if (!QFontDatabase::hasFamily(family))
        GTEST_SKIP() << family.toStdString() << " is not installed here";
    ExpectNoOverlapWithFamily(*dialog, family);
}

INSTANTIATE_TEST_SUITE_P(CommonLatin, AboutWithFamily,
                         ::testing::Values("DejaVu Sans", "DejaVu Serif", "Liberation Sans",
                                           "Liberation Sans Narrow", "Liberation Serif",
                                           "Nimbus Sans", "Noto Sans", "FreeSans"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain spaces, so only letters and digits are
                             // kept: "DejaVu Sans" becomes "DejaVuSans". Families added to the
                             // list must still differ after this, as the names have to be unique.
                             std::string n;
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                             return n;
                         });

}  // namespace
