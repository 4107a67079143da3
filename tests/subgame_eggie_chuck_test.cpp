// Eggie Chuck: the keys, the climb up all three ladders to the top girder,
// walking only on girders, the eggs and the new set, the birds' beats, and
// the bird's touch that carries the man off and ends the game early (also
// in the frame of the last egg), and his pictures on girders and ladders.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

namespace {

using namespace subgame_fixture;

constexpr int kMan = 27;
constexpr int kEggSlots[] = {15, 16, 17, 18, 19, 21, 22};
constexpr int kLadderSlots[] = {12, 13, 14};

// Takes the birds and eggs out of the man's way (birds keep their Y).
void ClearTheWay(Game& g) {
    for (int i = 0; i < 4; ++i) Slot(g, 23 + i).Y = 400;
    for (int slot : kEggSlots) Slot(g, slot).Y = 400;
}

// Walks to the foot of the ladder and climbs it until he stands on the next
// girder; returns false if he gets nowhere in 200 frames.
bool ClimbLadder(Game& g, int ladderSlot) {
    Sprite& man = Slot(g, kMan);
    const Sprite& ladder = Slot(g, ladderSlot);
    const int32_t startY = man.Y;
    for (int i = 0; i < 200 && std::abs(man.X - ladder.X) > 8; ++i)
        StepFrame(g, man.X < ladder.X ? kRight : kLeft);
    for (int i = 0; i < 200 && man.Y > startY - 36; ++i) StepFrame(g, kUp);
    StepFrame(g, kUp);  // off the ladder's zone, one more press does nothing
    return man.Y == startY - 36;
}

TEST(EggieChuck, KeysUpAndLeftWinTheirPairs) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    };
    const Case cases[] = {
        {kNone, 0, 0},
        {Keys{true, true, false, false, true}, -2, 0},
        {kRight, 2, 0},
        {Keys{false, false, true, true, false}, 0, -3},
        {kDown, 0, 3},
        {Keys{true, false, false, true, false}, -2, 3},
    };
    for (const Case& c : cases) {
        Game g;
        g.VelX = 9;
        g.VelY = 9;
        HoldKeys(g, c.keys);
        EggieChuckInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(EggieChuck, TheThreeLaddersLeadFromTheLowestGirderToTheTop) {
    auto g = StartSubgame(kSceneEggieChuck);
    ClearTheWay(*g);
    Sprite& man = Slot(*g, kMan);
    ASSERT_EQ(man.X, 33);
    ASSERT_EQ(man.Y, 152);
    const int32_t girders[] = {116, 80, 44};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ClimbLadder(*g, kLadderSlots[i])) << "ladder slot " << kLadderSlots[i];
        EXPECT_EQ(man.Y, girders[i]);
        EXPECT_EQ(man.X, Slot(*g, kLadderSlots[i]).X + 2) << "he stepped onto the ladder";
        // Every ladder stands inside the window, where he can walk.
        EXPECT_GE(Slot(*g, kLadderSlots[i]).X, 23);
        EXPECT_LE(Slot(*g, kLadderSlots[i]).X + 10, 212);
    }
    // On the top girder he walks again, and cannot climb down the top ladder.
    const int32_t x = man.X;
    StepFrame(*g, kLeft);
    EXPECT_EQ(man.X, x - 2);
    StepFrame(*g, kRight);
    StepFrame(*g, kDown);
    EXPECT_EQ(man.Y, 44);
    EXPECT_EQ(g->Scene, kSceneEggieChuck);
}

TEST(EggieChuck, HeWalksOnlyOnGirdersAndSinksBelowTheLowestOne) {
    auto g = StartSubgame(kSceneEggieChuck);
    ClearTheWay(*g);
    Sprite& man = Slot(*g, kMan);
    const Sprite& ladder = Slot(*g, 12);
    for (int i = 0; i < 100 && std::abs(man.X - ladder.X) > 8; ++i) StepFrame(*g, kRight);
    StepFrame(*g, kUp);
    ASSERT_EQ(man.Y, 149);
    const int32_t x = man.X;
    RunFrames(*g, 3, kRight);
    EXPECT_EQ(man.X, x) << "no walking halfway up a ladder";
    EXPECT_EQ(man.Col, 4 + (man.Y / 2) % 2) << "the climbing picture while he stands on it";

    // Down past the girder: the clamp holds him at Y 153, off every girder.
    RunFrames(*g, 4, kDown);
    EXPECT_EQ(man.Y, 153);
    RunFrames(*g, 5, kRight);
    EXPECT_EQ(man.X, x);
    // Climbing up from there in steps of 3 never lands on the girder again.
    RunFrames(*g, 30, kUp);
    EXPECT_NE((man.Y - 152) % 36, 0);
    EXPECT_LT(man.Y, 152);
    RunFrames(*g, 5, kRight);
    EXPECT_EQ(man.X, x);
}

TEST(EggieChuck, EachEggScoresTenAndTheSeventhLaysOutANewSet) {
    auto g = StartSubgame(kSceneEggieChuck);
    ClearTheWay(*g);
    // All seven eggs along the lowest girder, in his way.
    int x = 50;
    for (int slot : kEggSlots) {
        Slot(*g, slot).X = x;
        Slot(*g, slot).Y = 164;
        x += 17;
    }
    Sprite& man = Slot(*g, kMan);
    int taken = 0;
    for (int frame = 0; frame < 200 && taken < 7; ++frame) {
        const int32_t score = g->Score;
        StepFrame(*g, kRight);
        if (g->Score != score) {
            ++taken;
            EXPECT_EQ(g->Score, score + 10);
            if (taken < 7) {
                EXPECT_EQ(g->SceneFlags[0], 7 - taken);
            }
        }
    }
    ASSERT_EQ(taken, 7);
    EXPECT_EQ(g->Score, 70);
    // The new set: seven eggs on their girders and the man back at the start.
    EXPECT_EQ(g->SceneFlags[0], 7);
    EXPECT_EQ(man.X, 33);
    EXPECT_EQ(man.Y, 152);
    const int ks[] = {0, 1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 7; ++i) {
        const Sprite& egg = Slot(*g, kEggSlots[i]);
        EXPECT_EQ(egg.Visible, 1);
        EXPECT_EQ(egg.Y, 164 - 36 * (ks[i] / 2));
        EXPECT_GE(egg.X, 53);
        EXPECT_LE(egg.X, 182);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(*g, 23 + i).X, 123);
}

TEST(EggieChuck, BirdsPaceTheirBeats) {
    auto g = StartSubgame(kSceneEggieChuck);
    int32_t lo[4] = {1000, 1000, 1000, 1000}, hi[4] = {-1000, -1000, -1000, -1000};
    for (int frame = 0; frame < 400; ++frame) {
        StepFrame(*g, kNone);
        for (int i = 0; i < 4; ++i) {
            const Sprite& bird = Slot(*g, 23 + i);
            lo[i] = std::min(lo[i], bird.X);
            hi[i] = std::max(hi[i], bird.X);
            ASSERT_EQ(bird.Y, 152 - 36 * i);
            ASSERT_EQ(bird.Col, 2 * g->SceneFlags[static_cast<size_t>(1 + i)] + (bird.X / 2) % 2);
        }
    }
    // A bird turns at the first step that takes it outside its band; from
    // X 123 in steps of 2 that is one or two pixels beyond it.
    const int32_t bandLo[4] = {53, 23, 53, 23}, bandHi[4] = {198, 168, 198, 168};
    auto firstOutside = [](int32_t limit, int32_t dir) {
        int32_t x = 123;
        while (dir > 0 ? x <= limit : x >= limit) x += 2 * dir;
        return x;
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lo[i], firstOutside(bandLo[i], -1)) << "bird " << i;
        EXPECT_EQ(hi[i], firstOutside(bandHi[i], 1)) << "bird " << i;
        EXPECT_GE(lo[i], bandLo[i] - 2);
        EXPECT_LE(hi[i], bandHi[i] + 2);
    }
    EXPECT_EQ(g->SceneFlags[10], 0) << "the birds never reach the man at the start";
}

TEST(EggieChuck, ABirdOnTheGirderAboveNeverCatchesHim) {
    auto g = StartSubgame(kSceneEggieChuck);
    Sprite& man = Slot(*g, kMan);
    for (int frame = 0; frame < 60; ++frame) {
        Slot(*g, 24).X = man.X;  // bird 1 walks on the girder above
        StepFrame(*g, kNone);
    }
    EXPECT_EQ(g->SceneFlags[10], 0);
}

TEST(EggieChuck, ABirdsTouchCarriesHimOffAndEndsTheGameEarly) {
    auto g = StartSubgame(kSceneEggieChuck);
    Sprite& man = Slot(*g, kMan);
    int frames = 0;
    while (g->SceneFlags[10] == 0 && frames < 200) {
        StepFrame(*g, kRight);
        ++frames;
    }
    ASSERT_EQ(g->SceneFlags[10], 1);
    int32_t birds[4];
    for (int i = 0; i < 4; ++i) birds[i] = Slot(*g, 23 + i).X;
    std::string lastTime;
    while (g->Scene == kSceneEggieChuck && frames < 400) {
        const int32_t x = man.X;
        lastTime = Slot(*g, 20).Text;
        StepFrame(*g, kRight);
        ++frames;
        if (g->Scene != kSceneEggieChuck) break;
        if (x > 33) {
            ASSERT_EQ(man.X, x - 10) << "carried off ten pixels a frame";
            ASSERT_NE(g->SceneTick, 998);
        } else {
            ASSERT_EQ(g->SceneTick, 998) << "ends once he is at the left";
        }
        for (int i = 0; i < 4; ++i) ASSERT_EQ(Slot(*g, 23 + i).X, birds[i]);
        ASSERT_EQ(g->Score, 0);
    }
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(Slot(*g, 20).Text, lastTime) << "the counter stays at its last play frame";
    EXPECT_NE(lastTime, "TIME 1");
}

// Eggie Chuck's man picks his walking picture from where he stood before the
// step; on a ladder the climbing picture follows the Y after the climb, and a
// ladder is climbed only from its lower end.
TEST(EggieChuck, PicturesStepsAndLadderZone) {
    struct Case {
        const char* what;
        int32_t x, y;
        Keys keys;
        int32_t endX, endY, col;
    };
    // The lowest ladder stands at X 163, from the girder at Y 152 to 116.
    const Case cases[] = {
        {"right on a girder", 100, 152, kRight, 102, 152, 2},
        {"left on a girder", 100, 152, kLeft, 98, 152, 0},
        {"standing", 100, 152, kNone, 100, 152, 1},
        {"up at the ladder foot", 170, 152, kUp, 165, 149, 4},
        {"up on the ladder", 165, 149, kUp, 165, 146, 5},
        {"right on the ladder", 165, 149, kRight, 165, 149, 4},
        {"down at the ladder top", 160, 116, kDown, 160, 116, 1},
        {"up at the ladder top", 160, 116, kUp, 160, 116, 1},
    };
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneEggieChuck);
        for (int i = 0; i < 4; ++i) Slot(*g, 23 + i).Y = 400;
        for (int slot : {15, 16, 17, 18, 19, 21, 22}) Slot(*g, slot).Y = 400;
        Sprite& man = Slot(*g, 27);
        man.X = c.x;
        man.Y = c.y;
        man.Col = 1;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.endX) << c.what;
        EXPECT_EQ(man.Y, c.endY) << c.what;
        EXPECT_EQ(man.Col, c.col) << c.what;
    }
}

// The last egg and a bird's touch in one frame: the egg scores and the new
// set puts him back at X 33, but he stays caught, so the next update turns
// the clock to 998 at once and the one after ends the game.
TEST(EggieChuck, LastEggAndABirdInTheSameFrame) {
    auto g = StartSubgame(kSceneEggieChuck);
    Sprite& man = Slot(*g, 27);
    man.X = 100;
    man.Y = 152;
    for (int slot : {16, 17, 18, 19, 21, 22}) Slot(*g, slot).Visible = 0;
    g->SceneFlags[0] = 1;
    Slot(*g, 15).X = 100;
    Slot(*g, 15).Y = 164;
    Slot(*g, 23).X = 104;  // bird 0, on his girder
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Score, 10);
    EXPECT_EQ(g->SceneFlags[0], 7);
    EXPECT_EQ(man.X, 33);
    EXPECT_EQ(g->SceneFlags[10], 1);
    const int32_t tick = g->SceneTick;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneTick, 998) << "from tick " << tick;
    EXPECT_EQ(man.X, 33);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(g->Score, 10);
}

}  // namespace
