// Hills Are Alive: the ship's keys, the laser's flight and its test against
// the saucer on the launch frame, the saucer crossing to the right, the
// hills scrolling, the order of the random draws in set-up and play frames,
// and the hills picture the scroll wraps around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "base/bitmap.h"
#include "state/random.h"
#include "subgame_fixture.h"
#include "subgames/subgame_table.h"
#include "subgames/subgames.h"

namespace {

using namespace subgame_fixture;

// Keeps the saucer in the top-left corner, far from the ship's laser.
void ParkSaucerTopLeft(Game& g) {
    Slot(g, 12).X = 23;
    Slot(g, 12).Y = 35;
}

TEST(HillsAreAlive, SetUpPlacesShipSaucerLaserStarsAndScroll) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        auto g = StartSubgame(kSceneHillsAreAlive, seed);
        EXPECT_EQ(g->ScrollPos, 0);
        const Sprite& ship = Slot(*g, 11);
        EXPECT_EQ(std::make_pair(ship.X, ship.Y), std::make_pair(183, 85));
        EXPECT_EQ(std::make_pair(ship.Col, ship.Row), std::make_pair(0, 14));
        EXPECT_EQ(Slot(*g, 12).X, 23);
        EXPECT_GE(Slot(*g, 12).Y, 65);
        EXPECT_LE(Slot(*g, 12).Y, 174) << "the set-up saucer is not clamped yet";
        EXPECT_EQ(Slot(*g, 13).Visible, 0);
        EXPECT_EQ(std::make_pair(Slot(*g, 13).Col, Slot(*g, 13).Row), std::make_pair(2, 14));
        for (const StarPoint& s : g->Stars) {
            EXPECT_GE(s.X, 23);
            EXPECT_LE(s.X, 212);
            EXPECT_GE(s.Y, 35);
            EXPECT_LE(s.Y, 104);
        }
    }
}

TEST(HillsAreAlive, HillsScrollOnePixelRightPerFrameAndWrap) {
    auto g = StartSubgame(kSceneHillsAreAlive);
    for (int frame = 1; frame <= 400; ++frame) {
        StepFrame(*g, kNone);
        ASSERT_EQ(g->ScrollPos, (190 - frame % 190) % 190) << frame;
    }
}

TEST(HillsAreAlive, ShipMovesUpAndDownOnlyInsideTheWindow) {
    struct Case {
        Keys keys;
        int step;
    };
    const Case cases[] = {{kUp, -3}, {kDown, 3}, {Keys{.Up = true, .Down = true}, -3}, {kNone, 0},
                          {kLeft, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneHillsAreAlive);
        for (int i = 1; i <= 60; ++i) {
            StepFrame(*g, c.keys);
            const int expected = std::min(147, std::max(35, 85 + c.step * i));
            ASSERT_EQ(Slot(*g, 11).Y, expected) << i;
            ASSERT_EQ(Slot(*g, 11).X, 183);
            ASSERT_EQ(Slot(*g, 11).Col, (g->SceneTick / 2) % 2);
        }
    }
}

TEST(HillsAreAlive, MissedShotFliesFiftyStepsIsShownAtThirtyThreeThenEnds) {
    auto g = StartSubgame(kSceneHillsAreAlive);
    for (int i = 0; i < 30; ++i) StepFrame(*g, kDown);  // ship to the bottom, Y 147
    ASSERT_EQ(Slot(*g, 11).Y, 147);
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kFire);
    const Sprite& laser = Slot(*g, 13);
    EXPECT_EQ(laser.Visible, 1);
    EXPECT_EQ(std::make_pair(laser.X, laser.Y), std::make_pair(183, 157));
    EXPECT_EQ(g->VelX, -3);
    for (int step = 1; step <= 50; ++step) {
        ParkSaucerTopLeft(*g);
        // Fire during the flight changes nothing.
        StepFrame(*g, step % 2 ? kFire : kNone);
        ASSERT_EQ(laser.Visible, 1);
        ASSERT_EQ(laser.X, 183 - 3 * step);
        ASSERT_EQ(laser.Y, 157) << "the laser flies straight";
    }
    EXPECT_EQ(laser.X, 33);
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kFire);  // ends the shot even with fire held
    EXPECT_EQ(laser.Visible, 0);
    EXPECT_EQ(g->VelX, 0);
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kNone);
    EXPECT_EQ(laser.Visible, 0) << "no shot without fire";
    ParkSaucerTopLeft(*g);
    StepFrame(*g, kFire);  // held fire relaunches on the frame after the end
    EXPECT_EQ(laser.Visible, 1);
    EXPECT_EQ(laser.X, 183);
    EXPECT_EQ(g->Score, 0);
}

TEST(HillsAreAlive, ShotIsTestedOnItsLaunchFrameAgainstTheSaucer) {
    // The saucer moves 3 to the right before the test; with insets of 2 the
    // laser at X 183 hits a saucer at X 161 or more at the ship's height.
    struct Case {
        int saucerXBefore;
        bool hit;
    };
    const Case cases[] = {{152, false}, {155, false}, {158, true}, {170, true}, {180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saucerXBefore);
        auto g = StartSubgame(kSceneHillsAreAlive);
        Slot(*g, 12).X = c.saucerXBefore;
        Slot(*g, 12).Y = 85;
        StepFrame(*g, kFire);
        EXPECT_EQ(g->Score, c.hit ? 10 : 0);
        EXPECT_EQ(Slot(*g, 13).Visible, c.hit ? 0 : 1);
        EXPECT_EQ(g->VelX, c.hit ? 0 : -3);
        if (c.hit) {
            EXPECT_EQ(Slot(*g, 12).X, 23) << "a new saucer at the left";
            EXPECT_EQ(Slot(*g, 7).Text, "()#10");
        } else {
            EXPECT_EQ(Slot(*g, 12).X, c.saucerXBefore + 3);
        }
    }
}

TEST(HillsAreAlive, SaucerCrossesToTheRightAndRestartsClampedInTheWindow) {
    auto g = StartSubgame(kSceneHillsAreAlive, 11);
    std::set<int> xs;
    int restarts = 0;
    int lastX = Slot(*g, 12).X;
    for (int i = 0; i < 900; ++i) {
        const int y0 = Slot(*g, 12).Y;
        StepFrame(*g, kNone);
        const Sprite& s = Slot(*g, 12);
        xs.insert(s.X);
        ASSERT_GE(s.Y, 35);
        ASSERT_LE(s.Y, 147);
        if (s.X == 23) {
            ASSERT_EQ(lastX, 182) << "restarts only after X 182";
            ++restarts;
        } else {
            ASSERT_EQ(s.X, lastX + 3);
            ASSERT_LE(std::abs(s.Y - std::min(y0, 147)), 1) << "wobbles by one pixel";
        }
        lastX = s.X;
    }
    EXPECT_EQ(xs.size(), 54u);
    EXPECT_EQ(*xs.begin(), 23);
    EXPECT_EQ(*xs.rbegin(), 182);
    EXPECT_GE(restarts, 15);
}

// Random keys through whole games: the ship keeps its column, ship and
// saucer stay in the window, the laser between the ship and X 33.
TEST(HillsAreAlive, RandomKeysKeepShipSaucerAndLaserInTheWindow) {
    PlayWithRandomKeys(kSceneHillsAreAlive, {21u, 22u}, [](Game& g) {
        const Sprite& ship = Slot(g, 11);
        const Sprite& saucer = Slot(g, 12);
        const Sprite& laser = Slot(g, 13);
        ASSERT_EQ(ship.X, 183);
        ASSERT_TRUE(ship.Y >= 35 && ship.Y <= 147) << ship.Y;
        ASSERT_TRUE(saucer.Y >= 35 && saucer.Y <= 147 && saucer.X >= 23 && saucer.X <= 182)
            << saucer.X;
        ASSERT_TRUE(g.ScrollPos >= 0 && g.ScrollPos < 190);
        if (laser.Visible) {
            ASSERT_TRUE(laser.X >= 33 && laser.X <= 183);
        }
    });
}

TEST(HillsAreAlive, SetUpScattersStarsAndTheSaucerAndPlayWobblesBeforeRelaunching) {
    std::set<int32_t> saucerHeights;
    for (uint64_t seed : {3u, 41u, 977u}) {
        SCOPED_TRACE(seed);
        auto g = EnterSubgame(kSceneHillsAreAlive, seed);
        SubgameUpdate(*g);
        ExpectStarsScatteredOverTheUpperSky(*g);
        ExpectStarsFollowTheSeed(kSceneHillsAreAlive, seed);
        // The saucer at the left edge, 65..174 high: unclamped on the set-up
        // frame, and drawn (not the same for every seed).
        EXPECT_EQ(Slot(*g, 12).X, 23);
        EXPECT_TRUE(Slot(*g, 12).Y >= 65 && Slot(*g, 12).Y <= 174) << Slot(*g, 12).Y;
        saucerHeights.insert(Slot(*g, 12).Y);
        Rng replay;

        // A saucer about to leave at the right: the wobble is drawn first,
        // then the new saucer's height, which the clamp keeps in the window.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            Slot(*g, 12).X = 183;
            Slot(*g, 12).Y = 100;
            replay = g->Random;
            SubgameUpdate(*g);
            RandomBelow(replay, 2);
            int y = 65 + RandomBelow(replay, 110);
            if (y > 147) y = 147;
            EXPECT_EQ(Slot(*g, 12).X, 23);
            EXPECT_EQ(Slot(*g, 12).Y, y);
            EXPECT_EQ(Slot(*g, 12).Col, 3);
            EXPECT_EQ(g->Random.State, replay.State);
        }
    }
    EXPECT_GT(saucerHeights.size(), 1u) << "the saucer starts at one height whatever the seed";
}

TEST(HillsAreAlive, PictureSkyOverTheStarsIsBlackAndTheEdgesJoin) {
    auto g = NewGame();
    const Bitmap& s = *g->SpriteSheet;
    auto top = [&](int c) {
        int y = 0;
        while (y < 140 && s.At(321 + c, 410 + y) == kBlack) ++y;
        return y;
    };
    for (int c = 0; c < 190; ++c) {
        ASSERT_GE(top(c), 70) << "stars are placed in rows 0..69 of the picture";
        ASSERT_LT(top(c), 120) << "hills in every column";
        ASSERT_NE(s.At(321 + c, 410 + 139), kBlack) << "the bottom strip";
    }
    EXPECT_LE(std::abs(top(0) - top(189)), 2) << "the wrap-around seam";
}

}  // namespace
