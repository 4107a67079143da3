// Res Q: the diver's keys, facing and sinking, rescues and the new layout
// after the fourth, and the early end: a touch of rock hauls the diver up
// and ends the game with the time counter frozen; the last rescue lays
// the cave out anew in the middle of the people loop, which then goes on.
#include <gtest/gtest.h>

#include <string>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

constexpr int kDiver = 11;
constexpr int kFirstPerson = 12;

}  // namespace

TEST(ResQ, InputLeftAndUpWin) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    } cases[] = {
        {{true, true, true, true, false}, -2, -2},
        {{false, true, false, true, false}, 2, 2},
        {kFire, 0, 0},
        {kUp, 0, -2},
    };
    for (const Case& c : cases) {
        Game g;
        HoldKeys(g, c.keys);
        ResQInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(ResQ, LayoutOnSetUp) {
    auto g = StartSubgame(kSceneResQ);
    struct Expect {
        int slot, x, y, col;
    } expects[] = {{11, 163, 125, 0}, {12, 73, 50, 4}, {13, 38, 145, 4}, {14, 178, 43, 4},
                   {15, 138, 43, 4}};
    for (const Expect& e : expects) {
        EXPECT_EQ(Slot(*g, e.slot).X, e.x);
        EXPECT_EQ(Slot(*g, e.slot).Y, e.y);
        EXPECT_EQ(Slot(*g, e.slot).Col, e.col);
        EXPECT_EQ(Slot(*g, e.slot).Row, 9);
        EXPECT_NE(Slot(*g, e.slot).Visible, 0);
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
    EXPECT_EQ(g->SceneFlags[1], 0);
}

// The diver faces right only while moving right; standing still keeps the
// cell; the people wave in two phases every 10 frames.
TEST(ResQ, FacingAndWaving) {
    struct Case {
        Keys keys;
        int firstCol;  // of the pair, chosen by the tick's parity
    } cases[] = {{kRight, 2}, {kLeft, 0}, {kUp, 0}, {{false, true, true, false, false}, 2}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneResQ);
        StepFrame(*g, c.keys);
        EXPECT_EQ(Slot(*g, kDiver).Col, c.firstCol + g->SceneTick % 2);
        StepFrame(*g, c.keys);
        EXPECT_EQ(Slot(*g, kDiver).Col, c.firstCol + g->SceneTick % 2);
        const int32_t col = Slot(*g, kDiver).Col;
        StepFrame(*g, kNone);
        EXPECT_EQ(Slot(*g, kDiver).Col, col) << "no move, no change";
    }
    auto g = StartSubgame(kSceneResQ);
    for (int frame = 2; frame <= 40; ++frame) {
        StepFrame(*g, frame % 2 ? kUp : kDown);  // hover in place
        for (int i = 12; i <= 15; ++i) {
            EXPECT_EQ(Slot(*g, i).Col, 4 + ((frame / 10 + i % 2) % 2)) << frame << " " << i;
        }
    }
}

// Left alone the diver sinks 1 pixel on every 30th tick and nowhere else.
TEST(ResQ, SinksOnePixelEveryThirtyTicks) {
    auto g = StartSubgame(kSceneResQ);
    for (int frame = 2; frame <= 95; ++frame) {
        const int32_t y = Slot(*g, kDiver).Y;
        StepFrame(*g, frame == 60 ? kLeft : kNone);  // moving across still sinks
        ASSERT_EQ(Slot(*g, kDiver).Y - y, frame % 30 == 0 ? 1 : 0) << frame;
    }
}

// Rescues score 30 each; the fourth brings everyone back and the diver to
// its start in the same frame.
TEST(ResQ, RescuesAndNewLayout) {
    auto g = StartSubgame(kSceneResQ);
    // Each person from a free place within reach of the rescue box.
    struct Visit {
        int slot;
        int32_t diverX, diverY;
    } visits[] = {{15, 140, 45}, {12, 75, 52}, {14, 158, 45}, {13, 40, 126}};
    int32_t score = 0;
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        Put(*g, kDiver, visits[n].diverX, visits[n].diverY);
        StepFrame(*g, kNone);
        score += 30;
        EXPECT_EQ(g->Score, score);
        EXPECT_EQ(g->SceneFlags[1], 0) << "the diver was put in open water";
        if (n < 3) {
            EXPECT_EQ(Slot(*g, visits[n].slot).Visible, 0);
            EXPECT_EQ(g->SceneFlags[0], 3 - n);
        }
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
    for (int i = 12; i <= 15; ++i) EXPECT_NE(Slot(*g, i).Visible, 0) << i;
    EXPECT_EQ(Slot(*g, kDiver).X, 163);
    EXPECT_EQ(Slot(*g, kDiver).Y, 125);
    EXPECT_EQ(Slot(*g, kDiver).Col, 0);
    // A hidden person is not rescued twice.
    Put(*g, kDiver, 140, 45);
    StepFrame(*g, kNone);
    Slot(*g, 15).Visible = 0;
    const int32_t before = g->Score;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Score, before);
}

// Flying down from the start hits the floor of the cave: the diver is
// hauled up 10 a frame, the people stop, the counter keeps counting and the
// hero keeps cheering, and the game ends the ordinary way with the counter
// frozen at its last play frame.
TEST(ResQ, RockEndsTheGameEarly) {
    auto g = StartSubgame(kSceneResQ);
    while (g->SceneFlags[1] == 0 && g->SceneTick < 200) StepFrame(*g, kDown);
    ASSERT_EQ(g->SceneFlags[1], 1);
    EXPECT_EQ(Slot(*g, kDiver).Y, 131) << "the lowest free place is Y 130";
    const int32_t personCol = Slot(*g, 12).Col;
    const int32_t diverCol = Slot(*g, kDiver).Col;
    int32_t y = Slot(*g, kDiver).Y;
    int32_t lastPlayTick = 0;
    for (int guard = 0; guard < 50 && g->Scene == kSceneResQ; ++guard) {
        const int32_t tick = g->SceneTick + 1;  // the tick of the coming update
        StepFrame(*g, kUp);
        if (g->Scene != kSceneResQ) break;
        lastPlayTick = tick;
        EXPECT_EQ(Slot(*g, 20).Text, "TIME " + std::to_string(999 - tick));
        EXPECT_EQ(Slot(*g, 10).Col, 4 + (tick / 7) % 2);
        if (y > 45) {
            y -= 10;
            EXPECT_EQ(Slot(*g, kDiver).Y, y);
            EXPECT_NE(g->SceneTick, 998);
        } else {
            EXPECT_EQ(g->SceneTick, 998) << "ends with the next update";
        }
        EXPECT_EQ(Slot(*g, 12).Col, personCol) << "the people stop waving";
        EXPECT_EQ(Slot(*g, kDiver).Col, diverCol);
    }
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(lastPlayTick, 14) << "hit at tick 4, nine hauls from 131 to 41, then the end";
    EXPECT_EQ(Slot(*g, 20).Text, "TIME " + std::to_string(999 - lastPlayTick));
    EXPECT_EQ(g->Score, 0);
    EXPECT_EQ(g->Lives, 3);
}

// The last rescue lays the cave out anew in the middle of the people loop;
// the loop then goes on, so the people after the rescued one wave in this
// frame's phase while the rescued one and those before it keep the fresh
// layout's cell (4, 9).
TEST(ResQ, LoopGoesOnAfterTheLastRescue) {
    struct Case {
        int lastSlot;            // the one person still to rescue
        int32_t diverX, diverY;  // a free place within its reach
    } cases[] = {{12, 75, 52}, {15, 140, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSlot);
        auto g = StartSubgame(kSceneResQ);
        // Tick 14 in the rescue frame: the phase gives slots 12 and 14
        // cell 5, slots 13 and 15 cell 4.
        while (g->SceneTick < 13) StepFrame(*g, kNone);
        for (int i = 12; i <= 15; ++i) {
            if (i != c.lastSlot) Slot(*g, i).Visible = 0;
        }
        g->SceneFlags[0] = 1;
        Put(*g, kDiver, c.diverX, c.diverY);
        StepFrame(*g, kNone);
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
