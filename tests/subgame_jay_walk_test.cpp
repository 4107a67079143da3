// Jay Walk: the keys, the traffic (its cycles, the lanes' cars kept apart),
// the danger band of the road, the girls in turn, and the car that runs the
// man over and ends the game early, the exact reach of a car, and the
// walking pictures.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

namespace {

using namespace subgame_fixture;

constexpr int kMan = 11;
// Car slots by lane: the upper and lower lanes drive right, the middle left.
const std::vector<int> kUpperLane = {12, 13, 14, 15};
const std::vector<int> kMiddleLane = {16, 17, 18, 19};
const std::vector<int> kLowerLane = {26, 21, 22, 23};

TEST(JayWalk, KeysLeftAndUpWinTheirPairs) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    };
    const Case cases[] = {
        {kNone, 0, 0},
        {Keys{true, true, true, true, false}, -2, -2},
        {Keys{false, true, false, true, true}, 2, 2},
        {kUp, 0, -2},
    };
    for (const Case& c : cases) {
        Game g;
        g.VelX = 9;
        g.VelY = 9;
        HoldKeys(g, c.keys);
        JayWalkInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(JayWalk, TrafficCyclesAndTheCarsOfALaneNeverOverlap) {
    auto g = StartSubgame(kSceneJayWalk);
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
            EXPECT_EQ(Slot(*g, slot).Visible, 1);
            EXPECT_EQ(Slot(*g, slot).Y, l.y);
            EXPECT_EQ(Slot(*g, slot).Row, 12);
            start.push_back(Slot(*g, slot).X);
        }
    for (int frame = 1; frame <= 990; ++frame) {
        StepFrame(*g, kNone);
        size_t i = 0;
        for (const Lane& l : lanes) {
            for (int slot : l.slots) {
                const Sprite& car = Slot(*g, slot);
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
                    ASSERT_GE(std::abs(Slot(*g, (*lane)[a]).X - Slot(*g, (*lane)[b]).X), 26)
                        << "frame " << frame << " slots " << (*lane)[a] << ", " << (*lane)[b];
    }
    EXPECT_EQ(g->SceneFlags[1], 0);
}

// Stands still at (100, y) until a car hits him or 200 frames have passed.
bool HitStandingAt(int32_t y) {
    auto g = StartSubgame(kSceneJayWalk);
    Slot(*g, kMan).X = 100;
    Slot(*g, kMan).Y = y;
    for (int frame = 0; frame < 200 && g->SceneFlags[1] == 0; ++frame) StepFrame(*g, kNone);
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
    auto g = StartSubgame(kSceneJayWalk);
    Sprite& man = Slot(*g, kMan);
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
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, v.scoreAfter) << v.x << "," << v.y;
        EXPECT_EQ(g->SceneFlags[0], v.waitingAfter);
    }
    // Whoever waits waves; the other stands still.
    man.X = 120;
    man.Y = 150;
    for (int i = 0; i < 12; ++i) {
        StepFrame(*g, kNone);
        const int waiting = 24 + g->SceneFlags[0];
        EXPECT_EQ(Slot(*g, waiting).Col, (g->SceneTick / 3) % 2);
        EXPECT_EQ(Slot(*g, 24 + 25 - waiting).Col, 0);
    }
    EXPECT_EQ(g->SceneFlags[1], 0);
}

TEST(JayWalk, ACarRunsHimOverCarriesHimOffAndEndsTheGameEarly) {
    auto g = StartSubgame(kSceneJayWalk);
    Sprite& man = Slot(*g, kMan);
    int frames = 0;
    // Walk straight up into the traffic.
    while (g->SceneFlags[1] == 0 && frames < 200) {
        StepFrame(*g, kUp);
        ++frames;
    }
    ASSERT_EQ(g->SceneFlags[1], 1);
    std::vector<int32_t> cars;
    for (int slot : {12, 13, 14, 15, 16, 17, 18, 19, 26, 21, 22, 23}) cars.push_back(Slot(*g, slot).X);
    std::string lastTime;
    while (g->Scene == kSceneJayWalk && frames < 400) {
        const int32_t x = man.X;
        const int32_t y = man.Y;
        lastTime = Slot(*g, 20).Text;
        StepFrame(*g, Keys{false, true, false, true, false});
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
            ASSERT_EQ(Slot(*g, slot).X, cars[i++]) << "the traffic stops";
    }
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(Slot(*g, 20).Text, lastTime);
    EXPECT_NE(lastTime, "TIME 1");
    EXPECT_EQ(g->Score, 0);
}

// The road man's pictures follow the position before his step, and a
// diagonal walk shows the vertical picture.
TEST(JayWalk, PicturesFollowThePositionBeforeTheStep) {
    struct Case {
        const char* what;
        Keys keys;
        int32_t x, y, col;
    };
    // From (100, 150), below the road and clear of the girls.
    const Case cases[] = {
        {"right", kRight, 102, 150, 2},  {"left", kLeft, 98, 150, 0},
        {"up", kUp, 100, 148, 5},        {"down", kDown, 100, 152, 7},
        {"right and down", Keys{.Right = true, .Down = true}, 102, 152, 7},
        {"left and up", Keys{.Left = true, .Up = true}, 98, 148, 5},
        {"standing", kNone, 100, 150, 3},
    };
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneJayWalk);
        Sprite& man = Slot(*g, 11);
        man.X = 100;
        man.Y = 150;
        man.Col = 3;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.x) << c.what;
        EXPECT_EQ(man.Y, c.y) << c.what;
        EXPECT_EQ(man.Col, c.col) << c.what;
        EXPECT_EQ(g->SceneFlags[1], 0) << c.what;
    }
}

// A car (26 x 16, insets 2) reaches the man when, after its move, its X lies
// from 20 left to 3 right of his and its Y from 10 above to 15 below his.
TEST(JayWalk, TheReachOfACar) {
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {-20, 0, true}, {-21, 0, false}, {3, 0, true},  {4, 0, false},
        {0, -10, true}, {0, -11, false}, {0, 15, true}, {0, 16, false},
    };
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneJayWalk);
        Sprite& man = Slot(*g, 11);
        man.X = 100;
        man.Y = 150;  // below the road: only the car moved here can reach him
        Sprite& car = Slot(*g, 12);  // drives right 2 pixels before the test
        car.X = 100 + c.dx - 2;
        car.Y = 150 + c.dy;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[1] == 1, c.hit) << c.dx << "," << c.dy;
    }
}

}  // namespace
