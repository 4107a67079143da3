// Wipe Out: the bricks laid on the tile grid, the paddle, the ball's bounces
// off the window, the paddle and the bricks (which neighbour turns which
// axis), the charge a returned ball carries and the bricks only a charged
// ball removes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "subgame_fixture.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

using namespace subgame_fixture;

struct BallState {
    int x, y, dx, dy, charge;
};

void SetBall(Game& g, BallState b) {
    g.SceneFlags[0] = b.dx;
    g.SceneFlags[1] = b.dy;
    g.SceneFlags[2] = b.x;
    g.SceneFlags[3] = b.y;
    g.SceneFlags[6] = b.charge;
}

int BricksLeft(const Game& g) {
    int n = 0;
    for (int c = 0; c < kWallColumns; ++c)
        for (int r = 0; r < kWallRows; ++r) n += Cell(g, c, r) != 0;
    return n;
}

TEST(WipeOut, SetUpLaysEightColumnsOfColouredBricks) {
    auto g = StartSubgame(kSceneWipeOut);
    for (int c = 0; c < kWallColumns; ++c) {
        for (int r = 0; r < kWallRows; ++r) {
            EXPECT_EQ(Cell(*g, c, r), c < 8 ? 1 : 0);
            EXPECT_TRUE(c < 8 ? CellShowsTile(*g, c, r, c / 2, 2) : CellShowsTile(*g, c, r, 2, 0));
        }
    }
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(193, 135));
    EXPECT_EQ(g->SceneFlags[2], 150);
    EXPECT_EQ(g->SceneFlags[3], 150);
    EXPECT_EQ(g->SceneFlags[6], 0);
}

TEST(WipeOut, PaddleJumpsToColumn185AndMovesFourPixels) {
    struct Case {
        Keys keys;
        int step;
    };
    const Case cases[] = {{kUp, -4}, {kDown, 4}, {Keys{.Up = true, .Down = true}, -4}, {kNone, 0},
                          {kRight, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneWipeOut);
        for (int i = 1; i <= 40; ++i) {
            StepFrame(*g, c.keys);
            ASSERT_EQ(Slot(*g, 11).X, 185);
            ASSERT_EQ(Slot(*g, 11).Y, std::min(151, std::max(35, 135 + c.step * i)));
        }
    }
}

TEST(WipeOut, PaddleReturnsAndChargesOnlyABallMovingRight) {
    // Paddle parked at (185, 100); the ball's position after its move is
    // (x1, y1). The paddle box is 5 x 22, the ball 4 x 4.
    struct Case {
        int x1, y1, dx;
        bool returned;
    };
    const Case cases[] = {
        {183, 110, 1, true},  {186, 110, 1, true},  {189, 110, 1, true},  {180, 110, 1, false},
        {192, 110, 1, false}, {186, 96, 1, true},   {186, 95, 1, false},  {186, 122, 1, true},
        {186, 123, 1, false}, {186, 110, -1, false}, {183, 110, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " dx " +
                     std::to_string(c.dx));
        auto g = StartSubgame(kSceneWipeOut);
        StepFrame(*g, kNone);
        Slot(*g, 11).Y = 100;
        SetBall(*g, {c.x1 - 3 * c.dx, c.y1 - 3, c.dx, 1, 0});
        StepFrame(*g, kNone);
        ASSERT_EQ(g->SceneFlags[2], c.x1);
        EXPECT_EQ(g->SceneFlags[6], c.returned ? 1 : 0);
        EXPECT_EQ(g->SceneFlags[0], c.returned ? -1 : c.dx);
        EXPECT_EQ(Slot(*g, 12).Col, 6) << "drawn with the charge it had in the move";
        if (c.returned) {
            StepFrame(*g, kNone);
            EXPECT_EQ(Slot(*g, 12).Col, 7) << "red once charged";
        }
    }
}

TEST(WipeOut, RightEdgeTakesTheChargeAndSendsTheBallBack) {
    for (int charge : {0, 1}) {
        auto g = StartSubgame(kSceneWipeOut);
        StepFrame(*g, kNone);
        Slot(*g, 11).Y = 35;  // out of the way
        SetBall(*g, {210, 150, 1, 1, charge});
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 213);
        EXPECT_EQ(g->SceneFlags[0], -1);
        EXPECT_EQ(g->SceneFlags[6], 0);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 210);
    }
}

TEST(WipeOut, OnlyAChargedBallRemovesBricks) {
    // The ball flies left and down into column 7 (window x 70..79) at row 5.
    for (int charge : {0, 1}) {
        SCOPED_TRACE(charge);
        auto g = StartSubgame(kSceneWipeOut);
        StepFrame(*g, kNone);
        SetWallCell(*g, 7, 4, 2, 0, 0);  // free above the target: only dx turns
        const int bricks = BricksLeft(*g);
        SetBall(*g, {23 + 81, 35 + 51, -1, 1, charge});
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[2], 23 + 78) << "not moved back out of the brick";
        EXPECT_EQ(g->SceneFlags[0], 1) << "bounced off the wall";
        EXPECT_EQ(g->SceneFlags[1], 1);
        EXPECT_EQ(g->SceneFlags[6], charge) << "a charged ball stays charged";
        EXPECT_EQ(Cell(*g, 7, 5), charge ? 0 : 1);
        EXPECT_TRUE(CellShowsTile(*g, 7, 5, charge ? 2 : 3, charge ? 0 : 2));
        EXPECT_EQ(BricksLeft(*g), bricks - charge);
        EXPECT_EQ(g->Score, 10 * charge);
    }
}

TEST(WipeOut, ChargedBallEnteringACornerKeepsItsDirection) {
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    // Clear a pocket so that neither neighbour of the target cell is a brick.
    SetWallCell(*g, 7, 4, 2, 0, 0);
    SetWallCell(*g, 8, 5, 2, 0, 0);
    SetBall(*g, {23 + 81, 35 + 48, -1, 1, 1});  // from (81, 48) to (78, 51)
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[0], -1);
    EXPECT_EQ(g->SceneFlags[1], 1);
    EXPECT_EQ(Cell(*g, 7, 5), 0);
    EXPECT_EQ(g->Score, 10);
}

TEST(WipeOut, BallBouncesOffTheBottomOfTheWindow) {
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    SetBall(*g, {150, 168, 1, 1, 0});
    std::vector<int> ys;
    for (int i = 0; i < 4; ++i) {
        StepFrame(*g, kNone);
        ys.push_back(g->SceneFlags[3]);
    }
    EXPECT_EQ(ys, (std::vector<int>{171, 174, 171, 168}));
}

TEST(WipeOut, BallStuckInsideAWallBrickStillBouncesBackIntoTheWindow) {
    // An uncharged ball that flew diagonally into column 0 sits inside a
    // brick; the wall turns it right and the edge of the window must not
    // turn it left again, out of the window.
    auto g = StartSubgame(kSceneWipeOut);
    StepFrame(*g, kNone);
    for (int r = 0; r < kWallRows; ++r)
        for (int c = 1; c < 8; ++c) SetWallCell(*g, c, r, 2, 0, 0);
    SetBall(*g, {27, 36 + 3 * 20, -1, 1, 0});
    for (int i = 0; i < 300; ++i) {
        StepFrame(*g, kNone);
        ASSERT_GE(g->SceneFlags[2], 24);
        ASSERT_LE(g->SceneFlags[2], 213);
        ASSERT_GE(g->SceneFlags[3], 36);
        ASSERT_LE(g->SceneFlags[3], 174);
    }
}

TEST(WipeOut, WholeGamesKeepTheBallInTheWindowAndRemoveAtMost112Bricks) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        auto g = StartSubgame(kSceneWipeOut, seed);
        int removed = 0;
        while (g->Scene == kSceneWipeOut) {
            // The paddle follows the ball, with a wobble of its own.
            const int target = g->SceneFlags[3] - 9 + static_cast<int>(g->SceneTick % 13);
            const int paddleY = Slot(*g, 11).Y;
            const Keys keys = target < paddleY ? kUp : target > paddleY + 4 ? kDown : kNone;
            const int before = BricksLeft(*g);
            const int charge = g->SceneFlags[6];
            const int score = g->Score;
            StepFrame(*g, keys);
            if (g->Scene != kSceneWipeOut) break;
            const int gone = before - BricksLeft(*g);
            ASSERT_GE(gone, 0);
            ASSERT_LE(gone, 1);
            if (gone) {
                ASSERT_EQ(charge, 1) << "an uncharged ball broke a brick";
            }
            ASSERT_EQ(g->Score, score + 10 * gone);
            removed += gone;
            ASSERT_GE(g->SceneFlags[2], 24);
            ASSERT_LE(g->SceneFlags[2], 213);
            ASSERT_GE(g->SceneFlags[3], 36);
            ASSERT_LE(g->SceneFlags[3], 174);
            ASSERT_EQ(g->SceneFlags[2] % 3, 0);
            ASSERT_EQ(g->SceneFlags[3] % 3, 0);
        }
        for (int c = 0; c < 8; ++c) EXPECT_EQ(Cell(*g, c, 14), 1) << "row 14 is never reached";
        EXPECT_LE(removed, 112);
        EXPECT_GT(removed, 0) << "the paddle did return the ball";
    }
}

// The ball flies left and down from window point (71, 48), cell (7, 4), to
// (68, 51), cell (6, 5), which holds a brick. The brick straight below the
// old position, cell (7, 5), turns it up; the brick straight beside the new
// position at the old height, cell (6, 4), turns it right; with neither it
// keeps its way. A charged ball removes the brick it entered, either way.
TEST(WipeOut, TheNeighbourBelowTurnsDyAndTheNeighbourBesideTurnsDx) {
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
            auto g = EnterSubgame(kSceneWipeOut, 11);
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

// Random keys through whole games: the ball stays in the window, the
// paddle in its column.
TEST(WipeOut, RandomKeysKeepBallAndPaddleInTheWindow) {
    PlayWithRandomKeys(kSceneWipeOut, {21u, 22u}, [](Game& g) {
        const Sprite& paddle = Slot(g, 11);
        ASSERT_TRUE(g.SceneFlags[2] >= 24 && g.SceneFlags[2] <= 213);
        ASSERT_TRUE(g.SceneFlags[3] >= 36 && g.SceneFlags[3] <= 174);
        ASSERT_TRUE(paddle.X == 185 && paddle.Y >= 35 && paddle.Y <= 151);
    });
}

}  // namespace
