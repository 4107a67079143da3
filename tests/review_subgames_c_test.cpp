// Hills Are Alive, Outland, The Wall: the order in which each frame draws
// its random numbers (replayed on a copy of the game's generator, so a step
// done out of turn shows as a different layout), and The Wall's key order.
// Wipe Out: which neighbouring brick turns which axis of the ball. Scout:
// where its rock probe looks in the cave picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/frame.h"
#include "render/bitmap.h"
#include "state/helpers.h"
#include "state/random.h"
#include "subgames/scout.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

std::unique_ptr<Game> EnterScene(int32_t scene, uint64_t seed) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    SetView(*g, 1);
    SetScene(*g, scene, 0);
    return g;
}

Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

void ExpectStarsFrom(const Game& g, Rng& replay) {
    for (const StarPoint& star : g.Stars) {
        const int x = 23 + RandomBelow(replay, 190);
        const int y = 35 + RandomBelow(replay, 70);
        EXPECT_EQ(star.X, x);
        EXPECT_EQ(star.Y, y);
        EXPECT_EQ(star.Grey, 200);
    }
}

TEST(RandomOrder, HillsSetUpDrawsStarsThenTheSaucerAndPlayWobblesBeforeRelaunching) {
    for (uint64_t seed : {3u, 41u, 977u}) {
        SCOPED_TRACE(seed);
        auto g = EnterScene(kSceneHillsAreAlive, seed);
        Rng replay = g->Random;
        HillsAreAliveUpdate(*g);
        ExpectStarsFrom(*g, replay);
        EXPECT_EQ(Slot(*g, 12).X, 23);
        EXPECT_EQ(Slot(*g, 12).Y, 65 + RandomBelow(replay, 110)) << "unclamped on the set-up frame";
        EXPECT_EQ(g->Random.State, replay.State) << "no other draws in the set-up";

        // A saucer about to leave at the right: the wobble is drawn first,
        // then the new saucer's height, which the clamp keeps in the window.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            Slot(*g, 12).X = 183;
            Slot(*g, 12).Y = 100;
            replay = g->Random;
            HillsAreAliveUpdate(*g);
            RandomBelow(replay, 2);
            int y = 65 + RandomBelow(replay, 110);
            if (y > 147) y = 147;
            EXPECT_EQ(Slot(*g, 12).X, 23);
            EXPECT_EQ(Slot(*g, 12).Y, y);
            EXPECT_EQ(Slot(*g, 12).Col, 3);
            EXPECT_EQ(g->Random.State, replay.State);
        }
    }
}

TEST(RandomOrder, OutlandRelaunchesBeforeTheWobbleOfTheSameFrame) {
    for (uint64_t seed : {5u, 58u, 4242u}) {
        SCOPED_TRACE(seed);
        auto g = EnterScene(kSceneOutland, seed);
        Rng replay = g->Random;
        OutlandUpdate(*g);
        ExpectStarsFrom(*g, replay);
        EXPECT_EQ(Slot(*g, 12).X, 53 + RandomBelow(replay, 160));
        EXPECT_EQ(Slot(*g, 12).Y, 35);
        EXPECT_EQ(g->Random.State, replay.State) << "no other draws in the set-up";

        // A saucer on the cannon's row falls past it: the new saucer's X is
        // drawn first, and the wobble of this frame then moves it by one.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            Slot(*g, 12).X = 30;
            Slot(*g, 12).Y = 145;
            replay = g->Random;
            OutlandUpdate(*g);
            int x = 53 + RandomBelow(replay, 160);
            x += RandomBelow(replay, 2) == 0 ? 1 : -1;
            EXPECT_EQ(Slot(*g, 12).X, x);
            EXPECT_EQ(Slot(*g, 12).Y, 35);
            EXPECT_EQ(Slot(*g, 12).Visible, x >= 23 && x <= 185 ? 1 : 0);
            EXPECT_EQ(g->Random.State, replay.State);
        }
    }
}

TEST(RandomOrder, TheWallDrawsEachCactusRowBeforeItsColumn) {
    for (uint64_t seed : {1u, 2u, 77u, 1234u}) {
        SCOPED_TRACE(seed);
        auto g = EnterScene(kSceneTheWall, seed);
        Rng replay = g->Random;
        TheWallUpdate(*g);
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

// The four key tests run in turn, so the last one that applies wins: right
// over left over down over up. No key leaves the direction as it was.
TEST(TheWallKeys, TheLastKeyTestThatAppliesSetsTheDirection) {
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
        auto g = EnterScene(kSceneTheWall, 9);
        g->VelX = 0;
        g->VelY = 1;  // heading down from an earlier key
        g->KeyLeft = c.keys.Left;
        g->KeyRight = c.keys.Right;
        g->KeyUp = c.keys.Up;
        g->KeyDown = c.keys.Down;
        g->KeyFire = c.keys.Fire;
        TheWallInput(*g);
        EXPECT_EQ(g->VelX, c.velX);
        EXPECT_EQ(g->VelY, c.velY);
    }
}

// The ball flies left and down from window point (71, 48), cell (7, 4), to
// (68, 51), cell (6, 5), which holds a brick. The brick straight below the
// old position, cell (7, 5), turns it up; the brick straight beside the new
// position at the old height, cell (6, 4), turns it right; with neither it
// keeps its way. A charged ball removes the brick it entered, either way.
TEST(WipeOutBricks, TheNeighbourBelowTurnsDyAndTheNeighbourBesideTurnsDx) {
    struct Case {
        const char* name;
        bool below, beside;
    };
    const Case cases[] = {{"neither: a corner", false, false},
                          {"below only", true, false},
                          {"beside only", false, true},
                          {"both", true, true}};
    for (const Case& c : cases) {
        for (int charge : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (charge ? ", charged" : ", white"));
            auto g = EnterScene(kSceneWipeOut, 11);
            WipeOutUpdate(*g);  // set-up: columns 0..7 all bricks
            WipeOutUpdate(*g);
            Slot(*g, 11).Y = 35;  // paddle out of the way
            SetWallCell(*g, 7, 4, 2, 0, 0);
            if (!c.below) SetWallCell(*g, 7, 5, 2, 0, 0);
            if (!c.beside) SetWallCell(*g, 6, 4, 2, 0, 0);
            g->SceneFlags[0] = -1;
            g->SceneFlags[1] = 1;
            g->SceneFlags[2] = 23 + 71;
            g->SceneFlags[3] = 35 + 48;
            g->SceneFlags[6] = charge;
            const int32_t score = g->Score;
            WipeOutUpdate(*g);
            EXPECT_EQ(g->SceneFlags[2], 23 + 68) << "not moved back";
            EXPECT_EQ(g->SceneFlags[3], 35 + 51) << "not moved back";
            EXPECT_EQ(g->SceneFlags[0], c.beside ? 1 : -1);
            EXPECT_EQ(g->SceneFlags[1], c.below ? -1 : 1);
            EXPECT_EQ(WallCellAt(*g, 6, 5), charge ? 0 : 1);
            EXPECT_EQ(WallCellAt(*g, 7, 5), c.below ? 1 : 0) << "only the entered brick goes";
            EXPECT_EQ(WallCellAt(*g, 6, 4), c.beside ? 1 : 0) << "only the entered brick goes";
            EXPECT_EQ(g->Score, score + 10 * charge);
            EXPECT_EQ(g->SceneFlags[6], charge);
        }
    }
}

// The probe is the outline of a 19 x 19 square from 2 right of and 4 below
// the rider's corner, read in the cave picture where the window shows it.
// One speck of rock in an otherwise empty cave sends the rider home only
// when it lies on that outline.
TEST(ScoutProbe, OneSpeckOfRockCountsOnlyOnTheProbesOutline) {
    struct Case {
        int u, v;  // the speck, from the rider's corner on the screen
        bool home;
    };
    const Case cases[] = {
        {2, 4, true},   {20, 4, true},  {2, 22, true},  {20, 22, true}, {11, 4, true},
        {11, 22, true}, {2, 13, true},  {20, 13, true}, {1, 4, false},  {21, 4, false},
        {2, 3, false},  {2, 23, false}, {21, 22, false}, {20, 23, false}, {11, 13, false},
        {0, 0, false},
    };
    constexpr int kRiderX = 100, kRiderY = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + "," + std::to_string(c.v));
        auto g = EnterScene(kSceneScout, 13);
        ScoutUpdate(*g);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 190; ++x) g->SpriteSheet.Set(kScoutCaveX + x, kScoutCaveY + y, kBlack);
        for (int slot = 12; slot <= 15; ++slot) Slot(*g, slot).Visible = 0;
        const int sx = kRiderX + c.u, sy = kRiderY + c.v;  // screen point of the speck
        g->SpriteSheet.Set(sx - 23 + kScoutCaveX, sy - 35 + kScoutCaveY, Rgb(200, 90, 20));
        Slot(*g, 11).X = kRiderX;
        Slot(*g, 11).Y = kRiderY;
        Slot(*g, 11).Col = 8;
        ScoutUpdate(*g);
        if (c.home) {
            EXPECT_EQ(Slot(*g, 11).X, kScoutStartX);
            EXPECT_EQ(Slot(*g, 11).Y, kScoutStartY);
            EXPECT_EQ(Slot(*g, 11).Col, 9) << "back at the start facing right";
        } else {
            EXPECT_EQ(Slot(*g, 11).X, kRiderX);
            EXPECT_EQ(Slot(*g, 11).Y, kRiderY);
            EXPECT_EQ(Slot(*g, 11).Col, 8);
        }
    }
}

}  // namespace
