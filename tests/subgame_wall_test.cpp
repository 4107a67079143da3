// The Wall: the tile grid it shares with Wipe Out, the set-up (a run above
// the head, cacti drawn row before column), the head's steps every fifth
// tick, the key order, the crash into a brick, a cactus or the grid's edge,
// and the playfield picture the grid is drawn in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/bitmap.h"
#include "state/random.h"
#include "subgame_fixture.h"
#include "subgames/subgame_table.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

using namespace subgame_fixture;

// Clears every cactus, keeping the brick below the start and the head.
void ClearCacti(Game& g) {
    for (int c = 0; c < kWallColumns; ++c)
        for (int r = 0; r < kWallRows; ++r)
            if (Cell(g, c, r) != 0 && !(c == 9 && r == 8)) SetWallCell(g, c, r, 2, 0, 0);
}

TEST(WallGrid, SetWallCellWritesTheStateAndCopiesTheTile) {
    auto g = NewGame();
    struct Case {
        int col, row, tc, tr;
        uint8_t state;
    };
    const Case cases[] = {{0, 0, 0, 0, 1},  {19, 14, 1, 0, 1}, {5, 7, 3, 1, 0},
                          {18, 13, 2, 2, 1}, {19, 0, 3, 2, 7}, {0, 14, 2, 0, 0}};
    for (const Case& c : cases) {
        SetWallCell(*g, c.col, c.row, c.tc, c.tr, c.state);
        EXPECT_EQ(g->WallGrid[static_cast<size_t>(15 * c.col + c.row)], c.state);
        // Column 19 and row 14 lie outside the shown picture: state only.
        if (c.col < 19 && c.row < 14) {
            EXPECT_TRUE(CellShowsTile(*g, c.col, c.row, c.tc, c.tr)) << c.col << "," << c.row;
        }
    }
    // Outside the grid nothing is written and lookups read free.
    const auto before = g->WallGrid;
    const auto picture = g->WallPicture.Pixels;
    for (auto [c, r] : {std::pair{-1, 0}, {20, 0}, {0, -1}, {0, 15}, {-11, -11}, {1000, 3}}) {
        SetWallCell(*g, c, r, 0, 0, 1);
        EXPECT_EQ(WallCellAt(*g, c, r), 0);
    }
    EXPECT_EQ(g->WallGrid, before);
    EXPECT_EQ(g->WallPicture.Pixels, picture);
    // The tiles go into the game's own playfield: the shared sheet never changes.
    auto other = std::make_unique<Game>();
    CreateGame(*other, 2);
    ASSERT_EQ(other->SpriteSheet, g->SpriteSheet);
    EXPECT_NE(other->WallPicture.Pixels, g->WallPicture.Pixels) << "each game its own playfield";
}

TEST(TheWall, SetUpClearsTheRunAboveTheHeadAndBricksBelowIt) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        auto g = StartSubgame(kSceneTheWall, seed);
        EXPECT_EQ(g->SceneFlags[0], 9);
        EXPECT_EQ(g->SceneFlags[1], 7);
        EXPECT_EQ(Cell(*g, 9, 5), 0);
        EXPECT_EQ(Cell(*g, 9, 6), 0);
        EXPECT_EQ(Cell(*g, 9, 7), 0);
        EXPECT_EQ(Cell(*g, 9, 8), 1);
        EXPECT_TRUE(CellShowsTile(*g, 9, 7, 0, 1)) << "the head points up";
        EXPECT_TRUE(CellShowsTile(*g, 9, 8, 0, 0)) << "a brick below";
        int cacti = 0;
        for (int c = 0; c < kWallColumns; ++c) {
            for (int r = 0; r < kWallRows; ++r) {
                if (c == 9 && r >= 7 && r <= 8) continue;
                if (Cell(*g, c, r) != 0) {
                    ++cacti;
                    EXPECT_LT(c, 19);
                    EXPECT_LT(r, 14);
                    EXPECT_TRUE(CellShowsTile(*g, c, r, 1, 0));
                } else if (c < 19 && r < 14) {  // the hidden column and row show nothing
                    EXPECT_TRUE(CellShowsTile(*g, c, r, 2, 0));
                }
            }
        }
        EXPECT_GE(cacti, 1);
        EXPECT_LE(cacti, 11);
    }
}

TEST(TheWall, HeadWaitsThenStepsEveryFifthTickForTenPoints) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    for (int i = 0; i < 20; ++i) StepFrame(*g, kNone);  // no key: no step
    EXPECT_EQ(g->SceneFlags[1], 7);
    EXPECT_EQ(g->Score, 0);
    const int startTick = g->SceneTick;
    int steps = 0;
    StepFrame(*g, kUp);
    while (g->Scene == kSceneTheWall) {
        if (g->SceneTick % 5 == 0 && g->SceneTick != 998) ++steps;
        if (g->SceneTick == 998) break;
        ASSERT_EQ(g->SceneFlags[1], 7 - steps);
        ASSERT_EQ(g->Score, 10 * steps);
        ASSERT_TRUE(CellShowsTile(*g, 9, 7 - steps, 0, 1));
        ASSERT_EQ(Cell(*g, 9, 7 - steps), 0) << "the head's cell stays free";
        if (steps > 0) {
            ASSERT_EQ(Cell(*g, 9, 8 - steps), 1) << "a brick behind";
        }
        StepFrame(*g, kNone);
    }
    // Seven steps up to row 0, the eighth leaves the grid: no points for it.
    EXPECT_EQ(g->Score, 70);
    EXPECT_EQ(g->SceneTick, 998);
    EXPECT_EQ(g->SceneFlags[1], -1);
    EXPECT_GT(g->SceneTick, startTick);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
}

TEST(TheWall, RunningIntoABrickEndsTheGameOnTheNextFrame) {
    // Each case: the keys before successive steps; the last step crashes.
    struct Case {
        const char* name;
        std::vector<Keys> keysPerStep;
        int pointsBeforeCrash;
    };
    const std::vector<Case> cases = {
        {"first key down", {kDown}, 0},
        {"up then back down", {kUp, kDown}, 10},
        {"left then back right", {kLeft, kRight}, 10},
        {"right then back left", {kRight, kLeft}, 10},
        {"right, down, then back up", {kRight, kDown, kUp}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = StartSubgame(kSceneTheWall);
        ClearCacti(*g);
        for (const Keys& k : c.keysPerStep) {
            StepFrame(*g, k);  // chosen between steps...
            // ...and taken at the step.
            while (g->SceneTick % 5 != 0 && g->SceneTick != 998) StepFrame(*g, kNone);
        }
        EXPECT_EQ(g->SceneTick, 998);
        EXPECT_EQ(g->Score, c.pointsBeforeCrash);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Scene, kSceneSubgameOver);
    }
}

TEST(TheWall, CactusEndsTheGameAndTheLastKeyBeforeAStepCounts) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    SetWallCell(*g, 12, 7, 1, 0, 1);
    // Several keys between steps: the last one before the step counts, and
    // right wins over up when both are held.
    StepFrame(*g, kLeft);
    StepFrame(*g, Keys{.Right = true, .Up = true});
    while (g->SceneTick % 5 != 0) StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[0], 10);
    EXPECT_TRUE(CellShowsTile(*g, 10, 7, 1, 1)) << "arrow pointing right";
    for (int i = 0; i < 5; ++i) StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[0], 11);
    EXPECT_EQ(g->Score, 20);
    for (int i = 0; i < 5; ++i) StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneTick, 998) << "ran into the cactus";
    EXPECT_EQ(g->Score, 20);
    EXPECT_TRUE(CellShowsTile(*g, 12, 7, 1, 0)) << "the cactus is not drawn over";
}

TEST(TheWall, HeadMayEnterTheHiddenLastColumnAndEndsLeavingTheGrid) {
    auto g = StartSubgame(kSceneTheWall);
    ClearCacti(*g);
    StepFrame(*g, kRight);
    while (g->SceneTick != 998 && g->Scene == kSceneTheWall) StepFrame(*g, kNone);
    // Columns 10..19 are ten steps; the eleventh leaves the grid.
    EXPECT_EQ(g->Score, 100);
    EXPECT_EQ(g->SceneFlags[0], 20);
    EXPECT_EQ(Cell(*g, 19, 7), 1);
}

// The four key tests run in turn, so the last one that applies wins: right
// over left over down over up. No key leaves the direction as it was.
TEST(TheWall, TheLastKeyTestThatAppliesSetsTheDirection) {
    struct Case {
        const char* name;
        Keys keys;
        int velX, velY;
    };
    const Case cases[] = {
        {"up alone", Keys{.Up = true}, 0, -1},
        {"down over up", Keys{.Up = true, .Down = true}, 0, 1},
        {"left over down", Keys{.Left = true, .Down = true}, -1, 0},
        {"left over up", Keys{.Left = true, .Up = true}, -1, 0},
        {"right over left", Keys{.Left = true, .Right = true}, 1, 0},
        {"all four: right", Keys{.Left = true, .Right = true, .Up = true, .Down = true}, 1, 0},
        {"fire alone changes nothing", Keys{.Fire = true}, 0, 1},
        {"nothing changes nothing", Keys{}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = EnterSubgame(kSceneTheWall, 9);
        g->VelX = 0;
        g->VelY = 1;  // heading down from an earlier key
        HoldKeys(*g, c.keys);
        TheWallInput(*g);
        EXPECT_EQ(g->VelX, c.velX);
        EXPECT_EQ(g->VelY, c.velY);
    }
}

// Long games of random turns: a player who turns at random, but never into
// a brick, a cactus or the edge when another way is free. The head stays on
// the grid, every step scores ten, and a game ends only by its clock or a
// crash with no free way left.
TEST(TheWall, RandomTurnsKeepTheHeadOnTheGridAndScoreTenAStep) {
    struct Way { int dx, dy; Keys keys; };
    const Way ways[] = {{0, -1, Keys{.Up = true}}, {1, 0, Keys{.Right = true}},
                        {0, 1, Keys{.Down = true}}, {-1, 0, Keys{.Left = true}}};
    int played = 0;
    for (uint64_t seed : {21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto g = StartSubgame(kSceneTheWall, seed);
        uint32_t r = static_cast<uint32_t>(seed) * 2654435761u;
        int frames = 0, steps = 0;
        bool trapped = false;
        while (g->Scene == kSceneTheWall) {
            const int col = g->SceneFlags[0], row = g->SceneFlags[1];
            auto free = [&](const Way& w) {
                const int c = col + w.dx, rr = row + w.dy;
                return c >= 0 && c < kWallColumns && rr >= 0 && rr < kWallRows && WallCellAt(*g, c, rr) == 0;
            };
            std::vector<const Way*> open;
            for (const Way& w : ways)
                if (free(w)) open.push_back(&w);
            const bool ahead = (g->VelX != 0 || g->VelY != 0) &&
                               free(Way{g->VelX, g->VelY, Keys{}});
            r = r * 1664525u + 1013904223u;
            Keys keys;
            if (!open.empty() && (!ahead || (r >> 28) == 0))
                keys = open[(r >> 8) % open.size()]->keys;
            trapped = open.empty();
            const int scoreBefore = g->Score;
            StepFrame(*g, keys);
            ++frames;
            if (g->SceneTick == 998) break;  // the end: its clock ran out or a crash
            ASSERT_TRUE(g->SceneFlags[0] >= 0 && g->SceneFlags[0] < kWallColumns);
            ASSERT_TRUE(g->SceneFlags[1] >= 0 && g->SceneFlags[1] < kWallRows);
            if (g->Score != scoreBefore) {
                ASSERT_EQ(g->Score, scoreBefore + 10) << "frame " << frames;
                ++steps;
            }
        }
        EXPECT_EQ(g->Score, 10 * steps);
        EXPECT_TRUE(frames >= 997 || trapped) << "a crash with a free way left, frame " << frames;
        played += frames;
    }
    EXPECT_GE(played, 1500) << "the random player keeps the games going";
}

TEST(TheWall, RandomDrawsEachCactusRowBeforeItsColumn) {
    for (uint64_t seed : {1u, 2u, 77u, 1234u}) {
        SCOPED_TRACE(seed);
        auto g = EnterSubgame(kSceneTheWall, seed);
        Rng replay = g->Random;
        SubgameUpdate(*g);
        bool cactus[kWallColumns][kWallRows] = {};
        for (int i = 0; i < 11; ++i) {
            const int row = RandomBelow(replay, 14);
            const int col = RandomBelow(replay, 19);
            cactus[col][row] = true;
        }
        // The run above the head is cleared, the head and the brick below it
        // are laid after the cacti.
        cactus[9][5] = cactus[9][6] = cactus[9][7] = false;
        cactus[9][8] = true;
        for (int c = 0; c < kWallColumns; ++c)
            for (int r = 0; r < kWallRows; ++r)
                EXPECT_EQ(WallCellAt(*g, c, r), cactus[c][r] ? 1 : 0) << c << "," << r;
        EXPECT_EQ(g->Random.State, replay.State);
    }
}

TEST(WallGrid, PictureStartsBlackAndTilesAreWhole) {
    const auto g = NewGame();
    const Bitmap& painted = *g->SpriteSheet;
    for (int y = 410; y < 550; ++y)
        for (int x = 512; x < 702; ++x) ASSERT_EQ(painted.At(x, y), kBlack);
    // A new game's playfield is that black picture.
    EXPECT_EQ(g->WallPicture.Pixels, std::vector<Colour>(190 * 140, kBlack));
    // Every tile but the empty one shows something on all of its rows.
    const std::pair<int, int> tiles[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                         {0, 2}, {1, 2}, {2, 2}, {3, 2}};
    for (auto [tc, tr] : tiles) {
        int lit = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                lit += painted.At(kWallTilesX + 10 * tc + x, kWallTilesY + 10 * tr + y) != kBlack;
        EXPECT_GE(lit, 20) << tc << "," << tr;
    }
}

}  // namespace
