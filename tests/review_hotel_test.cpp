// A second look at the hotel: the door table's fill and swap order, what the
// lives counter does with the unlimited-lives cheat entered late, the enemies
// during a lift ride, and the pauses in which the corridor stands still.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "game/frame.h"
#include "hotel_fixture.h"
#include "hotel/hotel.h"
#include "state/doors.h"
#include "state/helpers.h"
#include "state/random.h"
#include "subgames/subgame_table.h"

namespace {

using namespace hotel_fixture;

std::unique_ptr<Game> InCorridor() { return hotel_fixture::InCorridor(23); }

}  // namespace

TEST(ReviewDoors, FillIsLaidOutByFloorsAndSwappedInTheDrawOrder) {
    // The table before the shuffle, floor by floor, columns left to right.
    const int32_t unshuffled[4][6] = {
        {4, 5, 6, 7, 8, 9},
        {10, 11, 12, 13, 14, 15},
        {16, 17, 100, 103, 104, 105},
        {600, 600, 600, 600, 600, 600},
    };
    for (uint64_t seed = 0; seed < 12; ++seed) {
        auto shuffled = std::make_unique<Game>();
        auto replay = std::make_unique<Game>();
        SeedRandom(shuffled->Random, seed);
        SeedRandom(replay->Random, seed);
        ShuffleDoors(*shuffled, SubgameScenes());

        // The same draws from the same generator: two columns, then two
        // floors, each pair of entries swapped, 51 times.
        int32_t want[6][4];
        for (int c = 0; c < 6; ++c)
            for (int f = 0; f < 4; ++f) want[c][f] = unshuffled[f][c];
        for (int n = 0; n < 51; ++n) {
            const int a = Random(*replay, 6);
            const int b = Random(*replay, 6);
            const int c = Random(*replay, 4);
            const int d = Random(*replay, 4);
            std::swap(want[a][c], want[b][d]);
        }
        for (int c = 0; c < 6; ++c)
            for (int f = 0; f < 4; ++f)
                EXPECT_EQ(shuffled->Doors[c][f], want[c][f])
                    << "seed " << seed << " column " << c << " floor " << f;
        // Nothing more is drawn: both generators are at the same place.
        EXPECT_EQ(Random(*shuffled, 1000000), Random(*replay, 1000000)) << "seed " << seed;
    }
}

TEST(ReviewCapture, TheCounterIsTestedBeforeItIsLowered) {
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
        auto g = InCorridor();
        PutHero(*g, 200, 2);
        SetLives(*g, c.lives);
        g->CheatMode = c.cheat;
        // The enemy of floor 2 walks into the hero on the next step.
        Slot(*g, 4).X = 198;
        Slot(*g, 4).Y = 249;
        Slot(*g, 4).Visible = 2;
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneCaught) << "lives " << c.lives << " cheat " << c.cheat;
        int frames = 0;
        while (g->Scene == kSceneCaught && frames < 100) {
            StepFrame(*g, kNone);
            ++frames;
        }
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(g->Scene, c.nextScene) << "lives " << c.lives << " cheat " << c.cheat;
        EXPECT_EQ(g->Lives, c.livesAfter) << "lives " << c.lives << " cheat " << c.cheat;
        EXPECT_EQ(Slot(*g, 6).Text, "[]#" + std::to_string(c.livesAfter));
    }
}

TEST(ReviewLift, EnemiesPatrolThroughTheRideAndTurnTowardsTheHeroFirst) {
    auto g = InCorridor();
    PutHero(*g, 330, 2);
    // One enemy on the hero's floor walking away from him, one beyond the
    // patrol end.
    Slot(*g, 4) = Sprite{};
    PlaceSprite(*g, 4, 500, 249, 0, 3, 2, true);
    PlaceSprite(*g, 3, 100, 148, 0, 2, 2, true);
    // The ride's first update runs in the frame that calls the lift.
    StepFrame(*g, kFireLeft);
    ASSERT_EQ(g->Scene, kSceneLiftUp);
    ASSERT_EQ(g->SceneTick, 1);
    EXPECT_EQ(Slot(*g, 4).Visible, 1) << "turned towards the hero";
    EXPECT_EQ(Slot(*g, 4).X, 498);
    EXPECT_EQ(Slot(*g, 3).Visible, 2) << "the hero is to its right";
    EXPECT_EQ(Slot(*g, 3).X, 102);

    // The enemy walks straight through the hero in the lift: no capture.
    int32_t x = Slot(*g, 4).X;
    for (int t = 2; t <= 134; ++t) {
        if (t == 20) {
            Slot(*g, 4).X = 332;
            Slot(*g, 4).Y = Slot(*g, 1).Y;
            x = 332;
        }
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneLiftUp) << "tick " << t;
        x -= 2;
        EXPECT_EQ(Slot(*g, 4).X, x) << "tick " << t;
    }
    // The view went up with the hero.
    EXPECT_EQ(g->ViewY, Slot(*g, 1).Y - 110);
    EXPECT_EQ(Slot(*g, 1).Y, 148);
}

TEST(ReviewCorridor, NothingMovesWhileTheHeroIsCaughtReadyOrAtADoor) {
    enum class Pause { Caught, Ready, Door };
    for (Pause pause : {Pause::Caught, Pause::Ready, Pause::Door}) {
        auto g = InCorridor();
        PutHero(*g, 230, 1);
        g->Doors[2][1] = 5;  // a subgame behind the door at the hero
        PlaceSprite(*g, 2, 500, 47, 0, 1, 1, true);
        PlaceSprite(*g, 5, 150, 350, 0, 4, 2, true);
        int frames = 0;
        if (pause == Pause::Caught) {
            PlaceSprite(*g, 3, 228, 148, 0, 2, 2, true);
            StepFrame(*g, kNone);
            ASSERT_EQ(g->Scene, kSceneCaught);
            frames = 29;
        } else if (pause == Pause::Ready) {
            SetScene(*g, kSceneReady, 0);
            frames = 73;
        } else {
            StepFrame(*g, kFireDown);  // also the opening's first update
            ASSERT_EQ(g->Scene, kSceneDoorOpening);
            // An enemy right on the hero catches nobody behind a door.
            PlaceSprite(*g, 3, 230, 148, 0, 2, 2, true);
            frames = 28;
        }
        const int32_t viewX = g->ViewX, viewY = g->ViewY;
        std::array<std::pair<int32_t, int32_t>, 4> enemies;
        for (int i = 0; i < 4; ++i) enemies[static_cast<size_t>(i)] = {Slot(*g, 2 + i).X, Slot(*g, 2 + i).Y};
        const int32_t scene = g->Scene;
        for (int n = 0; n < frames; ++n) {
            StepFrame(*g, kNone);
            ASSERT_EQ(g->Scene, scene) << "frame " << n + 1;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Slot(*g, 2 + i).X, enemies[static_cast<size_t>(i)].first) << "enemy " << i;
            EXPECT_EQ(Slot(*g, 2 + i).Y, enemies[static_cast<size_t>(i)].second) << "enemy " << i;
        }
        EXPECT_EQ(g->ViewX, viewX);
        EXPECT_EQ(g->ViewY, viewY) << "the view does not follow a flung hero";
        // The pause then ends as it should.
        StepFrame(*g, kNone);
        EXPECT_NE(g->Scene, scene);
    }
}
