// The poke row's rules: the address box's key filter, what the boxes hold
// after typing, the integer conversion, and which codes switch which mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/frame.h"
#include "poke_box_cases.h"
#include "state/cheats.h"

namespace {

// Follows a poke from the keyboard to the game: the key filter, the text the two boxes keep, its
// conversion to a number, and what ApplyPoke then does to the cheat mode and the door table. The
// code tests start from a created and restarted game, then flood the doors with one marker value,
// so that a single stray write shows up. The fifth code's cases go through TypeIntoValueBox first,
// because its cut decides which number reaches the doors.
std::unique_ptr<Game> NewGame() {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 3);
    RestartGame(*g);
    return g;
}

// Both loops bind by reference; with copies the writes would never reach the game's table.
void FillDoors(Game& g, int32_t value) {
    for (auto& column : g.Doors)
        for (int32_t& door : column) door = value;
}

bool AllDoorsAre(const Game& g, int32_t value) {
    for (const auto& column : g.Doors)
        for (int32_t door : column)
            if (door != value) return false;
    return true;
}

// The letters are allowed in upper case only: H passes, h does not.
TEST(PokeKeyFilter, LetsThroughTheSetBlanksAndControlKeysOnly) {
    for (char c : std::string("1234567890HBA&")) EXPECT_TRUE(PokeKeyAllowed(c)) << c;
    for (char c : std::string(" \b\t\r\n\x1b")) EXPECT_TRUE(PokeKeyAllowed(c)) << int(c);
    for (char c : std::string("hbaxZC$!-+.,'\"")) EXPECT_FALSE(PokeKeyAllowed(c)) << c;
    // Where char is signed, 0xB0 is negative, so a filter that merely compared with the blank
    // would let it through as a control key.
    EXPECT_FALSE(PokeKeyAllowed(static_cast<char>(0xB0)));
}

TEST(PokeBoxes, TypingFiltersUpperCasesAndCuts) {
    for (const auto& c : poke_box_cases::kPokeBoxCases) {
        EXPECT_EQ(TypeIntoAddressBox(c.text), c.address) << c.text;
        EXPECT_EQ(TypeIntoValueBox(c.text), c.value) << c.text;
    }
}

TEST(PokeConversion, AcceptsWhatTheFrameworkAccepts) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"12", true, 12},   {"-1", true, -1},   {"0", true, 0},      {"$1F", true, 31},
        {"0X1", true, 1},   {"0x1F", true, 31}, {" 7", true, 7},     {"+5", true, 5},
        {"999", true, 999}, {"-99", true, -99}, {"-$A", true, -10},  {"  0", true, 0},
        {"", false, 0},     {"ABC", false, 0},  {"-", false, 0},     {"$", false, 0},
        {"0X", false, 0},   {"1 ", false, 0},   {"--1", false, 0},   {"$-1", false, 0},
        {"1.5", false, 0},  {" ", false, 0},    {"$G", false, 0},    {"7A", false, 0},
        {"\t7", false, 0}, {"- 1", false, 0},  {"0x-1", false, 0},  {"4294967296", false, 0},
    };
    for (const Case& c : cases) {
        // A marker that no case expects, so a conversion that reports success without storing a
        // number fails. After a refusal the content of out is left unchecked.
        int32_t out = 12345;
        EXPECT_EQ(ConvertToInteger(c.text, out), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(out, c.value) << '"' << c.text << '"';
        }
    }
}

// The first four codes match on the exact text, not on the number: "09" and " 9" both convert to
// 9, yet neither switches the mode.
TEST(PokeCodes, EachCodeAndItsNearMisses) {
    struct Case {
        const char* address;
        const char* value;
        int32_t mode;  // -1: the mode is left as it was
    };
    const Case cases[] = {
        {"7429", "9", 1},    {"6813", "9", 2},     {"18425", "0", 3},  {"9061", "496", 4},
        {"7429", "09", -1},  {"7429", " 9", -1},   {"7429", "9 ", -1}, {"7429", "8", -1},
        {" 7429", "9", -1},  {"74 29", "9", -1},   {"6813", "", -1},   {"18425", "00", -1},
        {"9061", "49", -1},  {"9062", "496", -1},  {"", "", -1},       {"&hb27a", "12", -1},
        {"&HB27", "12", -1}, {"&HB27A ", "12", -1},
    };
    for (const Case& c : cases) {
        auto g = NewGame();
        g->CheatMode = 0;
        FillDoors(*g, 7);
        const PokeResult r = ApplyPoke(*g, c.address, c.value);
        // An address that matches no code closes the row just as an accepted one does.
        EXPECT_TRUE(r.Closes) << c.address << " , " << c.value;
        EXPECT_EQ(g->CheatMode, c.mode < 0 ? 0 : c.mode) << c.address << " , " << c.value;
        EXPECT_TRUE(AllDoorsAre(*g, 7)) << "only the fifth code touches the doors";
    }
}

// The cut comes before the conversion: "0x1F" is kept as "0X1" and writes 1, not 31, and "99999"
// writes 999.
TEST(PokeCodes, FifthCodeWritesTheTypedNumberIntoEveryDoor) {
    struct Case {
        const char* typed;  // typed into the value box, cut to three characters
        bool ok;
        int32_t door;
    };
    const Case cases[] = {
        {"12", true, 12},   {"-1", true, -1},   {"0", true, 0},   {"$1F", true, 31},
        {"0x1F", true, 1},  {" 7", true, 7},    {"+5", true, 5},  {"99999", true, 999},
        {"600", true, 600}, {"", false, 0},     {"ABC", false, 0}, {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        auto g = NewGame();
        // Mode 2 is neither the fifth code's mode nor 0, so both a switch and an unwanted reset
        // would be noticed.
        g->CheatMode = 2;
        FillDoors(*g, 7);
        g->DoorsLeft = 9;
        const std::string value = TypeIntoValueBox(c.typed);
        const PokeResult r = ApplyPoke(*g, "&HB27A", value);
        EXPECT_EQ(r.Closes, c.ok) << c.typed;
        EXPECT_EQ(g->DoorsLeft, 9) << "the code leaves the count of doors alone";
        if (c.ok) {
            EXPECT_EQ(g->CheatMode, 5) << c.typed;
            EXPECT_TRUE(AllDoorsAre(*g, c.door)) << c.typed;
            EXPECT_TRUE(r.Error.empty());
        } else {
            // A rejected number changes nothing at all, not even the mode.
            EXPECT_EQ(g->CheatMode, 2) << c.typed;
            EXPECT_TRUE(AllDoorsAre(*g, 7)) << c.typed;
            // The message quotes the text as the box holds it, after the cut, not as it was typed.
            EXPECT_EQ(r.Error, "'" + value + "' is not a valid integer value");
        }
    }
}

// One game runs through all the steps, so each expectation includes what earlier steps left. After
// "5" fills the doors, 6813 changes the mode to 2 but the doors keep their 5; a refused "XY"
// leaves mode 4 and the 7s in place.
TEST(PokeCodes, TheLastAcceptedCodeWins) {
    auto g = NewGame();
    FillDoors(*g, 7);
    struct Step {
        const char* address;
        const char* value;
        int32_t modeAfter;
        int32_t doorsAfter;
    };
    const Step steps[] = {
        {"7429", "9", 1, 7},     {"9061", "496", 4, 7}, {"1234", "5", 4, 7},
        {"&HB27A", "XY", 4, 7},  {"&HB27A", "5", 5, 5}, {"6813", "9", 2, 5},
        {"&HB27A", "104", 5, 104}, {"18425", "0", 3, 104},
    };
    for (const Step& s : steps) {
        ApplyPoke(*g, s.address, s.value);
        EXPECT_EQ(g->CheatMode, s.modeAfter) << s.address << " , " << s.value;
        EXPECT_TRUE(AllDoorsAre(*g, s.doorsAfter)) << s.address << " , " << s.value;
    }
}

}  // namespace
