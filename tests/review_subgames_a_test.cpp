// Finer points of the order of steps inside a subgame frame, where a
// reordering would still pass the broader game tests: Res Q's rescue loop
// goes on after a new layout, Wild Waffers' shaking frames neither animate
// nor clamp, and a crash in Star Dust ends a flying shot for good.
#include <gtest/gtest.h>

#include "subgames/subgames.h"
#include "subgames_a_fixture.h"

using namespace subgames_a;

namespace {

// Res Q
constexpr int kDiver = 11;
// Star Dust
constexpr int kShip = 11;
constexpr int kPlanet = 12;
constexpr int kShot = 13;
// Wild Waffers
constexpr int kRocket = 11;
constexpr int kWafer = 12;

}  // namespace

// The last rescue lays the cave out anew in the middle of the people loop;
// the loop then goes on, so the people after the rescued one wave in this
// frame's phase while the rescued one and those before it keep the fresh
// layout's cell (4, 9).
TEST(ReviewResQ, LoopGoesOnAfterTheLastRescue) {
    struct Case {
        int lastSlot;            // the one person still to rescue
        int32_t diverX, diverY;  // a free place within its reach
    } cases[] = {{12, 75, 52}, {15, 140, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSlot);
        auto g = StartSubgame(kSceneResQ);
        // Tick 14 in the rescue frame: the phase gives slots 12 and 14
        // cell 5, slots 13 and 15 cell 4.
        while (g->SceneTick < 13) StepFrame(*g, kNoKeys);
        for (int i = 12; i <= 15; ++i) {
            if (i != c.lastSlot) Slot(*g, i).Visible = 0;
        }
        g->SceneFlags[0] = 1;
        Put(*g, kDiver, c.diverX, c.diverY);
        StepFrame(*g, kNoKeys);
        ASSERT_EQ(g->SceneTick, 14);
        EXPECT_EQ(g->Score, 30);
        EXPECT_EQ(g->SceneFlags[0], 4);
        EXPECT_EQ(g->SceneFlags[1], 0) << "back at the start, in open water";
        EXPECT_EQ(Slot(*g, kDiver).X, 163);
        EXPECT_EQ(Slot(*g, kDiver).Y, 125);
        for (int i = 12; i <= 15; ++i) {
            EXPECT_NE(Slot(*g, i).Visible, 0) << i;
            const int32_t expected = i <= c.lastSlot ? 4 : 4 + ((14 / 10 + i % 2) % 2);
            EXPECT_EQ(Slot(*g, i).Col, expected) << i;
        }
    }
}

// While rocket and wafer shake after a crash nothing is animated and the
// rocket is not clamped (at the right edge the first jiggle stands it at
// 186); the wafer made in the 29th frame keeps the old direction and takes
// the last jiggle step in the 30th.
TEST(ReviewWildWaffers, ShakingFramesNeitherAnimateNorClamp) {
    struct Case {
        int32_t rocketX, waferX;  // the wafer before its move of 3 to the right
        int32_t directionAfter;   // the wafer bounces off the right side at 185
    } cases[] = {{100, 97, 0}, {185, 182, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocketX);
        auto g = StartSubgame(kSceneWildWaffers);
        StepFrame(*g, kNoKeys);
        Put(*g, kRocket, c.rocketX, 147);
        Put(*g, kWafer, c.waferX, 123);
        g->SceneFlags[0] = 0;
        StepFrame(*g, kNoKeys);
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

// A crash ends a shot in flight: the shot is hidden and the request is
// dropped, so no new shot leaves the ship in that frame or the next unless
// fire is pressed again.
TEST(ReviewStarDust, CrashEndsTheShotInFlight) {
    auto g = StartSubgame(kSceneStarDust);
    Put(*g, kShip, 100, 145);
    Put(*g, kPlanet, 110, 130);
    PlaceSprite(*g, kShot, 30, 90, 2, 6, 1, false);  // far from the planet
    g->VelY = -3;
    StepFrame(*g, kNoKeys);
    EXPECT_EQ(g->SceneFlags[2], 12) << "the crash set the ship shaking";
    EXPECT_EQ(g->VelY, 0);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
    StepFrame(*g, kNoKeys);
    EXPECT_EQ(Slot(*g, kShot).Visible, 0);
    EXPECT_EQ(g->Score, 0);
}
