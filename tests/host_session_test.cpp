// The session every front end drives the game through: pause reasons
// combining and releasing, keys by name through the bindings table, the
// menu's entries and About, the pacing of frames, the frame's sound and the
// picture with the session's marks.
#include <gtest/gtest.h>

#include "session_driver.h"

#include "base/sheet_layout.h"
#include "host/session/session.h"
#include "state/hiscore.h"

namespace {

// Drives a session as a front end does, with posted inputs and single frame steps, and reads the
// outcome from its status, picture and sound. A test first adjusts the shared setup, then calls
// Open, which builds and starts a fresh session from it; table tests do so for each row. Open
// destroys the session before it, so a reference kept from an earlier call must not be used again.
// The pacer test needs no session: it passes invented times in nanoseconds, so its results do not
// depend on a clock.
struct SessionFixture : ::testing::Test {
    SessionFixture() {
        setup.Seed = 7;
        setup.HiScoreStore = &best;
    }
    Session& Open() {
        session = std::make_unique<Session>(setup);
        session->Start();
        return *session;
    }
    // Declared before the session and therefore destroyed after it, since setup carries its
    // address into the session.
    MemoryScoreStore best;
    SessionSetup setup;
    std::unique_ptr<Session> session;
};

TEST_F(SessionFixture, PauseReasonsCombineAndEachIsLiftedOnItsOwn) {
    // Each row: the steps in order, then whether the game runs and shows the sign.
    enum Input { PlayerP, FocusLost, FocusBack, MenuOpen, MenuClose, AboutOpen, AboutClose };
    // The two results are separate columns because the menu stops the game without the sign. With
    // P, then the menu opened and closed, the menu's reason goes and the player's stays, so the
    // row expects a stopped game with the sign.
    const struct {
        const char* name;
        std::vector<Input> steps;
        bool running, sign;
    } cases[] = {
        {"nothing", {}, true, false},
        {"P", {PlayerP}, false, true},
        {"P twice", {PlayerP, PlayerP}, true, false},
        {"focus lost", {FocusLost}, false, true},
        {"focus lost and back", {FocusLost, FocusBack}, true, false},
        {"paused by the player, focus back does not lift it", {PlayerP, FocusLost, FocusBack}, false, true},
        {"going on by hand while away ends the focus pause too", {FocusLost, PlayerP, PlayerP}, true, false},
        {"menu", {MenuOpen}, false, false},
        {"menu closed", {MenuOpen, MenuClose}, true, false},
        {"menu over a pause keeps the pause", {PlayerP, MenuOpen, MenuClose}, false, true},
        {"About stays paused after it closes", {AboutOpen, AboutClose}, false, true},
        {"About, then P goes on", {AboutOpen, AboutClose, PlayerP}, true, false},
    };
    for (const auto& c : cases) {
        Session& s = Open();
        for (Input step : c.steps) {
            switch (step) {
                case PlayerP: Press(s, "P"); break;
                case FocusLost: s.Post(input::Focus(false)); break;
                case FocusBack: s.Post(input::Focus(true)); break;
                case MenuOpen: s.Post(input::MenuOpened()); break;
                case MenuClose: s.Post(input::MenuClosed()); break;
                case AboutOpen: Choose(s, MenuAction::About); break;
                case AboutClose: s.Post(input::AboutClosed()); break;
            }
        }
        EXPECT_EQ(s.Status().Running, c.running) << c.name;
        EXPECT_EQ(s.Status().ShowsPausedSign, c.sign) << c.name;
        // Counted as a difference around one Step: a running game adds exactly 1, a paused one 0,
        // and Step's own result has to agree.
        const int64_t before = s.Status().FramesStepped;
        EXPECT_EQ(Step(s), c.running) << c.name;
        EXPECT_EQ(s.Status().FramesStepped - before, c.running ? 1 : 0) << c.name;
    }
}

TEST_F(SessionFixture, FocusLossPausesOnlyWhenTheSettingsSaySo) {
    MemorySettingsBackend* file = new MemorySettingsBackend;
    // Set before the store is built, because the store reads its backend while it is being
    // constructed. The unique_ptr below takes ownership, so the test must not delete the backend.
    file->Text = "[play]\npauseOnFocusLoss=false\n";
    SettingsStore store(std::unique_ptr<SettingsBackend>(file), nullptr);
    setup.Settings = &store;
    Session& s = Open();
    Press(s, "Right");
    s.Post(input::Focus(false));
    EXPECT_TRUE(s.Status().Running);
    EXPECT_FALSE(s.Status().MovesHeld.Right) << "keys are let go all the same";
}

TEST_F(SessionFixture, EveryDefaultKeyDoesWhatItsActionSays) {
    const struct {
        const char* key;
        bool alt;
        // Compared as a whole. A row names the moves it expects and the rest stay false, so a key
        // that also sets another direction fails.
        Keys moves;
        // Also compared exactly: 0u means the key asks the front end for nothing. Return is listed
        // twice because it asks for full screen only together with Alt.
        uint32_t request;
        bool paused, soundOn;
    } cases[] = {
        {"Left", false, {.Left = true}, 0u, false, true},
        {"A", false, {.Left = true}, 0u, false, true},
        {"Right", false, {.Right = true}, 0u, false, true},
        {"D", false, {.Right = true}, 0u, false, true},
        {"Up", false, {.Up = true}, 0u, false, true},
        {"W", false, {.Up = true}, 0u, false, true},
        {"Down", false, {.Down = true}, 0u, false, true},
        {"S", false, {.Down = true}, 0u, false, true},
        {"Space", false, {.Fire = true}, 0u, false, true},
        {"Ctrl", false, {.Fire = true}, 0u, false, true},
        {"Z", false, {.Fire = true}, 0u, false, true},
        {"P", false, {}, 0u, true, true},
        {"M", false, {}, 0u, false, false},
        {"Esc", false, {}, kAskMenu, false, true},
        {"+", false, {}, kAskZoomIn, false, true},
        {"=", false, {}, kAskZoomIn, false, true},
        {"-", false, {}, kAskZoomOut, false, true},
        {"F11", false, {}, kAskFullScreen, false, true},
        {"Return", true, {}, kAskFullScreen, false, true},
        {"Return", false, {}, 0u, false, true},
        {"Q", false, {}, 0u, false, true},
    };
    for (const auto& c : cases) {
        Session& s = Open();
        const std::string what = std::string(c.key) + (c.alt ? " with Alt" : "");
        EXPECT_EQ(Asked(Press(s, c.key, c.alt)), c.request) << what;
        EXPECT_EQ(s.Status().MovesHeld, c.moves) << what;
        EXPECT_EQ(!s.Status().Running, c.paused) << what;
        EXPECT_EQ(s.Status().SoundOn, c.soundOn) << what;
        Release(s, c.key);
        EXPECT_FALSE(s.Status().MovesHeld.Any()) << what << " let go";
    }
}

TEST_F(SessionFixture, KeysPadsAndTouchAreMergedAndLetGoTogether) {
    Session& s = Open();
    Press(s, "A");
    // A and Left are bound to the same move, so letting go of A alone must not end it.
    Press(s, "Left");
    s.Post(input::PadRead(0, PadHolding({.Up = true})));
    s.Post(input::TouchMoves({.Fire = true}));
    EXPECT_EQ(s.Status().MovesHeld, (Keys{.Left = true, .Up = true, .Fire = true}));
    Release(s, "A");
    EXPECT_TRUE(s.Status().MovesHeld.Left) << "Left is still held";
    ASSERT_TRUE(Step(s));
    EXPECT_EQ(s.Status().LastMoves, (Keys{.Left = true, .Up = true, .Fire = true}));
    s.Post(input::MenuOpened());
    EXPECT_EQ(s.Status().MovesHeld, (Keys{.Up = true})) << "keys and touch let go; the pad is read anew";
}

TEST_F(SessionFixture, MenuEntries) {
    Session& s = Open();
    s.game().Scene = kSceneTurk;
    Choose(s, MenuAction::Restart);
    EXPECT_EQ(s.game().Scene, kSceneTitle);
    Choose(s, MenuAction::Pause);
    EXPECT_TRUE(s.Status().PausedBy(kPausedByPlayer));
    Choose(s, MenuAction::Pause);
    EXPECT_TRUE(s.Status().Running);
    EXPECT_FALSE(s.Status().QuitRequested);
    Choose(s, MenuAction::Quit);
    EXPECT_TRUE(s.Status().QuitRequested);
}

TEST_F(SessionFixture, AboutDrawsTheFirstCreditWithTheGamesGeneratorAndTakesCheats) {
    Session& s = Open();
    // A copy of the generator taken before About opens. Drawing once from the copy must give the
    // same credit and leave the same state; a second draw by the session, or one from another
    // generator, would show in the state.
    Rng expected = s.game().Random;
    const AboutOpening opening = *s.Post(input::Chosen(MenuAction::About)).About;
    EXPECT_EQ(opening.FirstCredit, RandomBelow(expected, kCreditsShown));
    EXPECT_EQ(s.game().Random.State, expected.State) << "one draw, from the game's own generator";
    EXPECT_FALSE(opening.Credits[0].RealName.empty());
    // Address and value go in as typed text. A poke that works closes the dialogue and changes the
    // game; one whose value is no integer keeps it open and returns the message.
    EXPECT_TRUE(s.Post(input::Poke("6813", "9")).Poke.Closes);
    EXPECT_EQ(s.game().CheatMode, kCheatUnlimitedLives);
    const PokeResult bad = s.Post(input::Poke("&HB27A", "X")).Poke;
    EXPECT_FALSE(bad.Closes);
    EXPECT_EQ(bad.Error, "'X' is not a valid integer value");
}

TEST_F(SessionFixture, SoundIsMixedPerFrameOnlyWhenAskedAndSilentWhileOff) {
    EXPECT_TRUE(Open().FrameSound().empty());
    setup.MixSound = true;
    Session& s = Open();
    ASSERT_TRUE(Step(s));  // the title: its tune starts
    ASSERT_EQ(s.FrameSound().size(), static_cast<size_t>(kSamplesPerFrame));
    auto loud = [&] {
        int peak = 0;
        // Widened to int before abs, so that even -32768 gives its true size, 32768.
        for (int16_t v : s.FrameSound()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    };
    for (int i = 0; i < 5; ++i) Step(s);
    EXPECT_GT(loud(), 0);
    Press(s, "M");
    // The key changes what is mixed from the next frame on, so a Step comes before the sound is
    // read again.
    Step(s);
    EXPECT_EQ(loud(), 0);
    Press(s, "M");
    Step(s);
    EXPECT_GT(loud(), 0) << "the tune went on underneath";
}

TEST_F(SessionFixture, ThePausedSignIsDrawnOverACopyNeverIntoTheGame) {
    Session& s = Open();
    Step(s);
    // Copied before the pause, so a sign painted into the game's own screen would show as a
    // difference.
    const std::vector<Colour> screen = s.game().Screen.Pixels;
    // Addresses are compared, not pixels: while the game runs no copy is made.
    EXPECT_EQ(&s.Picture(), &s.game().Screen) << "running: the game's screen itself";
    Choose(s, MenuAction::Pause);
    const Bitmap& picture = s.Picture();
    EXPECT_NE(&picture, &s.game().Screen);
    EXPECT_EQ(s.game().Screen.Pixels, screen);
    int changed = 0, white = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inBand = y >= 100 && y < 130;
            if (!inBand) {
                EXPECT_EQ(picture.At(x, y), s.game().Screen.At(x, y)) << x << "," << y;
            }
            changed += picture.At(x, y) != s.game().Screen.At(x, y);
            white += inBand && picture.At(x, y) == Rgb(255, 255, 255);
        }
    EXPECT_GT(changed, 1000) << "a band across the middle";
    EXPECT_GT(white, 60) << "the letters";
}

TEST(FramePacer, OneTimelineNoBurstAfterAStallNoDrift) {
    constexpr int64_t ms = kNsPerMs;
    // Frame start times (ms) and the wait after each start until the next is due.
    const struct {
        const char* name;
        std::vector<int64_t> starts;
        std::vector<int64_t> periodsSeen;  // -1: the first frame
        // The due times follow from 33 ms steps on the timeline. A start at 34 is due again at 66,
        // not 67. After a start at 50 the slot at 66 is too near, so it becomes 50 + 30 + 1 = 81,
        // the 1 covering a timer that fires early. A start at 200 is too late for the old timeline
        // and gives 200 + 33 = 233.
        int64_t dueAfterLast;
    } cases[] = {
        {"on time", {0, 33, 66, 99}, {-1, 33, 33, 33}, 132},
        {"a little late: the timeline holds", {0, 34, 66}, {-1, 34, 32}, 99},
        {"late, but never closer than 30 ms, even firing early", {0, 50}, {-1, 50}, 81},
        {"a stall starts a new timeline", {0, 200}, {-1, 200}, 233},
        {"a timer firing up to 1 ms early still counts", {0, 32}, {-1, 32}, 66},
    };
    for (const auto& c : cases) {
        FramePacer p;
        EXPECT_TRUE(p.IsDue(0)) << c.name;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_TRUE(p.IsDue(c.starts[i] * ms)) << c.name << " frame " << i;
            const int64_t period = p.FrameStarted(c.starts[i] * ms);
            // The -1 for a first frame is a marker, not a time, so it is not scaled to
            // nanoseconds.
            EXPECT_EQ(period, c.periodsSeen[i] < 0 ? -1 : c.periodsSeen[i] * ms) << c.name << " frame " << i;
        }
        EXPECT_EQ(p.DueNs, c.dueAfterLast * ms) << c.name;
        EXPECT_FALSE(p.IsDue(p.DueNs - 2 * ms)) << c.name;
        EXPECT_EQ(p.WaitNs(p.DueNs - 5 * ms), 5 * ms) << c.name;
    }
    // A thousand frames each started 0.3 ms late take exactly a thousand periods.
    FramePacer p;
    int64_t now = 0;
    for (int i = 0; i < 1000; ++i) {
        p.FrameStarted(now);
        // Starts fall at 0, 33.3, 66.3 ms and so on. If the due time were taken from the actual
        // start, the 0.3 ms would pile up to nearly 300 ms over the run.
        now = p.DueNs + 300'000;
    }
    EXPECT_EQ(p.DueNs, 1000 * 33 * ms);
    // After a stop the next frame is due at once and measures no period.
    p.Stop();
    EXPECT_TRUE(p.IsDue(now));
    EXPECT_EQ(p.FrameStarted(now), -1);
}

}  // namespace
