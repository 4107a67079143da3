// The poke row's boxes: pasted, dropped or set text goes through the same
// filter as typed keys, and no box ever shows half a character.
#include <QTest>

#include <gtest/gtest.h>

#include "about/poke_boxes.h"
#include "../poke_box_cases.h"
#include "state/cheats.h"

namespace {

// What typing the text key by key puts into a box (the sim's model of typing,
// which the dialog must agree with).
QString Typed(PokeBox& box, const QString& text) {
    box.clear();
    for (QChar c : text) {
        if (c == '\t') QTest::keyClick(&box, Qt::Key_Tab);
        else if (c == '\n') QTest::keyClick(&box, Qt::Key_Return);
        else QTest::keyClicks(&box, QString(c));
    }
    return box.text();
}

QString Pasted(PokeBox& box, const QString& text) {
    box.clear();
    box.insert(text);  // what a paste, a drop or a middle click does
    return box.text();
}

bool HasHalfACharacter(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && (i + 1 >= s.size() || !s[i + 1].isLowSurrogate())) return true;
        if (s[i].isLowSurrogate() && (i == 0 || !s[i - 1].isHighSurrogate())) return true;
    }
    return false;
}

}  // namespace

TEST(PokeBoxes, PastedTextIsFilteredExactlyLikeTypedText) {
    PokeAddressEdit address;
    PokeValueEdit value;
    address.show();
    value.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&address) && QTest::qWaitForWindowExposed(&value));
    auto check = [&](const char* text, const char* shownByAddress, const char* shownByValue) {
        EXPECT_EQ(Pasted(address, text), shownByAddress) << text;
        EXPECT_EQ(Pasted(value, text), shownByValue) << text;
        // Typed key by key: the same, and the same as the game's own rule.
        EXPECT_EQ(Typed(address, text), shownByAddress) << text;
        EXPECT_EQ(Typed(value, text), shownByValue) << text;
        EXPECT_EQ(address.text().toStdString(), TypeIntoAddressBox(text)) << text;
        EXPECT_EQ(value.text().toStdString(), TypeIntoValueBox(text)) << text;
    };
    for (const auto& c : poke_box_cases::kPokeBoxCases) check(c.text, c.address, c.value);
    check("12\t3\n4", "1234", "123");  // control characters are keys, not text
    // set by the program goes through the filter too
    address.setText("ab&h12");
    EXPECT_EQ(address.text(), "&12");
}

TEST(PokeBoxes, PastingIntoTheMiddleOrOverASelectionActsLikeKeys) {
    PokeAddressEdit address;
    address.setText("7429");
    address.setCursorPosition(2);
    address.insert("x5y6z7");  // only 5 and 6 fit into the two free places
    EXPECT_EQ(address.text(), "745629");
    EXPECT_EQ(address.cursorPosition(), 4);

    // Text of which nothing passes leaves a selection alone, as ignored keys do.
    address.setText("7429");
    address.setSelection(1, 2);
    address.insert("xyz");
    EXPECT_EQ(address.text(), "7429");
    address.setSelection(1, 2);
    address.insert("x8");
    EXPECT_EQ(address.text(), "789");
    // Deleting is always allowed.
    address.setSelection(0, 3);
    address.del();
    EXPECT_EQ(address.text(), "");
}

TEST(PokeBoxes, NoBoxEverShowsHalfACharacter) {
    PokeValueEdit value;
    PokeAddressEdit address;
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA7");  // joined pair
    const QString accented = QString::fromUtf8("e\xCC\x81");  // e and a combining accent
    const struct {
        QString text;
        QString value;
        QString address;  // the same text followed by "12"
    } cases[] = {
        {"AB" + grin, "AB", "AB12"},  // no room for both halves: the whole character stays out
        {"A" + grin, "A" + grin, "A12"},
        {grin + grin, grin, "12"},
        {family, "", "12"},           // five units as one character: never cut apart
        {"AB" + accented, "AB", "AB12"},
        {"A" + accented, "A" + accented.toUpper(), "A12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pasted(value, c.text), c.value) << c.text.toStdString();
        EXPECT_FALSE(HasHalfACharacter(value.text())) << c.text.toStdString();
        EXPECT_EQ(Pasted(address, c.text + "12"), c.address) << c.text.toStdString();
    }
    // Typing into a full box, one character after another.
    value.clear();
    for (int i = 0; i < 3; ++i) value.insert(grin);
    EXPECT_EQ(value.text(), grin);
    EXPECT_FALSE(HasHalfACharacter(value.text()));
}
