// Jay Walk: the keys, the traffic (its cycles, the lanes' cars kept apart),
// the danger band of the road, the girls in turn, and the car that runs the
// man over and ends the game early.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "subgames/subgames.h"
#include "subgames_b_fixture.h"

namespace {

using namespace subgames_b;

constexpr int kMan = 11;
// Car slots by lane: the upper and lower lanes drive right, the middle left.
const std::vector<int> kUpperLane = {12, 13, 14, 15};
const std::vector<int> kMiddleLane = {16, 17, 18, 19};
const std::vector<int> kLowerLane = {26, 21, 22, 23};

std::unique_ptr<Game> Started() {
    auto g = EnterSubgame(kSceneJayWalk);
    StepFrame(*g, NoKeys());  // set-up frame
    return g;
}

TEST(JayWalk, KeysLeftAndUpWinTheirPairs) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    };
    const Case cases[] = {
        {NoKeys(), 0, 0},
        {Held(true, true, true, true, false), -2, -2},
        {Held(false, true, false, true, true), 2, 2},
        {Held(false, false, true, false, false), 0, -2},
    };
    for (const Case& c : cases) {
        Game g;
        g.VelX = 9;
        g.VelY = 9;
        g.KeyLeft = c.keys.Left;
        g.KeyRight = c.keys.Right;
        g.KeyUp = c.keys.Up;
        g.KeyDown = c.keys.Down;
        g.KeyFire = c.keys.Fire;
        JayWalkInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(JayWalk, TrafficCyclesAndTheCarsOfALaneNeverOverlap) {
    auto g = Started();
    struct Lane {
        std::vector<int> slots;
        int32_t y, period, minX, maxX;
    };
    const Lane lanes[] = {{kUpperLane, 70, 84, 23, 189},
                          {kMiddleLane, 94, 169, 25, 193},
                          {kLowerLane, 118, 84, 23, 189}};
    std::vector<int32_t> start;
    for (const Lane& l : lanes)
        for (int slot : l.slots) {
            EXPECT_EQ(SlotOf(*g, slot).Visible, 1);
            EXPECT_EQ(SlotOf(*g, slot).Y, l.y);
            EXPECT_EQ(SlotOf(*g, slot).Row, 12);
            start.push_back(SlotOf(*g, slot).X);
        }
    for (int frame = 1; frame <= 990; ++frame) {
        StepFrame(*g, NoKeys());
        size_t i = 0;
        for (const Lane& l : lanes) {
            for (int slot : l.slots) {
                const Sprite& car = SlotOf(*g, slot);
                ASSERT_GE(car.X, l.minX);
                ASSERT_LE(car.X, l.maxX);
                if (frame % l.period == 0) {
                    ASSERT_EQ(car.X, start[i]) << "slot " << slot;
                }
                ++i;
            }
        }
        // A lane's four cars are 26 wide and must stay apart.
        for (const std::vector<int>* lane : {&kUpperLane, &kMiddleLane, &kLowerLane})
            for (size_t a = 0; a < lane->size(); ++a)
                for (size_t b = a + 1; b < lane->size(); ++b)
                    ASSERT_GE(std::abs(SlotOf(*g, (*lane)[a]).X - SlotOf(*g, (*lane)[b]).X), 26)
                        << "frame " << frame << " slots " << (*lane)[a] << ", " << (*lane)[b];
    }
    EXPECT_EQ(g->SceneFlags[1], 0);
}

// Stands still at (100, y) until a car hits him or 200 frames have passed.
bool HitStandingAt(int32_t y) {
    auto g = Started();
    SlotOf(*g, kMan).X = 100;
    SlotOf(*g, kMan).Y = y;
    for (int frame = 0; frame < 200 && g->SceneFlags[1] == 0; ++frame) StepFrame(*g, NoKeys());
    return g->SceneFlags[1] == 1;
}

TEST(JayWalk, TheRoadIsDangerousFromY55ToY128) {
    struct Case {
        int32_t y;
        bool hit;
    };
    const Case cases[] = {{35, false}, {54, false}, {55, true},  {70, true},
                          {94, true},  {128, true}, {129, false}, {153, false}};
    for (const Case& c : cases) EXPECT_EQ(HitStandingAt(c.y), c.hit) << "Y " << c.y;
}

TEST(JayWalk, TheGirlsWaitInTurnAndEachVisitScoresTen) {
    auto g = Started();
    Sprite& man = SlotOf(*g, kMan);
    struct Visit {
        int32_t x, y;
        int32_t scoreAfter, waitingAfter;
    };
    const Visit visits[] = {
        {190, 151, 0, 0},  {36, 44, 10, 1},   {36, 44, 10, 1},
        {181, 153, 20, 0}, {181, 153, 20, 0}, {25, 35, 30, 1},
    };
    for (const Visit& v : visits) {
        man.X = v.x;
        man.Y = v.y;
        StepFrame(*g, NoKeys());
        EXPECT_EQ(g->Score, v.scoreAfter) << v.x << "," << v.y;
        EXPECT_EQ(g->SceneFlags[0], v.waitingAfter);
    }
    // Whoever waits waves; the other stands still.
    man.X = 120;
    man.Y = 150;
    for (int i = 0; i < 12; ++i) {
        StepFrame(*g, NoKeys());
        const int waiting = 24 + g->SceneFlags[0];
        EXPECT_EQ(SlotOf(*g, waiting).Col, (g->SceneTick / 3) % 2);
        EXPECT_EQ(SlotOf(*g, 24 + 25 - waiting).Col, 0);
    }
    EXPECT_EQ(g->SceneFlags[1], 0);
}

TEST(JayWalk, ACarRunsHimOverCarriesHimOffAndEndsTheGameEarly) {
    auto g = Started();
    Sprite& man = SlotOf(*g, kMan);
    int frames = 0;
    // Walk straight up into the traffic.
    while (g->SceneFlags[1] == 0 && frames < 200) {
        StepFrame(*g, Held(false, false, true, false, false));
        ++frames;
    }
    ASSERT_EQ(g->SceneFlags[1], 1);
    std::vector<int32_t> cars;
    for (int slot : {12, 13, 14, 15, 16, 17, 18, 19, 26, 21, 22, 23}) cars.push_back(SlotOf(*g, slot).X);
    std::string lastTime;
    while (g->Scene == kSceneJayWalk && frames < 400) {
        const int32_t x = man.X;
        const int32_t y = man.Y;
        lastTime = SlotOf(*g, 20).Text;
        StepFrame(*g, Held(false, true, false, true, false));
        ++frames;
        if (g->Scene != kSceneJayWalk) break;
        ASSERT_EQ(man.Y, y);
        if (x > 33) {
            ASSERT_EQ(man.X, x - 10);
        } else {
            ASSERT_EQ(g->SceneTick, 998);
        }
        size_t i = 0;
        for (int slot : {12, 13, 14, 15, 16, 17, 18, 19, 26, 21, 22, 23})
            ASSERT_EQ(SlotOf(*g, slot).X, cars[i++]) << "the traffic stops";
    }
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(SlotOf(*g, 20).Text, lastTime);
    EXPECT_NE(lastTime, "TIME 1");
    EXPECT_EQ(g->Score, 0);
}

}  // namespace
