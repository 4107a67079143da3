// The Turk: the fork's keys, its shot up and back, the turkey's 116-frame
// round along the shelf and into the bin, catches, and the red creature's
// knock-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

constexpr int kTurkey = 16;
constexpr int kFork = 17;
constexpr int kCreature = 18;

}  // namespace

TEST(Turk, InputWalksOnlyOnTheFloorAndLeftWins) {
    struct Case {
        Keys keys;
        int32_t velYBefore;
        int32_t velX, velY;
    } cases[] = {
        {kLeft, 0, -3, 0},
        {kRight, 0, 3, 0},
        {{true, true, false, false, false}, 0, -3, 0},
        {kNone, 0, 0, 0},
        {{false, true, false, false, true}, 0, 0, -3},  // fire stops the walk at once
        {kLeft, -3, 0, -3},                             // rising: no walking
        {kFire, -3, 0, -3},                             // fire while rising: ignored
    };
    for (const Case& c : cases) {
        Game g;
        g.VelX = 99;
        g.VelY = c.velYBefore;
        HoldKeys(g, c.keys);
        TurkInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(Turk, SetUpPlacesShelfTurkeyForkCreatureAndBin) {
    auto g = StartSubgame(kSceneTurk);
    struct Expect {
        int slot, x, y, col;
    } expects[] = {{11, 23, 63, 3}, {12, 53, 63, 4}, {13, 83, 63, 4}, {14, 113, 63, 4},
                   {15, 143, 63, 5}, {16, 23, 35, 1}, {17, 123, 145, 0}, {18, 73, 85, 2},
                   {19, 183, 147, 6}};
    for (const Expect& e : expects) {
        EXPECT_EQ(Slot(*g, e.slot).X, e.x) << e.slot;
        EXPECT_EQ(Slot(*g, e.slot).Y, e.y) << e.slot;
        EXPECT_EQ(Slot(*g, e.slot).Col, e.col) << e.slot;
        EXPECT_EQ(Slot(*g, e.slot).Row, 5) << e.slot;
    }
}

// Left alone, the turkey slides to X 183, drops to Y 140 and is served
// again at (23, 35): the same place every 116 frames.
TEST(Turk, TurkeyRunsA116FrameCycle) {
    auto g = StartSubgame(kSceneTurk);
    std::vector<std::pair<int32_t, int32_t>> path;
    for (int frame = 0; frame < 400; ++frame) {
        StepFrame(*g, kNone);
        path.emplace_back(Slot(*g, kTurkey).X, Slot(*g, kTurkey).Y);
    }
    int32_t maxX = 0, maxY = 0;
    for (size_t i = 0; i + 116 < path.size(); ++i) {
        ASSERT_EQ(path[i], path[i + 116]) << "frame " << i;
        maxX = std::max(maxX, path[i].first);
        maxY = std::max(maxY, path[i].second);
    }
    EXPECT_EQ(maxX, 183);
    EXPECT_EQ(maxY, 140);
    EXPECT_EQ(g->Score, 0) << "a fork on the floor never catches";
    int resets = 0;
    for (const auto& p : path) resets += p == std::make_pair(23, 35);
    EXPECT_EQ(resets, 3);
}

// One play frame with the turkey, fork and creature put in place.
TEST(Turk, CatchAndKnockBack) {
    struct Case {
        const char* what;
        int32_t turkeyX, turkeyY, forkX, forkY, forkVelY, creatureX, creatureY;
        int32_t score;
        int32_t turkeyAfterX, forkAfterY, creatureAfterX;  // creature before its own step
    } cases[] = {
        {"22 apart on both axes: caught", 38, 35, 60, 57, -3, 180, 140, 10, 25, 145, -1},
        {"23 apart across: missed", 38, 35, 61, 57, -3, 180, 140, 0, 40, 54, -1},
        {"23 apart down: missed", 38, 35, 60, 58, -3, 180, 140, 0, 40, 55, -1},
        {"standing fork under the turkey", 120, 35, 120, 145, 0, 23, 37, 0, 122, 145, -1},
        {"caught, then the creature misses the floored fork", 38, 35, 60, 57, -3, 62, 60, 10,
         25, 145, -1},
        {"knocked back while rising", 150, 35, 60, 100, -3, 70, 110, 0, 152, 145, 73},
        {"knocked back while standing", 150, 35, 60, 145, 0, 50, 140, 0, 152, 145, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = StartSubgame(kSceneTurk);
        Put(*g, kTurkey, c.turkeyX, c.turkeyY);
        Put(*g, kFork, c.forkX, c.forkY);
        Put(*g, kCreature, c.creatureX, c.creatureY);
        g->VelY = c.forkVelY;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, c.score);
        EXPECT_EQ(Slot(*g, 7).Text, "()#" + std::to_string(c.score));
        EXPECT_EQ(Slot(*g, kTurkey).X, c.turkeyAfterX);
        EXPECT_EQ(Slot(*g, kFork).Y, c.forkAfterY);
        EXPECT_EQ(Slot(*g, kFork).X, c.forkX) << "the fork keeps its X";
        if (c.forkAfterY == 145) {
            EXPECT_EQ(g->VelY, 0);
        }
        if (c.creatureAfterX > 0) {
            // Back at (73, 85), then one diagonal step of 2.
            EXPECT_EQ(std::abs(Slot(*g, kCreature).X - 73), 2);
            EXPECT_EQ(std::abs(Slot(*g, kCreature).Y - 85), 2);
        } else {
            EXPECT_EQ(std::abs(Slot(*g, kCreature).X - c.creatureX), 2);
        }
    }
}

// Fire from the floor: 142 on the first frame, 43 on the 34th, back on the
// floor at 145 on the 35th; the fork cannot walk meanwhile.
TEST(Turk, ShotUpAndBack) {
    auto g = StartSubgame(kSceneTurk);
    Put(*g, kFork, 23, 145);
    Put(*g, kTurkey, 183, 35);     // falling into the bin, far from the fork
    Put(*g, kCreature, 183, 147);  // heading away from the fork's column
    g->SceneFlags[0] = 1;
    g->SceneFlags[1] = 1;
    StepFrame(*g, kFire);
    EXPECT_EQ(Slot(*g, kFork).Y, 142);
    for (int n = 2; n <= 34; ++n) {
        StepFrame(*g, kRight);  // ignored while rising
        ASSERT_EQ(Slot(*g, kFork).Y, 145 - 3 * n) << n;
        ASSERT_EQ(Slot(*g, kFork).X, 23);
    }
    EXPECT_EQ(Slot(*g, kFork).Y, 43);
    StepFrame(*g, kRight);
    EXPECT_EQ(Slot(*g, kFork).Y, 145);
    EXPECT_EQ(g->VelY, 0);
    StepFrame(*g, kRight);
    EXPECT_EQ(Slot(*g, kFork).X, 26) << "walking again on the floor";
}

// The fork stays in X 23..155 (short of the bin), the creature in 25..185 x
// 37..147, whatever the player does.
TEST(Turk, ForkAndCreatureStayInTheirBands) {
    auto g = StartSubgame(kSceneTurk, 3);
    for (int frame = 2; frame <= 998; ++frame) {
        const Keys keys = (frame / 60) % 2 ? kLeft : kRight;
        StepFrame(*g, frame % 50 == 0 ? kFire : keys);
        ASSERT_GE(Slot(*g, kFork).X, 23);
        ASSERT_LE(Slot(*g, kFork).X, 155);
        ASSERT_LE(Slot(*g, kFork).Y, 147);
        ASSERT_GE(Slot(*g, kCreature).X, 25);
        ASSERT_LE(Slot(*g, kCreature).X, 185);
        ASSERT_GE(Slot(*g, kCreature).Y, 37);
        ASSERT_LE(Slot(*g, kCreature).Y, 147);
        ASSERT_EQ(g->Score % 10, 0);
    }
}
