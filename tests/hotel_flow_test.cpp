// The frame of a game: title, start, "READY!", capture (the lives counter is
// tested before it is lowered), four lives, game over and the best score.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/frame.h"
#include "hotel_fixture.h"
#include "hotel/hotel.h"
#include "state/helpers.h"
#include "state/hiscore.h"

namespace {

using namespace hotel_fixture;

// The seed is fixed, so the shuffled set-up repeats from run to run. No frame has run when this
// returns: the first StepFrame is the title's set-up frame, and values a test puts in before it
// are what that frame sees.
std::unique_ptr<Game> NewGame(const std::string& hiscoreDir = "") {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 7, hiscoreDir);
    RestartGame(*g);
    return g;
}

// Fire on the title's second frame starts a game; returns in scene 602.
void StartGame(Game& g) {
    // The frame without keys comes first because the set-up frame drops a press; fire is read on
    // the frame after it.
    StepFrame(g, kNone);
    StepFrame(g, kFire);
}

// Puts enemy `slot` on top of the hero, so the next corridor frame catches him.
void EnemyOnHero(Game& g, int slot) {
    // The slot is an index into Sprites, where 1 is the hero and 2 to 5 are the enemies. Call it
    // in the corridor scene, just before the frame that should catch him.
    g.Sprites[static_cast<size_t>(slot)].X = g.Sprites[1].X;
    g.Sprites[static_cast<size_t>(slot)].Y = g.Sprites[1].Y;
}

// A fresh temporary directory of its own for the best-score file, so test
// runs side by side never share one.
std::string TempDir(const std::string& name) {
    // mkdtemp overwrites the six X in place, so the string must be writable and must end in them
    // before the call.
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("dorb-hotel-" + name + "-XXXXXX")).string();
    // A failure comes back as an empty string, which callers assert against before use. On success
    // the directory exists and the caller has to remove it.
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

}  // namespace

TEST(Title, SetUpFrameShufflesAndPlacesBannerAndBestScore) {
    auto g = NewGame();
    // A wrong count on purpose, so that the 24 below can come from nothing but the set-up frame.
    g->DoorsLeft = 3;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneTitle);
    EXPECT_EQ(g->DoorsLeft, 24);
    EXPECT_EQ(g->LogoSlide, 23);
    // The slide's next step: the first frame moved the logo by 23, the second adds 22.
    EXPECT_EQ(g->VelX, 22);
    EXPECT_EQ(g->ScrollPos, 1);
    const Sprite& banner = g->Sprites[1];
    EXPECT_EQ(banner.Text, "! PUSH FIRE TO START !");
    EXPECT_EQ(banner.X, 30);
    EXPECT_EQ(banner.Y, 160);
    EXPECT_FALSE(banner.InWorld);
    EXPECT_EQ(banner.Visible, 1);
}

TEST(Title, BannerNamesTheCheatMode) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "! PUSH FIRE TO START !"}, {1, "! CRACKED BY VELDRIN !"},
        {2, "! UNLIMITED LIVES ON !"}, {3, "! DORB SPECTRUM USER !"},
        {4, "! DORB MUSEUM OPENED !"}, {5, "! EVER THE SAME ROOM !"},
    };
    for (const auto& [mode, text] : cases) {
        auto g = NewGame();
        // Set before the first frame, because that frame writes the banner.
        g->CheatMode = mode;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Sprites[1].Text, text) << "mode " << mode;
        // Equal lengths let the banner keep one fixed X whatever the mode.
        EXPECT_EQ(g->Sprites[1].Text.size(), 22u);
    }
}

TEST(Title, BestScoreTextIsCentred) {
    struct Case {
        int32_t hiScore;
        std::string text;
        int32_t x;
    };
    // X is 145 less 5 for each character. "HI\xB0SCORE 0" has 10 characters, as the escape is a
    // single byte, which gives 95; five digits make 14 characters and give 75.
    const std::vector<Case> cases = {
        {0, "HI\xB0SCORE 0", 95},
        {7, "HI\xB0SCORE 7", 95},
        {42, "HI\xB0SCORE 42", 90},
        {12345, "HI\xB0SCORE 12345", 75},
    };
    for (const Case& c : cases) {
        auto g = NewGame();
        g->HiScore = c.hiScore;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Sprites[2].Text, c.text);
        EXPECT_EQ(g->Sprites[2].X, c.x) << c.hiScore;
        EXPECT_EQ(g->Sprites[2].Y, 200);
        EXPECT_EQ(g->Sprites[2].Visible, 1);
    }
}

TEST(Title, LogoSlidesInToItsFullWidthAndBannerBlinks) {
    auto g = NewGame();
    int32_t expected = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        StepFrame(*g, kNone);
        // The steps shrink from 23 on frame 1 to 1 on frame 23, then the logo rests: 23 * 24 / 2 =
        // 276.
        if (frame <= 23) expected += 24 - frame;
        EXPECT_EQ(g->LogoSlide, expected) << frame;
        // Shown on frames 1-4, hidden on 5-9, shown on 10-14, ...
        const bool shown = (frame / 5) % 2 == 0;
        EXPECT_EQ(g->Sprites[1].Visible, shown ? 1 : 0) << frame;
        EXPECT_EQ(g->ScrollPos, frame % 290);
    }
    EXPECT_EQ(g->LogoSlide, 276);
}

TEST(Title, FireOnTheFirstFrameIsDroppedAndHeldFireStartsOnTheSecond) {
    auto g = NewGame();
    StepFrame(*g, kFire);
    EXPECT_EQ(g->Scene, kSceneTitle);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneTitle) << "the first frame's press must be lost";

    // Fire held through both frames starts the game, so the second frame looks at whether the key
    // is down and needs no new press.
    auto held = NewGame();
    StepFrame(*held, kFire);
    StepFrame(*held, kFire);
    EXPECT_EQ(held->Scene, kSceneReady);
}

TEST(Start, FireLeadsThroughReadyIntoTheCorridor) {
    auto g = NewGame();
    StartGame(*g);
    ASSERT_EQ(g->Scene, kSceneReady);
    EXPECT_EQ(g->Lives, 3);
    EXPECT_EQ(g->Score, 0);
    EXPECT_EQ(g->Sprites[6].Text, "[]#3");
    EXPECT_EQ(g->Sprites[7].Text, "()#0");
    EXPECT_TRUE(g->Sprites[1].Text.empty()) << "the banner must be gone";
    // Slot 1 held the banner on the title and is the hero from here on, hence the check that its
    // text was cleared.
    const Sprite& hero = g->Sprites[1];
    EXPECT_EQ(hero.X, 300);
    EXPECT_EQ(hero.Y, 148);
    EXPECT_EQ(hero.Visible, 1);
    EXPECT_TRUE(hero.InWorld);
    // The walking picture changes every 7 pixels: 300 / 7 is 42, which is even, so picture 0.
    EXPECT_EQ(hero.Col, (300 / 7) % 2);
    // Enemies on their floors, one step along: odd ones left, even ones right.
    for (int i = 1; i <= 4; ++i) {
        const Sprite& e = g->Sprites[static_cast<size_t>(1 + i)];
        const bool odd = i % 2 == 1;
        // The same floor line as in PutHero, with enemy i on floor i - 1: enemy 3, in slot 4,
        // stands at 249 on floor 2.
        EXPECT_EQ(e.Y, 101 * i - 54);
        EXPECT_EQ(e.Row, i);
        // Visible also carries the direction, 1 for left and 2 for right. The pictures follow it:
        // 0 and 1 face left, 2 and 3 right, so X 402 gives 57 % 2 + 2 = 3.
        EXPECT_EQ(e.Visible, odd ? 1 : 2);
        EXPECT_EQ(e.X, odd ? 398 : 402);
        EXPECT_EQ(e.Col, (e.X / 7) % 2 + (odd ? 0 : 2));
    }
    EXPECT_EQ(g->ViewX, 175);
    EXPECT_EQ(g->ViewY, 38);

    // "READY!" for 3 frames, hidden for 2, and nothing moves for 74 frames.
    for (int tick = 1; tick <= 74; ++tick) {
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Sprites[2].X, 398);
        // Ticks 1 and 2 show the text, 3 and 4 hide it, 5 to 7 show it. The last tick fits as
        // well: 74 % 5 is 4, and by then the text has gone.
        EXPECT_EQ(g->Sprites[11].Visible, tick % 5 < 3 ? 1 : 0) << tick;
        if (tick < 74) {
            EXPECT_EQ(g->Scene, kSceneReady);
            EXPECT_EQ(g->Sprites[11].Text, "READY!");
            if (tick % 5 < 3) {
                EXPECT_EQ(g->Sprites[11].X, 120);
                EXPECT_EQ(g->Sprites[11].Y, 95);
            }
        }
    }
    EXPECT_EQ(g->Scene, kSceneCorridor);
    EXPECT_TRUE(g->Sprites[11].Text.empty());
    StepFrame(*g, kNone);
    // The corridor runs from the next frame on and turns everyone to the hero.
    for (int slot = 2; slot <= 5; ++slot) {
        EXPECT_EQ(g->Sprites[static_cast<size_t>(slot)].Visible, 1);
        // The hero at 300 is to the left of everyone, so all step 2 pixels left: slot 2 from 398
        // to 396, slot 3 from 402 to 400.
        EXPECT_EQ(g->Sprites[static_cast<size_t>(slot)].X, slot % 2 == 0 ? 396 : 400);
    }
}

TEST(Capture, FourLivesThenGameOverThenTitle) {
    auto g = NewGame();
    StartGame(*g);
    const std::vector<int32_t> counterAfter = {2, 1, 0};
    for (size_t life = 0; life < 4; ++life) {
        while (g->Scene != kSceneCorridor) StepFrame(*g, kNone);
        EnemyOnHero(*g, 3);
        // Taken before the catching frame, which must leave his height alone: ten further frames
        // at 20 pixels make exactly 200.
        const int32_t y0 = g->Sprites[1].Y;
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneCaught);
        for (int t = 1; t <= 10; ++t) StepFrame(*g, kNone);
        EXPECT_EQ(g->Sprites[1].Y, y0 - 200) << "flung up 20 pixels a frame";
        const int frames = FramesUntilSceneChanges(*g, kNone);
        // Ten frames of the capture have already run above, so 20 remain of the 30.
        EXPECT_EQ(frames, 20) << "the capture lasts 30 frames";
        if (life < 3) {
            EXPECT_EQ(g->Scene, kSceneReady);
            EXPECT_EQ(g->Lives, counterAfter[life]);
            EXPECT_EQ(g->Sprites[1].X, 300);
            EXPECT_EQ(g->Sprites[1].Y, 148);
        } else {
            EXPECT_EQ(g->Scene, kSceneGameOver);
            EXPECT_EQ(g->Lives, 0);
        }
    }
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Sprites[11].Text, "GAME OVER!");
    EXPECT_EQ(g->Sprites[11].X, 100);
    EXPECT_EQ(g->Sprites[11].Y, 95);
    EXPECT_EQ(g->ViewX, 291);
    EXPECT_EQ(g->ViewY, 405);
    EXPECT_EQ(g->Sprites[6].Visible, 1) << "counters stay during game over";
    // One frame of the scene was run above to set up its text, so 199 remain.
    EXPECT_EQ(FramesUntilSceneChanges(*g, kNone), 199) << "game over lasts 200 frames";
    EXPECT_EQ(g->Scene, kSceneTitle);
    EXPECT_EQ(g->Sprites[6].Visible, 0);
    EXPECT_EQ(g->Sprites[7].Visible, 0);
}

TEST(Capture, UnlimitedLivesCheatKeepsTheCounter) {
    auto g = NewGame();
    StartGame(*g);
    g->CheatMode = 2;
    // Six captures are more than the four that end a normal game.
    for (int life = 0; life < 6; ++life) {
        while (g->Scene != kSceneCorridor) StepFrame(*g, kNone);
        EnemyOnHero(*g, 4);
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneCaught);
        FramesUntilSceneChanges(*g, kNone);
        EXPECT_EQ(g->Scene, kSceneReady);
        EXPECT_EQ(g->Lives, 3);
    }
}

TEST(GameOver, BestScoreIsSavedOnlyWhenBeatenWithoutCheats) {
    struct Case {
        int32_t cheat;
        int32_t score;
        int32_t before;
        int32_t after;       // HiScore after the game-over frame
        int32_t onDisk;      // what the file holds afterwards (0: none)
    };
    const std::vector<Case> cases = {
        {0, 5, 3, 5, 5},  // beaten: saved
        {0, 3, 3, 3, 0},  // equal: not a new best, nothing written
        {0, 2, 3, 3, 0},  // lower
        {1, 9, 3, 3, 0},  {2, 9, 3, 3, 0}, {3, 9, 3, 3, 0},
        {4, 9, 3, 3, 0},  {5, 9, 3, 3, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = TempDir(std::to_string(n++));
        ASSERT_FALSE(dir.empty());
        auto g = NewGame(dir);
        // Set in memory alone; the directory is still empty. That is why a score that is not saved
        // leaves 3 here but 0 on disk.
        g->HiScore = c.before;
        g->CheatMode = c.cheat;
        SetScore(*g, c.score);
        // Goes straight to game over without playing. The comparison and the saving happen in the
        // scene's first frame, so one step is enough.
        SetScene(*g, kSceneGameOver, 0);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->HiScore, c.after) << "cheat " << c.cheat << " score " << c.score;
        EXPECT_EQ(ReadHiScoreFile(dir), c.onDisk) << "cheat " << c.cheat << " score " << c.score;
        std::filesystem::remove_all(dir);
    }
}

TEST(GameOver, NewBestScoreShowsOnTheNextTitle) {
    const std::string dir = TempDir("title");
    ASSERT_FALSE(dir.empty());
    auto g = NewGame(dir);
    SetScore(*g, 12);
    SetScene(*g, kSceneGameOver, 0);
    FramesUntilSceneChanges(*g, kNone);
    ASSERT_EQ(g->Scene, kSceneTitle);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Sprites[2].Text, "HI\xB0SCORE 12");
    // A later run reads it back.
    auto next = NewGame(dir);
    // No frame has run in this second game, so the score was read while it was being set up.
    EXPECT_EQ(next->HiScore, 12);
    std::filesystem::remove_all(dir);
}

TEST(Capture, TheCounterIsTestedBeforeItIsLowered) {
    struct Case {
        int32_t lives;
        int32_t cheat;
        int32_t nextScene;
        int32_t livesAfter;
    };
    const std::vector<Case> cases = {
        {3, 0, kSceneReady, 2},
        {1, 0, kSceneReady, 0},
        {0, 0, kSceneGameOver, 0},
        {1, 2, kSceneReady, 1},
        // The cheat entered with the counter already at 0 saves nothing.
        {0, 2, kSceneGameOver, 0},
    };
    for (const Case& c : cases) {
        // InCorridor has sent the enemies far below, so the one brought back here is the one that
        // can catch him.
        auto g = InCorridor(23);
        PutHero(*g, 200, 2);
        SetLives(*g, c.lives);
        g->CheatMode = c.cheat;
        // The enemy of floor 2 walks into the hero on the next step.
        Slot(*g, 4).X = 198;
        // The hero's own height, 101 * 2 + 47. Facing right, the enemy steps 2 pixels from 198 to
        // 200 and meets him.
        Slot(*g, 4).Y = 249;
        Slot(*g, 4).Visible = 2;
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneCaught) << "lives " << c.lives << " cheat " << c.cheat;
        int frames = 0;
        // The limit of 100 keeps a capture that never ends from hanging the test; the count of 30
        // below then fails instead.
        while (g->Scene == kSceneCaught && frames < 100) {
            StepFrame(*g, kNone);
            ++frames;
        }
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(g->Scene, c.nextScene) << "lives " << c.lives << " cheat " << c.cheat;
        EXPECT_EQ(g->Lives, c.livesAfter) << "lives " << c.lives << " cheat " << c.cheat;
        // The counter on screen has to follow the number, including where the cheat left it
        // unchanged.
        EXPECT_EQ(Slot(*g, 6).Text, "[]#" + std::to_string(c.livesAfter));
    }
}
