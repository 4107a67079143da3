// The session every front end drives the game through: pause reasons
// combining and releasing, keys by name through the bindings table, the
// menu's entries and About, the pacing of frames, the frame's sound and the
// picture with the session's marks.
#include <gtest/gtest.h>

#include "base/sheet_layout.h"
#include "host/session.h"
#include "state/hiscore.h"

namespace {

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
    MemoryScoreStore best;
    SessionSetup setup;
    std::unique_ptr<Session> session;
};

TEST_F(SessionFixture, PauseReasonsCombineAndEachIsLiftedOnItsOwn) {
    // Each row: the steps in order, then whether the game runs and shows the sign.
    enum Step { PlayerP, FocusLost, FocusBack, MenuOpen, MenuClose, AboutOpen, AboutClose };
    const struct {
        const char* name;
        std::vector<Step> steps;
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
        for (Step step : c.steps) {
            switch (step) {
                case PlayerP: s.KeyDown("P"); break;
                case FocusLost: s.FocusChanged(false); break;
                case FocusBack: s.FocusChanged(true); break;
                case MenuOpen: s.MenuOpened(); break;
                case MenuClose: s.MenuClosed(); break;
                case AboutOpen: s.OpenAbout(); break;
                case AboutClose: s.CloseAbout(); break;
            }
        }
        EXPECT_EQ(s.Running(), c.running) << c.name;
        EXPECT_EQ(s.ShowsPausedSign(), c.sign) << c.name;
        const int64_t before = s.FramesStepped();
        EXPECT_EQ(s.StepFrame(), c.running) << c.name;
        EXPECT_EQ(s.FramesStepped() - before, c.running ? 1 : 0) << c.name;
    }
}

TEST_F(SessionFixture, FocusLossPausesOnlyWhenTheSettingsSaySo) {
    MemorySettingsBackend* file = new MemorySettingsBackend;
    file->Text = "[play]\npauseOnFocusLoss=false\n";
    SettingsStore store(std::unique_ptr<SettingsBackend>(file), nullptr);
    setup.Settings = &store;
    Session& s = Open();
    s.KeyDown("Right");
    s.FocusChanged(false);
    EXPECT_TRUE(s.Running());
    EXPECT_FALSE(s.MovesHeld().Right) << "keys are let go all the same";
}

TEST_F(SessionFixture, EveryDefaultKeyDoesWhatItsActionSays) {
    const struct {
        const char* key;
        bool alt;
        Keys moves;
        FrontEndRequest request;
        bool paused, soundOn;
    } cases[] = {
        {"Left", false, {.Left = true}, FrontEndRequest::None, false, true},
        {"A", false, {.Left = true}, FrontEndRequest::None, false, true},
        {"Right", false, {.Right = true}, FrontEndRequest::None, false, true},
        {"D", false, {.Right = true}, FrontEndRequest::None, false, true},
        {"Up", false, {.Up = true}, FrontEndRequest::None, false, true},
        {"W", false, {.Up = true}, FrontEndRequest::None, false, true},
        {"Down", false, {.Down = true}, FrontEndRequest::None, false, true},
        {"S", false, {.Down = true}, FrontEndRequest::None, false, true},
        {"Space", false, {.Fire = true}, FrontEndRequest::None, false, true},
        {"Ctrl", false, {.Fire = true}, FrontEndRequest::None, false, true},
        {"Z", false, {.Fire = true}, FrontEndRequest::None, false, true},
        {"P", false, {}, FrontEndRequest::None, true, true},
        {"M", false, {}, FrontEndRequest::None, false, false},
        {"Esc", false, {}, FrontEndRequest::OpenMenu, false, true},
        {"+", false, {}, FrontEndRequest::ZoomIn, false, true},
        {"=", false, {}, FrontEndRequest::ZoomIn, false, true},
        {"-", false, {}, FrontEndRequest::ZoomOut, false, true},
        {"F11", false, {}, FrontEndRequest::FullScreen, false, true},
        {"Return", true, {}, FrontEndRequest::FullScreen, false, true},
        {"Return", false, {}, FrontEndRequest::None, false, true},
        {"Q", false, {}, FrontEndRequest::None, false, true},
    };
    for (const auto& c : cases) {
        Session& s = Open();
        const std::string what = std::string(c.key) + (c.alt ? " with Alt" : "");
        EXPECT_EQ(s.KeyDown(c.key, c.alt), c.request) << what;
        EXPECT_EQ(s.MovesHeld(), c.moves) << what;
        EXPECT_EQ(!s.Running(), c.paused) << what;
        EXPECT_EQ(s.SoundOn(), c.soundOn) << what;
        s.KeyUp(c.key);
        EXPECT_FALSE(s.MovesHeld().Any()) << what << " let go";
    }
}

TEST_F(SessionFixture, KeysPadsAndTouchAreMergedAndLetGoTogether) {
    Session& s = Open();
    s.KeyDown("A");
    s.KeyDown("Left");
    s.SetPadMoves({.Up = true});
    s.SetTouchMoves({.Fire = true});
    EXPECT_EQ(s.MovesHeld(), (Keys{.Left = true, .Up = true, .Fire = true}));
    s.KeyUp("A");
    EXPECT_TRUE(s.MovesHeld().Left) << "Left is still held";
    ASSERT_TRUE(s.StepFrame());
    EXPECT_EQ(s.LastMoves(), (Keys{.Left = true, .Up = true, .Fire = true}));
    s.MenuOpened();
    EXPECT_EQ(s.MovesHeld(), (Keys{.Up = true})) << "keys and touch let go; the pad is read anew";
}

TEST_F(SessionFixture, MenuEntries) {
    Session& s = Open();
    s.game().Scene = kSceneTurk;
    s.Choose(MenuAction::Restart);
    EXPECT_EQ(s.game().Scene, kSceneTitle);
    s.Choose(MenuAction::Pause);
    EXPECT_TRUE(s.PausedBy(kPausedByPlayer));
    s.Choose(MenuAction::Pause);
    EXPECT_TRUE(s.Running());
    EXPECT_FALSE(s.QuitRequested());
    s.Choose(MenuAction::Quit);
    EXPECT_TRUE(s.QuitRequested());
}

TEST_F(SessionFixture, AboutDrawsTheFirstCreditWithTheGamesGeneratorAndTakesCheats) {
    Session& s = Open();
    Rng expected = s.game().Random;
    const AboutOpening opening = s.OpenAbout();
    EXPECT_EQ(opening.FirstCredit, RandomBelow(expected, kCreditsShown));
    EXPECT_EQ(s.game().Random.State, expected.State) << "one draw, from the game's own generator";
    EXPECT_FALSE(opening.Credits[0].RealName.empty());
    EXPECT_TRUE(s.ApplyCheat("6813", "9").Closes);
    EXPECT_EQ(s.game().CheatMode, kCheatUnlimitedLives);
    const PokeResult bad = s.ApplyCheat("&HB27A", "X");
    EXPECT_FALSE(bad.Closes);
    EXPECT_EQ(bad.Error, "'X' is not a valid integer value");
}

TEST_F(SessionFixture, SoundIsMixedPerFrameOnlyWhenAskedAndSilentWhileOff) {
    EXPECT_TRUE(Open().FrameSound().empty());
    setup.MixSound = true;
    Session& s = Open();
    ASSERT_TRUE(s.StepFrame());  // the title: its tune starts
    ASSERT_EQ(s.FrameSound().size(), static_cast<size_t>(kSamplesPerFrame));
    auto loud = [&] {
        int peak = 0;
        for (int16_t v : s.FrameSound()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    };
    for (int i = 0; i < 5; ++i) s.StepFrame();
    EXPECT_GT(loud(), 0);
    s.KeyDown("M");
    s.StepFrame();
    EXPECT_EQ(loud(), 0);
    s.KeyDown("M");
    s.StepFrame();
    EXPECT_GT(loud(), 0) << "the tune went on underneath";
}

TEST_F(SessionFixture, ThePausedSignIsDrawnOverACopyNeverIntoTheGame) {
    Session& s = Open();
    s.StepFrame();
    const std::vector<Colour> screen = s.game().Screen.Pixels;
    EXPECT_EQ(&s.Picture(), &s.game().Screen) << "running: the game's screen itself";
    s.TogglePause();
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
        now = p.DueNs + 300'000;
    }
    EXPECT_EQ(p.DueNs, 1000 * 33 * ms);
    // After a stop the next frame is due at once and measures no period.
    p.Stop();
    EXPECT_TRUE(p.IsDue(now));
    EXPECT_EQ(p.FrameStarted(now), -1);
}

}  // namespace
