// Wild Waffers: the rocket's keys and bounds, the laser's flight, a hit and
// the wafer thrown back up, a crash and its thirty shaking frames (nothing
// animated or clamped meanwhile), and the wafer's zigzag on its 3-pixel
// lattice.
#include <gtest/gtest.h>

#include <vector>

#include "subgame_fixture.h"
#include "subgames/subgames.h"

using namespace subgame_fixture;

namespace {

constexpr int kRocket = 11;
constexpr int kWafer = 12;
constexpr int kLaser = 13;

}  // namespace

TEST(WildWaffers, InputStepsAndFireRequest) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    } cases[] = {
        {kLeft, -3, 0},
        {kRight, 3, 0},
        {{true, true, false, false, true}, -3, -3},
        {kNone, 0, 0},
    };
    for (const Case& c : cases) {
        Game g;
        HoldKeys(g, c.keys);
        WildWaffersInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

// The laser leaves the nose at Y 142, climbs 3 a frame up to Y 40 and is
// back at the rocket, hidden, in the frame it would reach 37.
TEST(WildWaffers, MissedLaserFliesToTheTop) {
    auto g = StartSubgame(kSceneWildWaffers);
    StepFrame(*g, kNone);  // the first play frame lifts the rocket to 147
    EXPECT_EQ(Slot(*g, kRocket).Y, 147);
    Put(*g, kRocket, 30, 147);
    Put(*g, kLaser, 30, 145);  // the laser waits where the rocket was
    Put(*g, kWafer, 180, 36);
    g->SceneFlags[0] = 0;  // heading right, away from the laser's column
    StepFrame(*g, kFire);
    EXPECT_NE(Slot(*g, kLaser).Visible, 0);
    EXPECT_EQ(Slot(*g, kLaser).Y, 142);
    std::vector<int32_t> ys;
    while (Slot(*g, kLaser).Visible && ys.size() < 100) {
        ys.push_back(Slot(*g, kLaser).Y);
        StepFrame(*g, kNone);
    }
    EXPECT_EQ(ys.back(), 40);
    EXPECT_EQ(ys.size(), 35u);  // 142, 139, ..., 40
    EXPECT_EQ(Slot(*g, kLaser).Y, 145);
    EXPECT_EQ(Slot(*g, kLaser).X, Slot(*g, kRocket).X);
    EXPECT_EQ(g->Score, 0);
}

// A hit scores 10 and throws the wafer up 10 a frame until it passes 38;
// the rocket is frozen meanwhile, and a held fire key shoots again as soon
// as play resumes.
TEST(WildWaffers, HitThrowsTheWaferBack) {
    auto g = StartSubgame(kSceneWildWaffers);
    StepFrame(*g, kNone);
    Put(*g, kRocket, 100, 147);
    PlaceSprite(*g, kLaser, {100, 100, {2, 8}});
    g->VelY = -3;
    Put(*g, kWafer, 90, 75);  // moves to (93, 78): 22 above the beam, across it
    g->SceneFlags[0] = 0;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Score, 10);
    EXPECT_EQ(g->SceneFlags[1], 1);
    EXPECT_EQ(Slot(*g, kLaser).Visible, 0);
    EXPECT_EQ(Slot(*g, kWafer).Y, 78);
    std::vector<int32_t> ys;
    while (g->SceneFlags[1] != 0 && ys.size() < 20) {
        StepFrame(*g, {false, true, false, false, true});
        ys.push_back(Slot(*g, kWafer).Y);
        EXPECT_EQ(Slot(*g, kRocket).X, 100) << "frozen";
    }
    const std::vector<int32_t> expected = {68, 58, 48, 38, 36};
    EXPECT_EQ(ys, expected);
    StepFrame(*g, {false, true, false, false, true});
    EXPECT_EQ(Slot(*g, kRocket).X, 103);
    EXPECT_NE(Slot(*g, kLaser).Visible, 0);
    EXPECT_EQ(Slot(*g, kLaser).Y, 142);
    EXPECT_EQ(g->Score, 10);
}

// The beam's box is 2 wide at 11 pixels right of the laser slot: the wafer
// (after its move) must be from 11 left to 7 right of the slot's X.
TEST(WildWaffersEdges, HitNeedsTheBeam) {
    struct Case {
        int32_t waferX;  // after its move of 3 to the right
        bool hit;
    } cases[] = {{89, true}, {88, false}, {107, true}, {108, false}};
    for (const auto& c : cases) {
        auto g = StartSubgame(kSceneWildWaffers);
        StepFrame(*g, kNone);
        Put(*g, kRocket, 30, 147);
        PlaceSprite(*g, kLaser, {100, 90, {2, 8}});
        g->VelY = -3;
        Put(*g, kWafer, c.waferX - 3, 75);
        g->SceneFlags[0] = 0;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, c.hit ? 10 : 0) << c.waferX;
    }
}

// A crash: thirty frames of shaking in which rocket and wafer jiggle 1
// pixel, right first, the player has no control, and a new wafer comes in
// the 29th frame; in the 31st a held fire key shoots.
TEST(WildWaffers, CrashShakesThirtyFrames) {
    auto g = StartSubgame(kSceneWildWaffers);
    StepFrame(*g, kNone);
    Put(*g, kRocket, 100, 147);
    Put(*g, kWafer, 97, 123);  // moves to (100, 126): 21 above the rocket
    g->SceneFlags[0] = 0;
    StepFrame(*g, kNone);
    ASSERT_EQ(g->SceneFlags[2], 30);
    const Keys fireRight{false, true, false, false, true};
    for (int n = 1; n <= 30; ++n) {
        const int32_t rocketX = Slot(*g, kRocket).X;
        const int32_t waferY = Slot(*g, kWafer).Y;
        StepFrame(*g, fireRight);
        EXPECT_EQ(Slot(*g, kRocket).X - rocketX, n % 2 == 1 ? 1 : -1) << n;
        EXPECT_EQ(Slot(*g, kLaser).Visible, 0) << n;
        EXPECT_EQ(g->VelY, 0) << n;
        if (n == 29) {
            EXPECT_EQ(Slot(*g, kWafer).Y, 36) << "new wafer at the top";
        } else if (n < 29) {
            EXPECT_EQ(Slot(*g, kWafer).Y, waferY);
        }
    }
    EXPECT_EQ(Slot(*g, kRocket).X, 100);
    EXPECT_EQ(g->SceneFlags[2], 0);
    StepFrame(*g, fireRight);
    EXPECT_EQ(Slot(*g, kRocket).X, 103);
    EXPECT_NE(Slot(*g, kLaser).Visible, 0);
    EXPECT_EQ(g->Score, 0);
}

// Over a whole game with keys held to and fro: the rocket stays in X
// 23..185 at Y 147; the wafer, whenever it is not thrown back, is at 36
// plus a multiple of 3 and no lower than 140; every hit is 10.
TEST(WildWaffers, WholeGameBounds) {
    auto g = StartSubgame(kSceneWildWaffers, 5);
    int hits = 0;
    for (int frame = 2; frame <= 998; ++frame) {
        const int32_t before = g->Score;
        const Keys sweep = (frame / 45) % 2 ? kLeft : kRight;
        StepFrame(*g, {sweep.Left, sweep.Right, false, false, true});
        ASSERT_GE(Slot(*g, kRocket).X, 23);
        ASSERT_LE(Slot(*g, kRocket).X, 185 + 1) << "a jiggle may stand 1 past the clamp";
        if (g->SceneFlags[2] == 0) {
            ASSERT_EQ(Slot(*g, kRocket).Y, 147);
        }
        const Sprite& w = Slot(*g, kWafer);
        if (g->SceneFlags[1] == 0) {
            ASSERT_EQ((w.Y - 36) % 3, 0) << frame;
            ASSERT_GE(w.Y, 36);
            ASSERT_LE(w.Y, 140);
        }
        ASSERT_GE(w.Col, 3);
        ASSERT_LE(w.Col, 7);
        ASSERT_TRUE(g->Score - before == 0 || g->Score - before == 10);
        hits += g->Score != before;
    }
    EXPECT_GT(hits, 0);
}

// While rocket and wafer shake after a crash nothing is animated and the
// rocket is not clamped (at the right edge the first jiggle stands it at
// 186); the wafer made in the 29th frame keeps the old direction and takes
// the last jiggle step in the 30th.
TEST(WildWaffers, ShakingFramesNeitherAnimateNorClamp) {
    struct Case {
        int32_t rocketX, waferX;  // the wafer before its move of 3 to the right
        int32_t directionAfter;   // the wafer bounces off the right side at 185
    } cases[] = {{100, 97, 0}, {185, 182, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocketX);
        auto g = StartSubgame(kSceneWildWaffers);
        StepFrame(*g, kNone);
        Put(*g, kRocket, c.rocketX, 147);
        Put(*g, kWafer, c.waferX, 123);
        g->SceneFlags[0] = 0;
        StepFrame(*g, kNone);
        ASSERT_EQ(g->SceneFlags[2], 30);
        ASSERT_EQ(g->SceneFlags[0], c.directionAfter);
        const int32_t rocketCol = Slot(*g, kRocket).Col;
        const int32_t waferCol = Slot(*g, kWafer).Col;
        StepFrame(*g, kRight);
        EXPECT_EQ(Slot(*g, kRocket).X, c.rocketX + 1) << "a jiggle, not a step, and no clamp";
        int32_t newWaferX = 0;
        for (int n = 2; n <= 30; ++n) {
            StepFrame(*g, kRight);
            EXPECT_EQ(Slot(*g, kRocket).Col, rocketCol) << n;
            EXPECT_EQ(Slot(*g, kRocket).Y, 147) << n;
            EXPECT_EQ(g->SceneFlags[0], c.directionAfter) << n;
            if (n == 29) {
                EXPECT_EQ(Slot(*g, kWafer).Col, 3) << "a new wafer";
                newWaferX = Slot(*g, kWafer).X;
            } else if (n < 29) {
                EXPECT_EQ(Slot(*g, kWafer).Col, waferCol) << n;
            }
        }
        EXPECT_EQ(Slot(*g, kWafer).X, newWaferX - 1) << "the 30th frame's jiggle";
        EXPECT_EQ(Slot(*g, kWafer).Y, 36);
        EXPECT_EQ(Slot(*g, kRocket).X, c.rocketX);
    }
}
