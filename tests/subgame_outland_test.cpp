// Outland: the landscape scrolling under the keys and carrying the saucer,
// the saucer's fall, the shot's climb in its column, the reach of a hit, and
// the order of the random draws in set-up and play frames.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "state/random.h"
#include "subgame_fixture.h"
#include "subgames/subgame_table.h"
#include "subgames/subgames.h"

namespace {

using namespace subgame_fixture;

// Keeps the saucer left of the window, where it is hidden and cannot be hit.
void ParkSaucerOutside(Game& g) {
    Slot(g, 12).X = 0;
    Slot(g, 12).Y = 35;
}

TEST(Outland, ScrollCarriesTheSaucerWithTheLandscape) {
    struct Case {
        Keys keys;
        int step;
    };
    const Case cases[] = {{kLeft, -3}, {kRight, 3}, {Keys{.Left = true, .Right = true}, -3},
                          {kNone, 0}, {kUp, 0}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneOutland);
        int scroll = 0;
        for (int i = 0; i < 120; ++i) {
            Slot(*g, 12).X = 100;
            Slot(*g, 12).Y = 40;
            StepFrame(*g, c.keys);
            scroll = ((scroll + c.step) % 190 + 190) % 190;
            ASSERT_EQ(g->ScrollPos, scroll);
            const int moved = Slot(*g, 12).X - 100;
            ASSERT_TRUE(moved == -c.step + 1 || moved == -c.step - 1) << moved;
            ASSERT_EQ(Slot(*g, 12).Y, 42);
        }
    }
}

TEST(Outland, SaucerFallsTwoPixelsAndIsHiddenOutsideTheWindow) {
    auto g = StartSubgame(kSceneOutland, 5);
    int launches = 0;
    for (int i = 0; i < 600; ++i) {
        const int y0 = Slot(*g, 12).Y;
        StepFrame(*g, kNone);
        const Sprite& s = Slot(*g, 12);
        if (y0 + 2 > 145) {
            ++launches;
            ASSERT_EQ(s.Y, 35);
            ASSERT_GE(s.X, 52);
            ASSERT_LE(s.X, 213);
        } else {
            ASSERT_EQ(s.Y, y0 + 2);
        }
        ASSERT_EQ(s.Visible, (s.X < 23 || s.X > 185) ? 0 : 1) << s.X;
    }
    EXPECT_EQ(launches, 10) << "56 frames per fall";
}

TEST(Outland, ShotClimbsThirtyFourStepsAndKeepsItsColumnWhileScrolling) {
    auto g = StartSubgame(kSceneOutland);
    ParkSaucerOutside(*g);
    StepFrame(*g, Keys{.Right = true, .Fire = true});
    const Sprite& shot = Slot(*g, 13);
    ASSERT_EQ(shot.Visible, 1);
    EXPECT_EQ(std::make_pair(shot.X, shot.Y), std::make_pair(106, 145));
    for (int step = 1; step <= 34; ++step) {
        ParkSaucerOutside(*g);
        StepFrame(*g, step % 3 == 0 ? kLeft : Keys{.Right = true, .Fire = true});
        ASSERT_EQ(shot.Visible, 1);
        ASSERT_EQ(shot.Y, 145 - 3 * step);
        ASSERT_EQ(shot.X, 106);
    }
    EXPECT_EQ(shot.Y, 43);
    ParkSaucerOutside(*g);
    StepFrame(*g, kNone);
    EXPECT_EQ(shot.Visible, 0);
    EXPECT_EQ(g->VelY, 0);
    EXPECT_EQ(g->Score, 0);
}

TEST(Outland, HitNeedsTheSaucerBetweenNinetyFiveAndOneHundredFourteen) {
    auto g = StartSubgame(kSceneOutland);
    for (int x = 85; x <= 125; ++x) {
        SCOPED_TRACE(x);
        // A fresh shot launched at the cannon this frame; the saucer falls 2
        // before the test and wobbles only after it.
        Slot(*g, 13).Visible = 0;
        g->VelY = 0;
        Slot(*g, 12).X = x;
        Slot(*g, 12).Y = 126;
        const int score = g->Score;
        StepFrame(*g, kFire);
        const bool hit = x >= 95 && x <= 114;
        ASSERT_EQ(g->Score, score + (hit ? 10 : 0));
        ASSERT_EQ(Slot(*g, 13).Visible, hit ? 0 : 1);
        ASSERT_EQ(g->VelY, hit ? 0 : -3);
        if (hit) {
            ASSERT_EQ(Slot(*g, 12).Y, 35) << "a new saucer at the top";
        }
    }
}

TEST(Outland, HitNeedsTheSaucerNearTheShotsHeight) {
    // Shot at Y 145 on its launch frame: the saucer (after its fall of 2) must
    // lie from 22 above to 11 below it.
    auto g = StartSubgame(kSceneOutland);
    for (int y = 110; y <= 143; ++y) {
        SCOPED_TRACE(y);
        Slot(*g, 13).Visible = 0;
        g->VelY = 0;
        Slot(*g, 12).X = 104;
        Slot(*g, 12).Y = y;
        const int score = g->Score;
        StepFrame(*g, kFire);
        const int atTest = y + 2;
        const bool hit = atTest >= 145 - 22 && atTest <= 145 + 11;
        ASSERT_EQ(g->Score, score + (hit ? 10 : 0));
    }
}

// Random keys through whole games: the cannon stays put, the saucer in the
// window's height, the shot in the cannon's column.
TEST(Outland, RandomKeysKeepCannonSaucerAndShotInPlace) {
    PlayWithRandomKeys(kSceneOutland, {21u, 22u}, [](Game& g) {
        const Sprite& cannon = Slot(g, 11);
        const Sprite& saucer = Slot(g, 12);
        const Sprite& shot = Slot(g, 13);
        ASSERT_EQ(std::make_pair(cannon.X, cannon.Y), std::make_pair(104, 145));
        ASSERT_TRUE(saucer.Y >= 35 && saucer.Y <= 145);
        ASSERT_TRUE(g.ScrollPos >= 0 && g.ScrollPos < 190);
        if (shot.Visible) {
            ASSERT_EQ(shot.X, 106);
            ASSERT_TRUE(shot.Y >= 43 && shot.Y <= 145);
        }
    });
}

TEST(Outland, RandomDrawsRelaunchBeforeTheWobbleOfTheSameFrame) {
    std::set<int32_t> saucerPlaces;
    for (uint64_t seed : {5u, 58u, 4242u}) {
        SCOPED_TRACE(seed);
        auto g = EnterSubgame(kSceneOutland, seed);
        SubgameUpdate(*g);
        ExpectStarsScatteredOverTheUpperSky(*g);
        ExpectStarsFollowTheSeed(kSceneOutland, seed);
        // The saucer on the top row, 53..212 across, drawn (not the same
        // place for every seed).
        EXPECT_TRUE(Slot(*g, 12).X >= 53 && Slot(*g, 12).X <= 212) << Slot(*g, 12).X;
        EXPECT_EQ(Slot(*g, 12).Y, 35);
        saucerPlaces.insert(Slot(*g, 12).X);
        Rng replay;

        // A saucer on the cannon's row falls past it: the new saucer's X is
        // drawn first, and the wobble of this frame then moves it by one.
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            Slot(*g, 12).X = 30;
            Slot(*g, 12).Y = 145;
            replay = g->Random;
            SubgameUpdate(*g);
            int x = 53 + RandomBelow(replay, 160);
            x += RandomBelow(replay, 2) == 0 ? 1 : -1;
            EXPECT_EQ(Slot(*g, 12).X, x);
            EXPECT_EQ(Slot(*g, 12).Y, 35);
            EXPECT_EQ(Slot(*g, 12).Visible, x >= 23 && x <= 185 ? 1 : 0);
            EXPECT_EQ(g->Random.State, replay.State);
        }
    }
    EXPECT_GT(saucerPlaces.size(), 1u) << "the saucer starts at one place whatever the seed";
}

}  // namespace
