// The options screen and its rules: each entry under each key, the keys that
// always work there whatever the bindings, adding and clearing keys, Reset
// all, the new settings in the file's text, game speed's period and sound,
// the best score of a slow game, and calm flashing holding a blinking text.
#include <gtest/gtest.h>

#include "session_driver.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "assets/palette.h"
#include "host/screens/options_screen.h"
#include "host/session/session.h"
#include "host/settings/options.h"
#include "hotel_fixture.h"
#include "state/hiscore.h"

namespace {

// A screen opened with the desktop's entries, the cursor put on one of them.
struct ScreenFixture : ::testing::Test {
    ScreenFixture() { screen.Open(true); }
    void MoveTo(OptionEntry e) {
        for (int i = 0; i < 20 && screen.Selected() != e; ++i) screen.Command(OptionsCommand::Down, values);
        ASSERT_EQ(screen.Selected(), e);
    }
    // A key pressed; takes the new values as the session would.
    OptionsInput Press(const std::string& key) {
        const OptionsInput in = screen.Key(key, values);
        if (in.Changed) values = in.Values;
        return in;
    }
    OptionsScreen screen;
    Settings values;
};

TEST_F(ScreenFixture, EachEntryChangesUnderLeftRightAndChooseAsItsRuleSays) {
    Settings low;
    low.MusicVolume = 0;
    low.EffectsVolume = 1;
    low.GameSpeed = kSlowestSpeed;
    low.Zoom = 0;
    Settings high;
    high.Zoom = kMaxZoom;
    high.CalmFlashing = true;
    high.FullScreen = true;
    high.PauseOnFocusLoss = false;
    high.MusicInPlay = false;
    // entry, starting values, key, what the value must read after it.
    const struct {
        OptionEntry entry;
        Settings start;
        const char* key;
        int (*read)(const Settings&);
        int expected;
    } cases[] = {
        {OptionEntry::MusicVolume, Settings{}, "Left", [](const Settings& s) { return s.MusicVolume; }, 9},
        {OptionEntry::MusicVolume, Settings{}, "Right", [](const Settings& s) { return s.MusicVolume; }, 10},
        {OptionEntry::MusicVolume, low, "Left", [](const Settings& s) { return s.MusicVolume; }, 0},
        {OptionEntry::MusicVolume, low, "D", [](const Settings& s) { return s.MusicVolume; }, 1},
        {OptionEntry::EffectsVolume, low, "A", [](const Settings& s) { return s.EffectsVolume; }, 0},
        {OptionEntry::EffectsVolume, low, "Return", [](const Settings& s) { return s.EffectsVolume; }, 2},
        {OptionEntry::MusicInPlay, Settings{}, "Right", [](const Settings& s) { return int(s.MusicInPlay); }, 0},
        {OptionEntry::MusicInPlay, high, "Left", [](const Settings& s) { return int(s.MusicInPlay); }, 1},
        {OptionEntry::MusicInPlay, low, "Return", [](const Settings& s) { return int(s.MusicInPlay); }, 0},
        {OptionEntry::GameSpeed, Settings{}, "Left", [](const Settings& s) { return s.GameSpeed; }, 90},
        {OptionEntry::GameSpeed, Settings{}, "Right", [](const Settings& s) { return s.GameSpeed; }, 100},
        {OptionEntry::GameSpeed, low, "Left", [](const Settings& s) { return s.GameSpeed; }, kSlowestSpeed},
        {OptionEntry::GameSpeed, low, "Space", [](const Settings& s) { return s.GameSpeed; }, 60},
        {OptionEntry::CalmFlashing, Settings{}, "Right", [](const Settings& s) { return int(s.CalmFlashing); }, 1},
        {OptionEntry::CalmFlashing, high, "Left", [](const Settings& s) { return int(s.CalmFlashing); }, 0},
        {OptionEntry::PauseOnFocusLoss, Settings{}, "Enter", [](const Settings& s) { return int(s.PauseOnFocusLoss); }, 0},
        {OptionEntry::PauseOnFocusLoss, high, "Ctrl", [](const Settings& s) { return int(s.PauseOnFocusLoss); }, 1},
        {OptionEntry::Zoom, low, "Right", [](const Settings& s) { return s.Zoom; }, 2},
        {OptionEntry::Zoom, low, "Left", [](const Settings& s) { return s.Zoom; }, kMinZoom},
        {OptionEntry::Zoom, high, "Right", [](const Settings& s) { return s.Zoom; }, kMaxZoom},
        {OptionEntry::FullScreen, Settings{}, "Right", [](const Settings& s) { return int(s.FullScreen); }, 1},
        {OptionEntry::FullScreen, high, "Return", [](const Settings& s) { return int(s.FullScreen); }, 0},
        // Keys that mean nothing here change nothing.
        {OptionEntry::MusicVolume, Settings{}, "P", [](const Settings& s) { return s.MusicVolume; }, 10},
        {OptionEntry::GameSpeed, Settings{}, "M", [](const Settings& s) { return s.GameSpeed; }, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EntryLabel(c.entry) + " " + c.key);
        screen.Open(true);
        values = c.start;
        MoveTo(c.entry);
        Press(c.key);
        EXPECT_EQ(c.read(values), c.expected);
        EXPECT_TRUE(screen.IsOpen());
    }
}

TEST_F(ScreenFixture, TheBrowserHasNoZoomOrFullScreenEntries) {
    screen.Open(false);
    const std::vector<OptionEntry> list = OptionEntries(false);
    EXPECT_EQ(std::count(list.begin(), list.end(), OptionEntry::Zoom), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), OptionEntry::FullScreen), 0);
    EXPECT_EQ(OptionEntries(true).size(), list.size() + 2);
}

TEST(OptionEntryList, OnlyWhatTheFrontEndDoesIsOffered) {
    const struct {
        const char* frontEnd;
        FrontEndControls controls;
        bool zoom, keys, awayPause, board;
    } cases[] = {
        {"the desktop", {true, true, true, true}, true, true, true, true},
        {"the browser", {false, true, true, true}, false, true, true, true},
        {"the simulator", {true, true, true, false}, true, true, true, false},
        {"the RetroArch core", {false, false, false, false}, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frontEnd);
        const std::vector<OptionEntry> list = OptionEntries(c.controls);
        auto has = [&](OptionEntry e) { return std::count(list.begin(), list.end(), e) == 1; };
        EXPECT_EQ(has(OptionEntry::Zoom), c.zoom);
        EXPECT_EQ(has(OptionEntry::FullScreen), c.zoom);
        EXPECT_EQ(has(OptionEntry::KeyBindings), c.keys);
        EXPECT_EQ(has(OptionEntry::PauseOnFocusLoss), c.awayPause);
        EXPECT_EQ(has(OptionEntry::Board), c.board);
        if (c.board) {  // beside the other rows that are no option of the table
            EXPECT_EQ(*(std::find(list.begin(), list.end(), OptionEntry::Board) + 1), OptionEntry::ResetAll);
        }
        for (OptionEntry e : {OptionEntry::MusicVolume, OptionEntry::EffectsVolume, OptionEntry::GameSpeed,
                              OptionEntry::CalmFlashing, OptionEntry::ResetAll, OptionEntry::Done})
            EXPECT_TRUE(has(e)) << EntryLabel(e);
        // The session opens the screen its front end set up.
        SessionSetup setup;
        setup.WindowControls = c.controls.Window;
        setup.KeyBindings = c.controls.KeyBindings;
        setup.FocusEvents = c.controls.Focus;
        setup.SpeaksWithBoard = c.controls.Board;
        Session session(setup);
        session.Start();
        Choose(session, MenuAction::Options);
        const std::vector<std::string> rows = session.optionsScreen().RowTexts(session.settings(), true);
        auto shows = [&](const std::string& label) {
            return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(label, 0) == 0; });
        };
        EXPECT_EQ(shows("KEYS AND PAD"), c.keys);
        EXPECT_EQ(shows("PAUSE WHEN AWAY"), c.awayPause);
        EXPECT_EQ(shows("ZOOM"), c.zoom);
        EXPECT_EQ(shows("BOARD"), c.board);
        EXPECT_TRUE(shows("MUSIC"));
    }
}

TEST_F(ScreenFixture, UpAndDownGoRoundTheEntries) {
    const int n = static_cast<int>(OptionEntries(true).size());
    Press("Up");
    EXPECT_EQ(screen.Cursor(), n - 1);
    Press("Down");
    EXPECT_EQ(screen.Cursor(), 0);
    Press("S");  // the player's own Down
    EXPECT_EQ(screen.Cursor(), 1);
}

TEST_F(ScreenFixture, EscEnterAndTheArrowsWorkWhateverTheyAreBoundTo) {
    // The arrows, Return and Esc bound to other actions, the moves to letters.
    Bindings odd = DefaultBindings();
    odd[size_t(Action::Left)] = {"J"};
    odd[size_t(Action::Right)] = {"L"};
    odd[size_t(Action::Up)] = {"I"};
    odd[size_t(Action::Down)] = {"K"};
    odd[size_t(Action::Fire)] = {"Up", "Down", "Return"};
    odd[size_t(Action::Pause)] = {"Left", "Right"};
    odd[size_t(Action::Menu)] = {"F1"};
    odd[size_t(Action::Sound)] = {"Esc"};
    ASSERT_EQ(BindingsProblem(odd), "");
    values.KeyBindings = odd;
    Press("Down");
    EXPECT_EQ(screen.Cursor(), 1) << "Down moves, though bound to fire";
    Press("K");
    EXPECT_EQ(screen.Cursor(), 2) << "the player's own Down moves too";
    MoveTo(OptionEntry::CalmFlashing);
    Press("Right");
    EXPECT_TRUE(values.CalmFlashing) << "Right changes, though bound to pause";
    MoveTo(OptionEntry::KeyBindings);
    Press("Return");
    EXPECT_EQ(screen.CurrentPage(), OptionsScreen::Page::KeyBindings) << "Return chooses";
    Press("Esc");
    EXPECT_EQ(screen.CurrentPage(), OptionsScreen::Page::Options);
    const OptionsInput out = Press("Esc");
    EXPECT_TRUE(out.Closed) << "Esc leaves, though bound to the sound";
    EXPECT_FALSE(screen.IsOpen());
}

TEST_F(ScreenFixture, PadCommandsLeaveAndChoose) {
    MoveTo(OptionEntry::ResetAll);
    screen.Command(OptionsCommand::Choose, values);
    EXPECT_EQ(screen.CurrentPage(), OptionsScreen::Page::ConfirmReset);
    screen.Command(OptionsCommand::Leave, values);
    EXPECT_EQ(screen.CurrentPage(), OptionsScreen::Page::Options);
    EXPECT_EQ(screen.Selected(), OptionEntry::ResetAll);
    EXPECT_TRUE(screen.Command(OptionsCommand::Leave, values).Closed);
}

TEST_F(ScreenFixture, ResetAllAsksAndNoKeepsEverything) {
    values.MusicVolume = 3;
    values.KeyBindings[size_t(Action::Pause)] = {"F2"};
    values.BoardUrl = "https://board.example.org";
    MoveTo(OptionEntry::ResetAll);
    Press("Return");
    EXPECT_EQ(screen.Heading(values, true), "RESET EVERY OPTION?");
    Press("Return");  // the cursor starts on NO
    EXPECT_EQ(values.MusicVolume, 3);
    Press("Return");
    Press("Down");  // YES
    const OptionsInput in = Press("Return");
    EXPECT_TRUE(in.Changed);
    // The board's address, set in the settings file and nowhere on this
    // screen, stays: the screen could not set it back.
    EXPECT_EQ(values.BoardUrl, "https://board.example.org");
    values.BoardUrl.clear();
    EXPECT_EQ(values, Settings{});
}

TEST_F(ScreenFixture, AKeyIsAddedClearedMovedOrRefused) {
    MoveTo(OptionEntry::KeyBindings);
    Press("Return");
    // The cursor on PAUSE (P only) and FIRE (Space, Ctrl, Z).
    const auto onAction = [&](Action a) {
        while (screen.Cursor() != static_cast<int>(a)) Press("Down");
    };
    onAction(Action::Pause);
    Press("Right");
    ASSERT_EQ(screen.WaitingForKey(), Action::Pause);
    Press("F5");
    EXPECT_EQ(values.KeyBindings[size_t(Action::Pause)], (std::vector<std::string>{"P", "F5"}));
    // Taken from another action: moves, with a note.
    Press("Right");
    Press("Z");
    EXPECT_EQ(values.KeyBindings[size_t(Action::Pause)], (std::vector<std::string>{"P", "F5", "Z"}));
    EXPECT_EQ(values.KeyBindings[size_t(Action::Fire)], (std::vector<std::string>{"Space", "Ctrl"}));
    EXPECT_EQ(screen.Heading(values, true), "Z TAKEN FROM FIRE");
    // Three at most.
    Press("Right");
    const Settings before = values;
    Press("F6");
    EXPECT_EQ(values, before);
    EXPECT_EQ(screen.Heading(values, true), "THREE KEYS AT MOST");
    // Clearing waits for the one new key; another action's only key is refused.
    Press("Left");
    EXPECT_EQ(screen.RowTexts(values, true)[size_t(Action::Pause)], "PAUSE       \xB0");
    Press("M");
    EXPECT_EQ(screen.WaitingForKey(), Action::Pause) << "M is the sound's only key";
    EXPECT_EQ(values, before) << "nothing stored while the action has no key";
    Press("F7");
    EXPECT_EQ(values.KeyBindings[size_t(Action::Pause)], (std::vector<std::string>{"F7"}));
    // Esc while waiting keeps the keys.
    Press("Backspace");
    Press("Esc");
    EXPECT_EQ(values.KeyBindings[size_t(Action::Pause)], (std::vector<std::string>{"F7"}));
    EXPECT_FALSE(screen.WaitingForKey());
    EXPECT_EQ(BindingsProblem(values.KeyBindings), "");
    // Alt with a key is a key of its own.
    onAction(Action::FullScreen);
    Press("Left");
    Press("Alt+F");
    EXPECT_EQ(values.KeyBindings[size_t(Action::FullScreen)], (std::vector<std::string>{"Alt+F"}));
}

TEST_F(ScreenFixture, TapsChooseRowsAndHalves) {
    const auto rowY = [](int row) { return kOptionsTop + row * kOptionsRowHeight + 5; };
    // Row 1 is the music: the right half raises, the left half lowers.
    values.MusicVolume = 5;
    OptionsInput in = screen.Tap(250, rowY(1), values);
    EXPECT_EQ(in.Values.MusicVolume, 6);
    in = screen.Tap(20, rowY(1), values);
    EXPECT_EQ(in.Values.MusicVolume, 4);
    // The last entry, DONE, closes the screen; with more entries than rows
    // the list scrolls to show it when the cursor comes to it.
    const int done = std::min(static_cast<int>(OptionEntries(true).size()), kOptionsRows - 1);
    MoveTo(OptionEntry::Done);
    EXPECT_TRUE(screen.Tap(100, rowY(done), values).Closed);
}

// The volume bars are drawn as blocks, a white body as tall as a capital
// in each step's cell: the font's own '#' is the counters' cross.
TEST(OptionsDrawing, AVolumeBarIsOneWhiteBlockAStep) {
    Session session(SessionSetup{});
    session.Start();
    for (int volume : {0, 3, 10}) {
        SCOPED_TRACE(volume);
        Settings s;
        s.MusicVolume = volume;
        OptionsScreen screen;
        screen.Open(true);
        Bitmap picture(kScreenWidth, kScreenHeight);
        screen.Draw(session.game(), picture, s, true);
        // Across the middle of the MUSIC row: one run of 7 white pixels a step.
        const int y = kOptionsTop + kOptionsRowHeight + kOptionsRowHeight / 2;
        int runs = 0, run = 0;
        for (int x = 0; x <= kScreenWidth; ++x) {
            const bool white = x < kScreenWidth && picture.At(x, y) == Rgb(255, 255, 255);
            if (white) ++run;
            else {
                if (run == 7) ++runs;
                run = 0;
            }
        }
        EXPECT_EQ(runs, volume);
    }
}

// The screen's own bands, letters and signs are all in the artwork's
// palette (drawn over black, which dims to black); DONE, the last row, has a
// clear margin under it; and where the keys list goes on past its rows a
// sign in that margin says which way: down at the top of the list, up at
// its end, none on a page that fits.
TEST_F(ScreenFixture, TheScreenKeepsToThePaletteAndSignsWhereTheListGoesOn) {
    const std::set<Colour> palette = {
        pal::Black,   pal::NearBlack, pal::DeepPurple, pal::DarkBrown,  pal::Brown,     pal::Orange, pal::Tan,
        pal::Skin,    pal::Yellow,    pal::LightGreen, pal::Green,      pal::Teal,      pal::Olive,  pal::DarkOlive,
        pal::SlateGreen, pal::Indigo, pal::SeaBlue,    pal::Blue,       pal::SkyBlue,   pal::Cyan,   pal::Ice,
        pal::White,   pal::SteelGrey, pal::Grey,       pal::DimGrey,    pal::DarkGrey,  pal::Purple, pal::Red,
        pal::Pink,    pal::Rose,      pal::Khaki,      pal::Ochre,      pal::Outline};
    Session session(SessionSetup{});
    session.Start();
    // Lit pixels in the margin under the last row, left and right of the
    // middle of the signs' place.
    constexpr int kMarginTop = kOptionsMarginTop;
    static_assert(kMarginTop >= kOptionsTop + kOptionsRows * kOptionsRowHeight, "the margin under the last row");
    static_assert(kMarginTop <= kScreenHeight - 8, "room in the margin for the signs");
    const auto draw = [&](int& lower, int& upper) {
        Bitmap picture(kScreenWidth, kScreenHeight, kBlack);
        screen.Draw(session.game(), picture, values, true);
        std::set<Colour> strays;
        lower = upper = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const Colour c = picture.At(x, y);
                if (!palette.count(c)) strays.insert(c);
                if (y >= kMarginTop && c == pal::White) (x >= kScreenWidth - 22 ? lower : upper) += 1;
            }
        EXPECT_TRUE(strays.empty()) << strays.size() << " colours outside the palette, e.g. " << std::hex
                                    << (strays.empty() ? 0u : *strays.begin());
    };
    int lower = 0, upper = 0;
    MoveTo(OptionEntry::Done);
    draw(lower, upper);
    EXPECT_EQ(lower + upper, 0) << "the options page fits: nothing under DONE";
    MoveTo(OptionEntry::KeyBindings);
    Press("Return");
    ASSERT_EQ(screen.CurrentPage(), OptionsScreen::Page::KeyBindings);
    draw(lower, upper);
    EXPECT_GT(lower, 5) << "more keys below";
    EXPECT_EQ(upper, 0);
    Press("Up");  // round to BACK at the end
    draw(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_GT(upper, 5) << "more keys above";
    Press("Up");
    Press("Up");
    Press("Up");
    draw(lower, upper);
    EXPECT_GT(lower + upper, 10) << "in the middle, both ways";
}

TEST(OptionsText, NewSettingsRoundTripAndOldFilesLoadUnchanged) {
    Settings s;
    s.MusicVolume = 0;
    s.EffectsVolume = 7;
    s.GameSpeed = 60;
    s.CalmFlashing = true;
    s.MusicInPlay = false;
    s.KeyBindings[size_t(Action::Fire)] = {"Alt+Return", "B"};
    s.KeyBindings[size_t(Action::FullScreen)] = {"F11"};
    const ParsedSettings back = ParseSettings(FormatSettings(s));
    EXPECT_EQ(back.Problem, "");
    EXPECT_EQ(back.Values, s);
    // A file of the game before the options screen: the new values at their defaults.
    const ParsedSettings old = ParseSettings(
        "[display]\nzoom=3\nfullScreen=false\n\n[sound]\non=false\n\n[play]\npauseOnFocusLoss=true\n\n[keys]\nfire=Space\n");
    EXPECT_EQ(old.Problem, "");
    EXPECT_EQ(old.Values.MusicVolume, kVolumeMax);
    EXPECT_EQ(old.Values.GameSpeed, 100);
    EXPECT_FALSE(old.Values.CalmFlashing);
    EXPECT_TRUE(old.Values.MusicInPlay);
    // Values out of range are refused by name.
    const struct {
        const char* text;
        const char* problem;
    } bad[] = {
        {"[sound]\nmusic=11\n", "sound/music"},
        {"[sound]\neffects=-1\n", "sound/effects"},
        {"[play]\nspeed=75\n", "play/speed"},
        {"[play]\nspeed=40\n", "play/speed"},
        {"[display]\ncalmFlashing=maybe\n", "display/calmFlashing"},
        {"[sound]\nmusicInPlay=maybe\n", "sound/musicInPlay"},
    };
    for (const auto& b : bad) {
        const ParsedSettings p = ParseSettings(b.text);
        EXPECT_NE(p.Problem.find(b.problem), std::string::npos) << b.text << " gave " << p.Problem;
    }
}

TEST(GameSpeed, PeriodGrowsAndTheSamplesAddUpWithNoFrameLost) {
    for (int speed = 100; speed >= kSlowestSpeed; speed -= kSpeedStep) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(FramePeriodNsAt(speed), int64_t{kFramePeriodMs} * kNsPerMs * 100 / speed);
        // Over 1000 frames the samples are the period's worth, each frame within one sample of it.
        int64_t total = 0;
        const double exact = kSamplesPerFrame * 100.0 / speed;
        for (int64_t f = 0; f < 1000; ++f) {
            const int n = SamplesOfFrame(speed, f);
            EXPECT_LE(std::abs(n - exact), 1.0);
            total += n;
        }
        EXPECT_LE(std::abs(static_cast<double>(total) - exact * 1000), 1.0);
    }
    EXPECT_EQ(FramePeriodNsAt(50), 2 * FramePeriodNsAt(100));
}

struct SpeedSessionFixture : ::testing::Test {
    Session& Open(int speed) {
        SessionSetup setup;
        setup.Seed = 3;
        setup.HiScoreStore = &best;
        setup.MixSound = true;
        session = std::make_unique<Session>(setup);
        Settings s = session->settings();
        s.GameSpeed = speed;
        session->Post(input::SettingsChosen(s));
        session->Start();
        return *session;
    }
    MemoryScoreStore best;
    std::unique_ptr<Session> session;
};

TEST_F(SpeedSessionFixture, SlowFramesSoundOnWithoutAGapOrAJump) {
    // The title tune at 70%: the frames' sounds joined are one steady sound,
    // no step between two frames larger than within them.
    // The frames come a slower period apart.
    EXPECT_EQ(Open(70).Tick(0).WaitNs, FramePeriodNsAt(70));
    Session& s = Open(70);
    std::vector<int16_t> all;
    std::vector<size_t> joins;
    for (int f = 0; f < 60; ++f) {
        ASSERT_TRUE(Step(s, Keys{}));
        const std::vector<int16_t>& part = s.FrameSound();
        EXPECT_EQ(static_cast<int>(part.size()), SamplesOfFrame(70, f));
        joins.push_back(all.size());
        all.insert(all.end(), part.begin(), part.end());
    }
    int largestStep = 0, largestJoin = 0, silentRun = 0, longestSilence = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        const int step = std::abs(all[i] - all[i - 1]);
        const bool join = std::find(joins.begin(), joins.end(), i) != joins.end();
        (join ? largestJoin : largestStep) = std::max(join ? largestJoin : largestStep, step);
        silentRun = all[i] == 0 ? silentRun + 1 : 0;
        if (i > 4800) longestSilence = std::max(longestSilence, silentRun);  // after the first tenth of a second
    }
    EXPECT_GT(largestStep, 0) << "the title tune plays";
    EXPECT_LE(largestJoin, largestStep);
    EXPECT_LT(longestSilence, 480) << "no gap of 10 ms in the tune";
}

TEST_F(SpeedSessionFixture, AGamePlayedSlowSetsNoBestScore) {
    for (int speed : {100, 90}) {
        SCOPED_TRACE(speed);
        best.Save(0);
        Session& s = Open(speed);
        s.game().HiScore = 0;
        // Start a game, then end it at once with a score.
        Step(s, Keys{});
        Step(s, Keys{false, false, false, false, true});
        for (int i = 0; i < 3 && s.game().Scene != kSceneReady; ++i) Step(s, Keys{});
        ASSERT_EQ(s.game().Scene, kSceneReady);
        s.game().Score = 5;
        s.game().Scene = kSceneGameOver;
        s.game().SceneTick = 0;
        Step(s, Keys{});
        EXPECT_EQ(s.game().HiScore, speed == 100 ? 5 : 0);
    }
}

TEST(OptionsInTheSession, TheScreenPausesTakesTheKeysAndMStillMutes) {
    MemorySettingsBackend* file = new MemorySettingsBackend;
    SettingsStore store(std::unique_ptr<SettingsBackend>(file), nullptr);
    SessionSetup setup;
    setup.Settings = &store;
    Session s(setup);
    s.Start();
    s.Post(input::MenuOpened());
    s.Post(input::MenuClosed());
    Choose(s, MenuAction::Options);
    ASSERT_TRUE(s.Status().OptionsOpen);
    EXPECT_FALSE(Step(s, Keys{})) << "the game waits";
    EXPECT_EQ(Asked(Press(s, "Left")), 0u);
    EXPECT_EQ(s.settings().MusicVolume, 9);
    ASSERT_TRUE(file->Text.has_value()) << "stored at once";
    EXPECT_NE(file->Text->find("music=9"), std::string::npos);
    Press(s, "M");
    EXPECT_FALSE(s.Status().SoundOn);
    EXPECT_TRUE(s.Status().OptionsOpen);
    EXPECT_EQ(s.optionsScreen().Heading(s.settings(), s.Status().SoundOn), "M TURNED THE SOUND OFF");
    EXPECT_EQ(Asked(Press(s, "Esc")), 0u) << "Esc leaves the screen, not opens the menu";
    EXPECT_FALSE(s.Status().OptionsOpen);
    EXPECT_TRUE(Step(s, Keys{}));
    // Esc bound to nothing still opens the menu.
    Settings v = s.settings();
    v.KeyBindings[size_t(Action::Menu)] = {"F1"};
    s.Post(input::SettingsChosen(v));
    EXPECT_EQ(Asked(Press(s, "Esc")), kAskMenu);
}

TEST(CalmFlashing, ABlinkingTextIsHeldLitAndAStillOneIsLeftAlone) {
    Game g;
    CalmPicture calm;
    g.Sprites[11].Text = "GET READY";
    g.Sprites[3].Text = "SCORE";
    g.Sprites[3].Visible = 1;
    int heldWhileDark = 0, darkFrames = 0;
    for (int f = 0; f < 60; ++f) {
        g.Sprites[11].Visible = f % 2;  // every frame, as "GET READY" does
        calm.Observe(g);
        if (f > 4 && !g.Sprites[11].Visible) {
            ++darkFrames;
            heldWhileDark += calm.Holds(11);
        }
        EXPECT_FALSE(calm.Holds(3));
    }
    EXPECT_EQ(heldWhileDark, darkFrames);
    // The blinking stops with the text hidden: soon it is hidden in the picture too.
    for (int f = 0; f < 10; ++f) {
        g.Sprites[11].Visible = 0;
        calm.Observe(g);
    }
    EXPECT_FALSE(calm.Holds(11));
    // A slot switched on and off once (a scene setting up) is never held.
    CalmPicture once;
    g.Sprites[5].Visible = 1;
    once.Observe(g);
    g.Sprites[5].Visible = 0;
    for (int f = 0; f < 5; ++f) once.Observe(g);
    EXPECT_FALSE(once.Holds(5));
}

// The corridor's view as the hero jumps (55 pixels up and back in 21
// frames), then as a lift carries the view 120 pixels down, then a cut to
// a side room's picture.
TEST(CalmFlashing, ThePicturesViewTrailsTheCorridorsAndCutsWithTheScene) {
    Game g;
    CalmPicture calm;
    g.Scene = kSceneCorridor;
    g.ViewY = 100;
    calm.Observe(g);
    EXPECT_EQ(calm.ViewY(), 100) << "the first frame takes the game's view";
    int lowest = 100, highest = 100;
    for (int vel = -11, y = 100; vel <= 10; ++vel) {
        if (vel < 10) y += vel + 1;
        g.ViewY = y;
        calm.Observe(g);
        lowest = std::min(lowest, calm.ViewY());
        highest = std::max(highest, calm.ViewY());
    }
    EXPECT_EQ(lowest, 100) << "a jump moves the hero, not the picture";
    EXPECT_EQ(highest, 100);
    // A lift: the game's view moves 4 pixels a frame; the picture trails,
    // never by more than 56, and comes to rest on the game's view.
    g.Scene = kSceneLiftDown;
    for (int f = 0; f < 30; ++f) {
        g.ViewY += 4;
        calm.Observe(g);
        EXPECT_LE(g.ViewY - calm.ViewY(), 56);
        EXPECT_LE(calm.ViewY(), g.ViewY);
    }
    g.Scene = kSceneCorridor;
    for (int f = 0; f < 70; ++f) calm.Observe(g);
    EXPECT_EQ(calm.ViewY(), g.ViewY);
    // Away from the corridor the picture's view is the game's at once.
    g.Scene = kSceneToilet;
    g.ViewY = 500;
    calm.Observe(g);
    EXPECT_EQ(calm.ViewY(), 500);
    g.ViewY = 530;
    calm.Observe(g);
    EXPECT_EQ(calm.ViewY(), 530);
}

// Drawn with calm flashing, a jump in the corridor moves the hero, not the
// hotel: from frame to frame the game's own screen scrolls by up to ten
// rows with the jump, the calm picture by at most one (seen in a strip of
// the hotel away from the hero); the game itself (its view and screen) is
// left as it was.
TEST(CalmFlashing, AJumpMovesTheHeroOnTheCalmPictureNotTheHotel) {
    using namespace hotel_fixture;
    // How far a strip at the left of the screen moved down from one picture
    // to the next: the shift that makes the most of its rows agree.
    const auto shift = [](const Bitmap& prev, const Bitmap& cur) {
        int best = 0, bestAgree = -1;
        for (int s = -12; s <= 12; ++s) {
            int agree = 0;
            for (int y = 20; y < 210; ++y)
                for (int x = 0; x < 40; ++x) agree += prev.At(x, y) == cur.At(x, y + s);
            if (agree > bestAgree) {
                bestAgree = agree;
                best = s;
            }
        }
        return best;
    };
    for (const int floor : {1, 2}) {
        SCOPED_TRACE(floor);
        auto g = InCorridor(1);
        PutHero(*g, 200, floor);
        CalmPicture calm;
        for (int n = 0; n < 10; ++n) {
            StepFrame(*g, kNone);
            calm.Observe(*g);
        }
        ASSERT_EQ(calm.ViewY(), g->ViewY);
        Bitmap lastScreen = g->Screen, lastPicture = g->Screen, picture;
        int screenMoves = 0, pictureMoves = 0;
        for (int n = 0; n < 30; ++n) {
            StepFrame(*g, n < 21 ? kUp : kNone);
            calm.Observe(*g);
            const int32_t viewY = g->ViewY;
            const Bitmap screen = g->Screen;
            const bool drawn = calm.Draw(*g, picture);
            EXPECT_EQ(drawn, viewY != calm.ViewY()) << "frame " << n;
            const Bitmap& shown = drawn ? picture : g->Screen;
            screenMoves = std::max(screenMoves, std::abs(shift(lastScreen, g->Screen)));
            pictureMoves = std::max(pictureMoves, std::abs(shift(lastPicture, shown)));
            lastScreen = g->Screen;
            lastPicture = shown;
            EXPECT_EQ(g->ViewY, viewY);
            EXPECT_EQ(g->Screen.Pixels, screen.Pixels) << "the game's own screen is untouched";
        }
        EXPECT_GE(screenMoves, 7) << "the game's view follows the jump";
        EXPECT_LE(pictureMoves, 1) << "the calm picture's hotel stays put or glides";
    }
}

}  // namespace
