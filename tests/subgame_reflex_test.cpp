// The Reflex: the paddle's keys and bounds, the dumbbells' turns and their
// Y on the 1-mod-3 lattice, the paddle's scoring band, and a missed
// dumbbell coming back in at the top.
#include <gtest/gtest.h>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

constexpr int kFirstDumbbell = 11;
constexpr int kPaddle = 14;

// Parks dumbbells 1 and 2 high up, flying up and away from the paddle.
void ParkOthers(Game& g) {
    for (int k = 1; k <= 2; ++k) {
        Put(g, kFirstDumbbell + k, 100, 61);
        g.SceneFlags[static_cast<size_t>(k)] = 1;
        g.SceneFlags[static_cast<size_t>(4 + k)] = 0;
    }
}

}  // namespace

TEST(Reflex, InputLeftWins) {
    struct Case {
        Keys keys;
        int32_t velX;
    } cases[] = {{kLeft, -5}, {kRight, 5}, {{true, true, false, false, false}, -5}, {kFire, 0}};
    for (const Case& c : cases) {
        Game g;
        HoldKeys(g, c.keys);
        ReflexInput(g);
        EXPECT_EQ(g.VelX, c.velX);
    }
}

// Over a whole game with the paddle swept to and fro, every dumbbell keeps
// its Y one more than a multiple of 3, turns its cell every 2 frames, and
// every score is a touch of the paddle's band.
TEST(Reflex, DumbbellsStayOnTheirLatticeAndSpin) {
    auto g = StartSubgame(kSceneReflex, 11);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Slot(*g, kFirstDumbbell + k).Y, 40);
    int scores = 0;
    for (int frame = 2; frame <= 998; ++frame) {
        const int32_t before = g->Score;
        const int32_t paddleX = Slot(*g, kPaddle).X;  // the paddle moves after the test
        StepFrame(*g, (frame / 40) % 2 ? kLeft : kRight);
        int touching = 0;
        for (int k = 0; k < 3; ++k) {
            const Sprite& d = Slot(*g, kFirstDumbbell + k);
            ASSERT_EQ(d.Y % 3, 1) << "frame " << frame << " dumbbell " << k;
            ASSERT_GE(d.Y, 34);
            ASSERT_LE(d.Y, 157);
            ASSERT_EQ(d.Col, 1 + (frame / 2) % 4);
            const int32_t dx = d.X - paddleX;
            if (d.Y >= 133 && d.Y <= 142 && dx >= -12 && dx <= 22) {
                ++touching;
                ASSERT_EQ(g->SceneFlags[static_cast<size_t>(4 + k)], 0) << "sent back up";
            }
        }
        ASSERT_EQ(g->Score - before, 10 * touching) << "frame " << frame;
        scores += touching;
        ASSERT_GE(Slot(*g, kPaddle).X, 23);
        ASSERT_LE(Slot(*g, kPaddle).X, 185);
        ASSERT_EQ(Slot(*g, kPaddle).Y, 145);
    }
    EXPECT_GT(scores, 0) << "the sweep should meet a dumbbell now and then";
}

// One dumbbell put just above the paddle's band, falling to the right; the
// paddle at X 100.
TEST(Reflex, PaddleBandEdges) {
    struct Case {
        int32_t x, y;  // before the move of 3 right and 3 down
        bool scores;
    } cases[] = {
        {85, 130, true},    // lands at (88, 133): 12 left of the paddle
        {84, 130, false},   // 13 left
        {119, 130, true},   // 22 right
        {120, 130, false},  // 23 right
        {100, 127, false},  // lands at 130, above the band
        {100, 139, true},   // lands at 142, the band's bottom
        {100, 142, false},  // lands at 145, below it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto g = StartSubgame(kSceneReflex);
        ParkOthers(*g);
        Put(*g, kPaddle, 100, 145);
        Put(*g, kFirstDumbbell, c.x, c.y);
        g->SceneFlags[0] = 1;
        g->SceneFlags[4] = 1;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, c.scores ? 10 : 0);
        EXPECT_EQ(g->SceneFlags[4], c.scores ? 0 : 1);
    }
}

// Met from the side low in the band, a dumbbell scores every frame until it
// has risen above 133: four times here.
TEST(Reflex, SideHitScoresEachFrameInTheBand) {
    auto g = StartSubgame(kSceneReflex);
    ParkOthers(*g);
    Put(*g, kPaddle, 100, 145);
    Put(*g, kFirstDumbbell, 70, 142);  // moving up and right, out of reach
    g->SceneFlags[0] = 1;
    g->SceneFlags[4] = 0;
    StepFrame(*g, kNone);  // at (73, 139): 27 left of the paddle, no touch
    ASSERT_EQ(g->Score, 0);
    Put(*g, kFirstDumbbell, 85, 145);  // swept in from the side, low in the band
    for (int n = 0; n < 6; ++n) StepFrame(*g, kNone);
    EXPECT_EQ(g->Score, 40);  // at 142, 139, 136 and 133
}

// A missed dumbbell falls to 157, is put back to 40 and moves on to 43,
// still falling, 3 further across; nothing is lost.
TEST(Reflex, MissedDumbbellReturnsAtTheTop) {
    auto g = StartSubgame(kSceneReflex);
    ParkOthers(*g);
    Put(*g, kPaddle, 23, 145);
    Put(*g, kFirstDumbbell, 150, 154);
    g->SceneFlags[0] = 0;
    g->SceneFlags[4] = 1;
    StepFrame(*g, kNone);
    EXPECT_EQ(Slot(*g, kFirstDumbbell).Y, 157);
    StepFrame(*g, kNone);
    EXPECT_EQ(Slot(*g, kFirstDumbbell).Y, 43);
    EXPECT_EQ(Slot(*g, kFirstDumbbell).X, 144);
    EXPECT_EQ(g->SceneFlags[4], 1);
    EXPECT_EQ(g->Score, 0);
    EXPECT_EQ(g->Lives, 3);
}

// Walls and the top turn a dumbbell before it moves.
TEST(Reflex, TurnsAtWallsAndTop) {
    struct Case {
        int32_t x, y, across, down;
        int32_t afterX, afterY, afterAcross, afterDown;
    } cases[] = {
        {24, 70, 0, 1, 27, 73, 1, 1},    // left wall
        {194, 70, 1, 1, 191, 73, 0, 1},  // right wall
        {25, 70, 0, 1, 22, 73, 0, 1},    // not yet
        {100, 34, 1, 0, 103, 37, 1, 1},  // the top
        {100, 37, 1, 0, 103, 34, 1, 0},  // not yet
    };
    for (const auto& c : cases) {
        auto g = StartSubgame(kSceneReflex);
        ParkOthers(*g);
        Put(*g, kFirstDumbbell, c.x, c.y);
        g->SceneFlags[0] = c.across;
        g->SceneFlags[4] = c.down;
        StepFrame(*g, kNone);
        EXPECT_EQ(Slot(*g, kFirstDumbbell).X, c.afterX) << c.x << "," << c.y;
        EXPECT_EQ(Slot(*g, kFirstDumbbell).Y, c.afterY) << c.x << "," << c.y;
        EXPECT_EQ(g->SceneFlags[0], c.afterAcross);
        EXPECT_EQ(g->SceneFlags[4], c.afterDown);
    }
}
