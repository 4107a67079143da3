// Pad buttons: the one table of names (SDL's) and where each sits in the
// browser's standard layout, the pad bindings in the settings file, binding
// buttons on the options screen, the buttons that always work there, and
// what a bound button does in the session and in a front end's menu.
#include <gtest/gtest.h>

#include "session_driver.h"

#include <set>

#include "host/input/pads.h"
#include "host/screens/options_screen.h"
#include "host/session/session.h"
#include "host/settings/settings.h"

namespace {

const std::vector<std::string>& PadOf(const Settings& s, Action a) { return s.PadButtons[static_cast<size_t>(a)]; }
using Names = std::vector<std::string>;

TEST(PadButtonNames, SdlNamesLabelsAndTheStandardLayoutNameTheSameButtons) {
    // The Gamepad API's standard layout, button by button, and SDL's name
    // for the same physical button.
    const struct {
        int index;
        const char* sdl;
        const char* label;
    } layout[] = {
        {0, "a", "A"},          {1, "b", "B"},           {2, "x", "X"},
        {3, "y", "Y"},          {4, "leftshoulder", "LB"}, {5, "rightshoulder", "RB"},
        {6, "lefttrigger", "LT"}, {7, "righttrigger", "RT"}, {8, "back", "BACK"},
        {9, "start", "START"},  {10, "leftstick", "LS"},  {11, "rightstick", "RS"},
        {12, "dpup", "UP"},     {13, "dpdown", "DOWN"},  {14, "dpleft", "LEFT"},
        {15, "dpright", "RIGHT"}, {16, "guide", "GUIDE"},
    };
    std::set<PadButton> seen;
    for (const auto& c : layout) {
        SCOPED_TRACE(c.sdl);
        const std::optional<PadButton> b = PadButtonFromStandardIndex(c.index);
        ASSERT_TRUE(b.has_value());
        EXPECT_STREQ(InfoOf(*b).Name, c.sdl);
        EXPECT_STREQ(InfoOf(*b).Label, c.label);
        EXPECT_EQ(PadButtonFromName(c.sdl), b);
        EXPECT_EQ(PadButtonFromName(c.label), b) << "a label names the button too";
        seen.insert(*b);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kPadButtonCount)) << "every button has its place in the layout";
    EXPECT_FALSE(PadButtonFromStandardIndex(17));
    EXPECT_FALSE(PadButtonFromStandardIndex(-1));
    EXPECT_EQ(PadButtonFromName(" Start "), PadButton::Start) << "case and blanks do not matter";
    EXPECT_FALSE(PadButtonFromName("paddle1"));
    EXPECT_FALSE(PadButtonFromName(""));
}

TEST(PadSettings, PadButtonsRoundTripOldFilesKeepTheDefaultsAndDamageIsNamed) {
    Settings s;
    s.PadButtons[size_t(Action::Fire)] = {"x", "righttrigger"};
    s.PadButtons[size_t(Action::Pause)] = {"a", "guide"};
    s.PadButtons[size_t(Action::Sound)] = {"rightstick"};
    const std::string text = FormatSettings(s);
    EXPECT_NE(text.find("[pad]\nfire=x, righttrigger\npause=a, guide\nsound=rightstick\nmenu=start\n"), std::string::npos) << text;
    const ParsedSettings back = ParseSettings(text);
    EXPECT_EQ(back.Problem, "");
    EXPECT_EQ(back.Values, s);
    // A file from before pad bindings: A and B fire, Back pauses, Start the menu.
    const ParsedSettings old = ParseSettings("[display]\nzoom=3\n\n[keys]\nfire=Space\n");
    EXPECT_EQ(old.Problem, "");
    EXPECT_EQ(PadOf(old.Values, Action::Fire), (Names{"a", "b"}));
    EXPECT_EQ(PadOf(old.Values, Action::Pause), (Names{"back"}));
    EXPECT_EQ(PadOf(old.Values, Action::Menu), (Names{"start"}));
    EXPECT_EQ(PadOf(old.Values, Action::Sound), Names{}) << "the sound switch has no button at first";
    // The sound switch may be written with none (as the game writes it).
    const ParsedSettings none = ParseSettings("[pad]\nsound=\n");
    EXPECT_EQ(none.Problem, "");
    EXPECT_EQ(PadOf(none.Values, Action::Sound), Names{});
    // Written by hand with the screen's labels, in any case: kept by SDL's names.
    const ParsedSettings hand = ParseSettings("[pad]\nfire=\"LB, Rt\"\nmenu = START, guide\n");
    EXPECT_EQ(hand.Problem, "");
    EXPECT_EQ(PadOf(hand.Values, Action::Fire), (Names{"leftshoulder", "righttrigger"}));
    EXPECT_EQ(PadOf(hand.Values, Action::Menu), (Names{"start", "guide"}));
    // An action that takes no pad button is left for a later version.
    EXPECT_EQ(ParseSettings("[pad]\nzoomIn=y\n").Problem, "");
    EXPECT_EQ(ParseSettings("[pad]\nzoomIn=y\n").Values, Settings{});
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"[pad]\nfire=z\n", "pad/fire names 'z', which is not a pad button"},
        {"[pad]\nfire=a, dpup\n", "the D-pad only moves"},
        {"[pad]\npause=a\n", "another action"},
        {"[pad]\nfire=x\nmenu=x\n", "another action"},
        {"[pad]\nmenu=\n", "pad/menu names no button"},
        {"[pad]\nsound=start\n", "another action"},
    };
    for (const auto& c : bad) {
        const ParsedSettings p = ParseSettings(c.text);
        EXPECT_NE(p.Problem.find(c.says), std::string::npos) << c.text << " said: " << p.Problem;
        EXPECT_EQ(p.Values, Settings{}) << c.text;
    }
}

// The keys page of a screen, the cursor put on the pad row of an action.
struct PadRowsFixture : ::testing::Test {
    PadRowsFixture() {
        screen.Open(false);
        while (screen.Selected() != OptionEntry::KeyBindings) screen.Command(OptionsCommand::Down, values);
        screen.Command(OptionsCommand::Choose, values);
    }
    void OnPadRow(Action a) {
        const int item = kActionCount + static_cast<int>(std::find(std::begin(kPadRows), std::end(kPadRows), a) - std::begin(kPadRows));
        for (int i = 0; i < 30 && screen.Cursor() != item; ++i) screen.Command(OptionsCommand::Down, values);
        ASSERT_EQ(screen.Cursor(), item);
    }
    OptionsInput Take(const OptionsInput& in) {
        if (in.Changed) values = in.Values;
        return in;
    }
    OptionsInput Press(PadButton b) { return Take(screen.Button(b, values)); }
    OptionsInput Key(const std::string& k) { return Take(screen.Key(k, values)); }
    std::string Heading() const { return screen.Heading(values, true); }
    OptionsScreen screen;
    Settings values;
};

TEST_F(PadRowsFixture, AButtonIsAddedMovedClearedOrRefusedLikeAKey) {
    ASSERT_EQ(screen.CurrentPage(), OptionsScreen::Page::KeyBindings);
    OnPadRow(Action::Fire);
    EXPECT_EQ(screen.RowTexts(values, true)[size_t(kActionCount)], "PAD FIRE    A,B");
    Key("Right");
    ASSERT_EQ(screen.WaitingForPadButton(), Action::Fire);
    EXPECT_FALSE(screen.WaitingForKey());
    EXPECT_EQ(Heading(), "PRESS A BUTTON FOR FIRE");
    Key("X");  // a key is no button: still waiting
    EXPECT_EQ(screen.WaitingForPadButton(), Action::Fire);
    EXPECT_TRUE(Press(PadButton::LeftShoulder).Changed);
    EXPECT_EQ(PadOf(values, Action::Fire), (Names{"a", "b", "leftshoulder"}));
    EXPECT_FALSE(screen.WaitingForPadButton());
    EXPECT_EQ(screen.RowTexts(values, true)[size_t(kActionCount)], "PAD FIRE    A,B,LB");
    // Three at most.
    Press(PadButton::DpadRight);
    Press(PadButton::Y);
    EXPECT_EQ(PadOf(values, Action::Fire), (Names{"a", "b", "leftshoulder"}));
    EXPECT_EQ(Heading(), "THREE BUTTONS AT MOST");
    // On the menu's row: Start is there; B moves over from fire with a note.
    OnPadRow(Action::Menu);
    Press(PadButton::DpadRight);
    Press(PadButton::Start);
    EXPECT_EQ(Heading(), "START IS THERE");
    Press(PadButton::DpadRight);
    Press(PadButton::B);
    EXPECT_EQ(Heading(), "B TAKEN FROM FIRE");
    EXPECT_EQ(PadOf(values, Action::Menu), (Names{"start", "b"}));
    EXPECT_EQ(PadOf(values, Action::Fire), (Names{"a", "leftshoulder"}));
    // Back is pause's only button: refused.
    Press(PadButton::DpadRight);
    const Settings before = values;
    Press(PadButton::Back);
    EXPECT_EQ(Heading(), "ONLY BUTTON OF PAUSE");
    EXPECT_EQ(values, before);
    // The D-pad cannot be bound: it keeps the buttons and stops waiting.
    Press(PadButton::DpadRight);
    Press(PadButton::DpadDown);
    EXPECT_FALSE(screen.WaitingForPadButton());
    EXPECT_EQ(Heading(), "NOTHING CHANGED");
    EXPECT_EQ(screen.Cursor(), kActionCount + 2) << "the D-pad did not move the cursor as well";
    // Left clears, and the next button is the only one; a refused one leaves
    // the screen waiting; Esc keeps them.
    Press(PadButton::DpadLeft);
    EXPECT_EQ(screen.RowTexts(values, true)[size_t(kActionCount + 2)], "PAD MENU    \xB0");
    Press(PadButton::Back);
    EXPECT_EQ(screen.WaitingForPadButton(), Action::Menu);
    EXPECT_EQ(values, before) << "nothing stored while the action has no button";
    Press(PadButton::Guide);
    EXPECT_EQ(PadOf(values, Action::Menu), (Names{"guide"}));
    Key("Backspace");
    Key("Esc");
    EXPECT_EQ(PadOf(values, Action::Menu), (Names{"guide"}));
    EXPECT_EQ(PadButtonsProblem(values.PadButtons), "");
    EXPECT_EQ(values.KeyBindings, DefaultBindings()) << "the keys are another table";
}

// The sound switch can do without a button: its row starts empty, its only
// button can be taken by another action, and Left clears it at once.
TEST_F(PadRowsFixture, TheSoundSwitchsButtonIsOptional) {
    OnPadRow(Action::Sound);
    const size_t row = size_t(screen.Cursor());
    EXPECT_EQ(screen.RowTexts(values, true)[row], "PAD SOUND   \xB0");
    Press(PadButton::DpadRight);
    EXPECT_EQ(screen.WaitingForPadButton(), Action::Sound);
    EXPECT_TRUE(Press(PadButton::RightStick).Changed);
    EXPECT_EQ(PadOf(values, Action::Sound), (Names{"rightstick"}));
    EXPECT_EQ(screen.RowTexts(values, true)[row], "PAD SOUND   RS");
    // Fire takes it: the sound switch is left with none, and says so.
    OnPadRow(Action::Fire);
    Press(PadButton::DpadRight);
    Press(PadButton::RightStick);
    EXPECT_EQ(Heading(), "RS TAKEN FROM SOUND");
    EXPECT_EQ(PadOf(values, Action::Sound), Names{});
    EXPECT_EQ(PadOf(values, Action::Fire), (Names{"a", "b", "rightstick"}));
    EXPECT_EQ(PadButtonsProblem(values.PadButtons), "");
    // Given one again, then cleared: stored at once, nothing waits.
    OnPadRow(Action::Sound);
    Press(PadButton::DpadRight);
    Press(PadButton::Y);
    EXPECT_EQ(PadOf(values, Action::Sound), (Names{"y"}));
    EXPECT_TRUE(Press(PadButton::DpadLeft).Changed);
    EXPECT_EQ(PadOf(values, Action::Sound), Names{});
    EXPECT_FALSE(screen.WaitingForPadButton());
    EXPECT_EQ(Heading(), "NO BUTTON FOR SOUND");
}

TEST_F(PadRowsFixture, DpadABAndStartWorkTheScreenWhateverTheyAreBoundTo) {
    // A bound to pause, B and Start to fire, X fires too, Y is the menu's.
    Bindings odd;
    odd[size_t(Action::Fire)] = {"b", "start", "x"};
    odd[size_t(Action::Pause)] = {"a"};
    odd[size_t(Action::Menu)] = {"y"};
    ASSERT_EQ(PadButtonsProblem(odd), "");
    const struct {
        PadButton button;
        std::optional<OptionsCommand> command;
    } cases[] = {
        {PadButton::DpadUp, OptionsCommand::Up},       {PadButton::DpadDown, OptionsCommand::Down},
        {PadButton::DpadLeft, OptionsCommand::Left},   {PadButton::DpadRight, OptionsCommand::Right},
        {PadButton::A, OptionsCommand::Choose},        {PadButton::B, OptionsCommand::Leave},
        {PadButton::Start, OptionsCommand::Leave},     {PadButton::X, OptionsCommand::Choose},
        {PadButton::Y, OptionsCommand::Leave},         {PadButton::LeftShoulder, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandOfPadButton(c.button, odd), c.command) << InfoOf(c.button).Name;
    // And on the screen: Start leaves the keys page, though bound to fire.
    values.PadButtons = odd;
    Press(PadButton::Start);
    EXPECT_EQ(screen.CurrentPage(), OptionsScreen::Page::Options);
    // While a key is awaited, B leaves the waiting and keeps the keys.
    Press(PadButton::A);
    ASSERT_EQ(screen.CurrentPage(), OptionsScreen::Page::KeyBindings);
    Press(PadButton::DpadRight);
    ASSERT_EQ(screen.WaitingForKey(), Action::Left);
    Press(PadButton::B);
    EXPECT_FALSE(screen.WaitingForKey());
    EXPECT_EQ(values.KeyBindings, DefaultBindings());
}

TEST(PadInTheSession, BoundButtonsPauseOpenTheMenuFireAndStepTheMenu) {
    MemorySettingsBackend* file = new MemorySettingsBackend;
    SettingsStore store(std::unique_ptr<SettingsBackend>(file), nullptr);
    SessionSetup setup;
    setup.Settings = &store;
    Session s(setup);
    s.Start();
    EXPECT_EQ(Asked(PadPress(s, "start")), kAskMenu);
    EXPECT_EQ(Asked(PadPress(s, "back")), 0u);
    EXPECT_TRUE(s.Status().PausedBy(kPausedByPlayer));
    PadPress(s, "back");
    EXPECT_FALSE(s.Status().PausedBy(kPausedByPlayer));
    EXPECT_EQ(Asked(PadPress(s, "nothing")), 0u);

    // Rebound on the options screen from the pad alone: pause gets Y.
    Choose(s, MenuAction::Options);
    for (int i = 0; i < 20 && s.optionsScreen().Selected() != OptionEntry::KeyBindings; ++i) PadPress(s, "dpdown");
    PadPress(s, "a");
    for (int i = 0; i < 20 && s.optionsScreen().Cursor() != kActionCount + 1; ++i) PadPress(s, "dpup");
    PadPress(s, "dpleft");  // cleared, waiting
    PadPress(s, "y");
    EXPECT_EQ(PadOf(s.settings(), Action::Pause), (Names{"y"}));
    ASSERT_TRUE(file->Text.has_value());
    EXPECT_NE(file->Text->find("pause=y\n"), std::string::npos) << "stored at once";
    PadPress(s, "b");
    PadPress(s, "start");
    ASSERT_FALSE(s.Status().OptionsOpen);
    EXPECT_EQ(Asked(PadPress(s, "back")), 0u);
    EXPECT_FALSE(s.Status().PausedBy(kPausedByPlayer)) << "Back no longer pauses";
    PadPress(s, "y");
    EXPECT_TRUE(s.Status().PausedBy(kPausedByPlayer));
    PadPress(s, "y");

    // A button on the sound switch turns the sound off and on, like M.
    Settings withSound = s.settings();
    withSound.PadButtons[size_t(Action::Sound)] = {"rightstick"};
    s.Post(input::SettingsChosen(withSound));
    const bool soundBefore = s.Status().SoundOn;
    PadPress(s, "rightstick");
    EXPECT_NE(s.Status().SoundOn, soundBefore);
    PadPress(s, "rightstick");
    EXPECT_EQ(s.Status().SoundOn, soundBefore);

    // Fire from the bound buttons only; the D-pad and the stick always move.
    Bindings pad = DefaultPadButtons();
    pad[size_t(Action::Fire)] = {"x"};
    PadReading r;
    r.Set(PadButton::A, true);
    EXPECT_FALSE(PadFlags(r, pad).Fire);
    r.Set(PadButton::X, true);
    r.Set(PadButton::DpadLeft, true);
    r.StickY = kStickDeadZone + 1;
    const Keys k = PadFlags(r, pad);
    EXPECT_TRUE(k.Fire && k.Left && k.Down && !k.Right && !k.Up);

    // A front end's menu: D-pad, A, B and Start step it whatever they are
    // bound to, and so do the menu's own buttons.
    pad[size_t(Action::Menu)] = {"guide"};
    pad[size_t(Action::Pause)] = {"b", "start"};
    EXPECT_EQ(PadMenuStepOf(PadButton::DpadUp, pad), PadMenuStep::Up);
    EXPECT_EQ(PadMenuStepOf(PadButton::DpadDown, pad), PadMenuStep::Down);
    EXPECT_EQ(PadMenuStepOf(PadButton::A, pad), PadMenuStep::Choose);
    EXPECT_EQ(PadMenuStepOf(PadButton::B, pad), PadMenuStep::Close);
    EXPECT_EQ(PadMenuStepOf(PadButton::Start, pad), PadMenuStep::Close);
    EXPECT_EQ(PadMenuStepOf(PadButton::Guide, pad), PadMenuStep::Close);
    EXPECT_EQ(PadMenuStepOf(PadButton::X, pad), std::nullopt);
}

}  // namespace
