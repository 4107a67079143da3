// Eggie Chuck: the keys, the climb up all three ladders to the top girder,
// walking only on girders, the eggs and the new set, the birds' beats, and
// the bird's touch that carries the man off and ends the game early.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "subgames/subgames.h"
#include "subgames_b_fixture.h"

namespace {

using namespace subgames_b;

constexpr int kMan = 27;
constexpr int kEggSlots[] = {15, 16, 17, 18, 19, 21, 22};
constexpr int kLadderSlots[] = {12, 13, 14};

std::unique_ptr<Game> Started() {
    auto g = EnterSubgame(kSceneEggieChuck);
    StepFrame(*g, NoKeys());  // set-up frame
    return g;
}

// Takes the birds and eggs out of the man's way (birds keep their Y).
void ClearTheWay(Game& g) {
    for (int i = 0; i < 4; ++i) SlotOf(g, 23 + i).Y = 400;
    for (int slot : kEggSlots) SlotOf(g, slot).Y = 400;
}

const Keys kLeft = Held(true, false, false, false, false);
const Keys kRight = Held(false, true, false, false, false);
const Keys kUp = Held(false, false, true, false, false);
const Keys kDown = Held(false, false, false, true, false);

// Walks to the foot of the ladder and climbs it until he stands on the next
// girder; returns false if he gets nowhere in 200 frames.
bool ClimbLadder(Game& g, int ladderSlot) {
    Sprite& man = SlotOf(g, kMan);
    const Sprite& ladder = SlotOf(g, ladderSlot);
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
        {NoKeys(), 0, 0},
        {Held(true, true, false, false, true), -2, 0},
        {Held(false, true, false, false, false), 2, 0},
        {Held(false, false, true, true, false), 0, -3},
        {Held(false, false, false, true, false), 0, 3},
        {Held(true, false, false, true, false), -2, 3},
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
        EggieChuckInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(EggieChuck, TheThreeLaddersLeadFromTheLowestGirderToTheTop) {
    auto g = Started();
    ClearTheWay(*g);
    Sprite& man = SlotOf(*g, kMan);
    ASSERT_EQ(man.X, 33);
    ASSERT_EQ(man.Y, 152);
    const int32_t girders[] = {116, 80, 44};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ClimbLadder(*g, kLadderSlots[i])) << "ladder slot " << kLadderSlots[i];
        EXPECT_EQ(man.Y, girders[i]);
        EXPECT_EQ(man.X, SlotOf(*g, kLadderSlots[i]).X + 2) << "he stepped onto the ladder";
        // Every ladder stands inside the window, where he can walk.
        EXPECT_GE(SlotOf(*g, kLadderSlots[i]).X, 23);
        EXPECT_LE(SlotOf(*g, kLadderSlots[i]).X + 10, 212);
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
    auto g = Started();
    ClearTheWay(*g);
    Sprite& man = SlotOf(*g, kMan);
    const Sprite& ladder = SlotOf(*g, 12);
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
    auto g = Started();
    ClearTheWay(*g);
    // All seven eggs along the lowest girder, in his way.
    int x = 50;
    for (int slot : kEggSlots) {
        SlotOf(*g, slot).X = x;
        SlotOf(*g, slot).Y = 164;
        x += 17;
    }
    Sprite& man = SlotOf(*g, kMan);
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
        const Sprite& egg = SlotOf(*g, kEggSlots[i]);
        EXPECT_EQ(egg.Visible, 1);
        EXPECT_EQ(egg.Y, 164 - 36 * (ks[i] / 2));
        EXPECT_GE(egg.X, 53);
        EXPECT_LE(egg.X, 182);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SlotOf(*g, 23 + i).X, 123);
}

TEST(EggieChuck, BirdsPaceTheirBeats) {
    auto g = Started();
    int32_t lo[4] = {1000, 1000, 1000, 1000}, hi[4] = {-1000, -1000, -1000, -1000};
    for (int frame = 0; frame < 400; ++frame) {
        StepFrame(*g, NoKeys());
        for (int i = 0; i < 4; ++i) {
            const Sprite& bird = SlotOf(*g, 23 + i);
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
    auto g = Started();
    Sprite& man = SlotOf(*g, kMan);
    for (int frame = 0; frame < 60; ++frame) {
        SlotOf(*g, 24).X = man.X;  // bird 1 walks on the girder above
        StepFrame(*g, NoKeys());
    }
    EXPECT_EQ(g->SceneFlags[10], 0);
}

TEST(EggieChuck, ABirdsTouchCarriesHimOffAndEndsTheGameEarly) {
    auto g = Started();
    Sprite& man = SlotOf(*g, kMan);
    int frames = 0;
    while (g->SceneFlags[10] == 0 && frames < 200) {
        StepFrame(*g, kRight);
        ++frames;
    }
    ASSERT_EQ(g->SceneFlags[10], 1);
    int32_t birds[4];
    for (int i = 0; i < 4; ++i) birds[i] = SlotOf(*g, 23 + i).X;
    std::string lastTime;
    while (g->Scene == kSceneEggieChuck && frames < 400) {
        const int32_t x = man.X;
        lastTime = SlotOf(*g, 20).Text;
        StepFrame(*g, kRight);
        ++frames;
        if (g->Scene != kSceneEggieChuck) break;
        if (x > 33) {
            ASSERT_EQ(man.X, x - 10) << "carried off ten pixels a frame";
            ASSERT_NE(g->SceneTick, 998);
        } else {
            ASSERT_EQ(g->SceneTick, 998) << "ends once he is at the left";
        }
        for (int i = 0; i < 4; ++i) ASSERT_EQ(SlotOf(*g, 23 + i).X, birds[i]);
        ASSERT_EQ(g->Score, 0);
    }
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(SlotOf(*g, 20).Text, lastTime) << "the counter stays at its last play frame";
    EXPECT_NE(lastTime, "TIME 1");
}

}  // namespace
