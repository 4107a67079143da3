// One frame of the game: the order of its steps, the scene table, unknown
// scene codes, and what start-up and Restart do to the game.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>


#include "assets/sheets.h"
#include "base/sheet_layout.h"
#include "game/frame.h"
#include "state/helpers.h"
#include "state/hiscore.h"

namespace {

// What the watching steps saw, in order.
std::vector<std::string> g_log;

std::string KeysSeen(const Game& g) {
    std::string s;
    s += g.KeyLeft ? 'L' : '.';
    s += g.KeyRight ? 'R' : '.';
    s += g.KeyUp ? 'U' : '.';
    s += g.KeyDown ? 'D' : '.';
    s += g.KeyFire ? 'F' : '.';
    return s;
}

constexpr int32_t kWatchA = 7000;  // its input step moves on to kWatchB
constexpr int32_t kWatchB = 7001;  // its update step moves on to the title

void InputA(Game& g) {
    g_log.push_back("input A " + KeysSeen(g));
    g.VelX = 5;  // what an input step leaves for the update step
    SetScene(g, kWatchB, 0);
}
void UpdateA(Game&) { g_log.push_back("update A"); }
void InputB(Game&) { g_log.push_back("input B"); }
void UpdateB(Game& g) {
    g_log.push_back("update B " + KeysSeen(g) + " tick " + std::to_string(g.SceneTick) + " velX " +
                    std::to_string(g.VelX));
    ++g.SceneTick;
    SetScene(g, kSceneTitle, 0);
    g.LogoSlide = 276;
}
void InputTitle(Game& g) { g_log.push_back("input title " + KeysSeen(g)); }

SceneStepPair WatchingTable(int32_t code) {
    switch (code) {
        case kWatchA: return {InputA, UpdateA};
        case kWatchB: return {InputB, UpdateB};
        case kSceneTitle: return {InputTitle, nullptr};
        default: return {};
    }
}

std::unique_ptr<Game> NewGame() {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 3);
    RestartGame(*g);
    return g;
}

// The screen as the background alone would give it.
Bitmap BackgroundOnly(const Game& g) {
    Bitmap b(kScreenWidth, kScreenHeight);
    CopyBlock(*g.BackSheet, g.ViewX, g.ViewY, kScreenWidth, kScreenHeight, b, 0, 0);
    return b;
}

}  // namespace

TEST(StepFrame, KeysInputClearUpdateWithTheSceneReadAgainThenDraw) {
    auto g = NewGame();
    // Sheets on which the title's overlay is easy to see: a plain background
    // and an all-red logo.
    const Bitmap plain(backsheet::kWidth, backsheet::kHeight, Rgb(0, 0, 90));
    Bitmap redLogo = *g->SpriteSheet;
    for (int y = 269; y < 444; ++y)
        for (int x = 703; x < 993; ++x) redLogo.At(x, y) = Rgb(250, 0, 0);
    g->BackSheet = &plain;
    g->SpriteSheet = &redLogo;
    g->ViewX = 0;
    g->ViewY = 0;
    SetScene(*g, kWatchA, 9);
    g_log.clear();
    StepFrameWith(*g, Keys{true, false, true, false, true}, WatchingTable);
    EXPECT_EQ(g_log, (std::vector<std::string>{"input A L.U.F", "update B ..... tick 0 velX 5"}));
    EXPECT_EQ(KeysSeen(*g), ".....");
    EXPECT_EQ(g->Scene, kSceneTitle);
    // Drawn after the update: the title's logo, chosen by the scene the update set.
    EXPECT_EQ(g->Screen.At(100, 30), Rgb(250, 0, 0));
    // The new scene's input step runs from the next frame on, with that frame's keys.
    g_log.clear();
    StepFrameWith(*g, Keys{false, true, false, true, false}, WatchingTable);
    EXPECT_EQ(g_log, (std::vector<std::string>{"input title .R.D."}));
}

TEST(StepFrame, EachKeyReachesTheInputStepOnItsOwn) {
    auto g = NewGame();
    const Keys one[] = {{true, false, false, false, false}, {false, true, false, false, false},
                        {false, false, true, false, false}, {false, false, false, true, false},
                        {false, false, false, false, true}};
    const char* seen[] = {"L....", ".R...", "..U..", "...D.", "....F"};
    for (int i = 0; i < 5; ++i) {
        SetScene(*g, kSceneTitle, 0);
        g_log.clear();
        StepFrameWith(*g, one[i], WatchingTable);
        EXPECT_EQ(g_log, (std::vector<std::string>{std::string("input title ") + seen[i]}));
    }
}

TEST(SceneTable, EveryGameSceneHasItsStepsAndInputOnlyWhereKeysAreRead) {
    const int32_t withInput[] = {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 101, 600, 603};
    const int32_t updateOnly[] = {1, 2, 3, 100, 102, 103, 104, 105, 500, 501, 502, 503, 601, 602};
    for (int32_t code : withInput) {
        EXPECT_TRUE(IsKnownScene(code)) << code;
        EXPECT_NE(GameSceneSteps(code).Input, nullptr) << code;
        EXPECT_NE(GameSceneSteps(code).Update, nullptr) << code;
    }
    for (int32_t code : updateOnly) {
        EXPECT_TRUE(IsKnownScene(code)) << code;
        EXPECT_EQ(GameSceneSteps(code).Input, nullptr) << code;
        EXPECT_NE(GameSceneSteps(code).Update, nullptr) << code;
    }
    // The two lift rides share one step with opposite directions, so they
    // are two different functions here; the two side rooms share one.
    EXPECT_NE(GameSceneSteps(502).Update, GameSceneSteps(503).Update);
    EXPECT_EQ(GameSceneSteps(103).Update, GameSceneSteps(104).Update);
    // Every subgame reads the keys its own way and runs the shared update.
    for (int32_t a = 4; a <= 17; ++a) {
        EXPECT_EQ(GameSceneSteps(a).Update, GameSceneSteps(4).Update);
        for (int32_t b = a + 1; b <= 17; ++b) EXPECT_NE(GameSceneSteps(a).Input, GameSceneSteps(b).Input);
    }
}

TEST(StepFrame, UnknownSceneCodesRunNothingAndStillDraw) {
    const int32_t codes[] = {-1, 18, 99, 106, 499, 504, 599, 604, 1000, INT_MAX, INT_MIN};
    for (int32_t code : codes) {
        EXPECT_FALSE(IsKnownScene(code)) << code;
        auto g = NewGame();
        SetScene(*g, code, 41);
        g->Sprites[12].Text = "ABC";
        PlaceSprite(*g, 12, {100, 100, {0, 0}});
        const auto before = g->Sprites;
        g->Screen = Bitmap(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
        StepFrame(*g, Keys{true, true, true, true, true});
        EXPECT_EQ(g->Scene, code);
        EXPECT_EQ(g->SceneTick, 41) << code;
        EXPECT_EQ(KeysSeen(*g), ".....");
        for (int i = 0; i < kSpriteSlots; ++i) {
            const Sprite& a = before[static_cast<size_t>(i)];
            const Sprite& b = g->Sprites[static_cast<size_t>(i)];
            EXPECT_TRUE(a.Visible == b.Visible && a.X == b.X && a.Y == b.Y && a.Text == b.Text) << code << " slot " << i;
        }
        // The frame is drawn: the view, no overlay, and the text.
        Bitmap back = BackgroundOnly(*g);
        EXPECT_EQ(0, std::memcmp(g->Screen.Pixels.data(), back.Pixels.data(), 4 * 290 * 90)) << code;
        EXPECT_NE(g->Screen.At(105, 110), Rgb(1, 2, 3)) << code;
    }
}

TEST(CreateGame, ReadsTheBestScoreResetsTheRunAndPreparesTheSheets) {
    MemoryScoreStore store(120);
    auto g = std::make_unique<Game>();
    g->CheatMode = 4;
    g->MuseumPage = 9;
    g->HiScore = 5;
    CreateGame(*g, 11, &store);
    EXPECT_EQ(g->HiScore, 120);
    EXPECT_EQ(g->CheatMode, 0);
    EXPECT_EQ(g->MuseumPage, 0);
    EXPECT_EQ(g->HiScoreStore, &store);
    EXPECT_EQ(store.Saves, 0) << "start-up only reads";

    const PaintedSheets& painted = GetPaintedSheets();
    EXPECT_EQ(g->BackSheet->Pixels, painted.Back.Pixels);
    ASSERT_EQ(g->SpriteSheet->Width, spritesheet::kWidth);
    ASSERT_EQ(g->SpriteSheet->Height, spritesheet::kHeight);
    ASSERT_EQ(painted.Sprites.At(0, 0), kKeyYellow);
    for (size_t i = 0; i < g->SpriteSheet->Pixels.size(); ++i) {
        const Colour was = painted.Sprites.Pixels[i];
        ASSERT_EQ(g->SpriteSheet->Pixels[i], was == kKeyYellow ? kBlack : was) << i;
    }
    // Every game shares the one prepared sheet: a second game copies no artwork.
    auto other = NewGame();
    EXPECT_EQ(other->SpriteSheet, g->SpriteSheet);
    EXPECT_EQ(other->BackSheet, g->BackSheet);

    // Without a store the best score is 0; the seed alone decides the game.
    auto a = NewGame(), b = NewGame();
    EXPECT_EQ(a->HiScore, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random(*a, 1000), Random(*b, 1000));
    auto c = std::make_unique<Game>();
    CreateGame(*c, 4);
    int same = 0;
    for (int i = 0; i < 20; ++i) same += Random(*a, 1000) == Random(*c, 1000) ? 1 : 0;
    EXPECT_LT(same, 5);
}

TEST(RestartGame, BackToTheTitleWithTheTableClearedAndTheGameLeftAlone) {
    auto g = NewGame();
    SetScene(*g, kSceneResQ, 300);
    SetView(*g, 1);
    for (int i = 0; i < kSpriteSlots; ++i) {
        g->Sprites[static_cast<size_t>(i)] = Sprite{1, 50, 60, 3, 4, false, "X"};
    }
    SetLives(*g, 2);
    SetScore(*g, 50);
    g->Doors[3][2] = -1;
    g->DoorsLeft = 17;
    g->CheatMode = 2;
    g->VelX = 4;
    g->VelY = -3;
    RestartGame(*g);
    EXPECT_EQ(g->Scene, kSceneTitle);
    EXPECT_EQ(g->SceneTick, 0);
    for (int i = 0; i <= 30; ++i) {
        const Sprite& s = g->Sprites[static_cast<size_t>(i)];
        EXPECT_EQ(s.Visible, 0) << i;
        EXPECT_TRUE(s.Text.empty()) << i;
    }
    EXPECT_EQ(g->Sprites[31].Text, "X");
    EXPECT_EQ(g->ViewX, 291);
    EXPECT_EQ(g->ViewY, 405);
    EXPECT_EQ(g->VelX, 0);
    EXPECT_EQ(g->VelY, 0);
    // Lives, score, doors and the cheat are not Restart's business.
    EXPECT_EQ(g->Lives, 2);
    EXPECT_EQ(g->Score, 50);
    EXPECT_EQ(g->Doors[3][2], -1);
    EXPECT_EQ(g->DoorsLeft, 17);
    EXPECT_EQ(g->CheatMode, 2);
}
