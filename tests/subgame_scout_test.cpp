// Scout: the rider's flight and facing, the four landing pads of a wave and
// their blinking, the rock probe (where it looks in the cave picture) that
// sends the rider home, and a cave in which every pad can be reached.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/bitmap.h"
#include "base/sheet_layout.h"
#include "subgame_fixture.h"
#include "subgames/scout.h"
#include "subgames/subgame_table.h"
#include "subgames/subgames.h"

namespace {

using namespace subgame_fixture;

constexpr int kPads[4][2] = {{25, 161}, {129, 100}, {106, 65}, {179, 61}};

TEST(Scout, SetUpStartsAWave) {
    auto g = StartSubgame(kSceneScout);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    EXPECT_EQ(Slot(*g, 11).Col, 9);
    for (int i = 0; i < 4; ++i) {
        const Sprite& pad = Slot(*g, 12 + i);
        EXPECT_EQ(std::make_pair(pad.X, pad.Y), std::make_pair(kPads[i][0], kPads[i][1]));
        EXPECT_EQ(pad.Visible, 1);
        EXPECT_EQ(std::make_pair(pad.Col, pad.Row), std::make_pair(10, 14));
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
}

TEST(Scout, RiderFliesTwoPixelsOnEachAxisAndFacesItsWay) {
    struct Case {
        Keys keys;
        int vx, vy, col;
    };
    const Case cases[] = {
        {kLeft, -2, 0, 8},  {kRight, 2, 0, 9},  {Keys{.Left = true, .Right = true}, -2, 0, 8},
        {kUp, 0, -2, 9},    {kDown, 0, 2, 9},   {Keys{.Up = true, .Down = true}, 0, -2, 9},
        {Keys{.Right = true, .Down = true}, 2, 2, 9}, {Keys{.Left = true, .Up = true}, -2, -2, 8},
        {kFire, 0, 0, 9},
    };
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneScout);
        // Start from the middle of the cave, facing left.
        Slot(*g, 11).X = 71;
        Slot(*g, 11).Y = 101;
        Slot(*g, 11).Col = 8;
        StepFrame(*g, c.keys);
        EXPECT_EQ(Slot(*g, 11).X, 71 + c.vx);
        EXPECT_EQ(Slot(*g, 11).Y, 101 + c.vy);
        EXPECT_EQ(Slot(*g, 11).Col, c.vx == 0 ? 8 : c.col) << "vertical flight keeps the facing";
    }
}

TEST(Scout, FourPadsMakeAWaveOf120AndStartTheNext) {
    auto g = StartSubgame(kSceneScout);
    for (int i = 0; i < 4; ++i) {
        // The pad counts before the rider moves: put the rider on it.
        Slot(*g, 11).X = kPads[i][0];
        Slot(*g, 11).Y = kPads[i][1] - 25;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, 30 * (i + 1));
        if (i < 3) {
            EXPECT_EQ(Slot(*g, 12 + i).Visible, 2);
            EXPECT_EQ(g->SceneFlags[0], 3 - i);
            // A collected pad stays, steady orange, and is not taken again.
            Slot(*g, 11).X = kPads[i][0];
            Slot(*g, 11).Y = kPads[i][1] - 25;
            StepFrame(*g, kNone);
            EXPECT_EQ(g->Score, 30 * (i + 1));
            EXPECT_EQ(Slot(*g, 12 + i).Col, 10);
        }
    }
    EXPECT_EQ(g->SceneFlags[0], 4);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(*g, 12 + i).Visible, 1);
}

TEST(Scout, PadOverlapCountsWithEdgesTouching) {
    // Pad 30 x 5 against the rider's 30 x 30, no inset.
    struct Case {
        int dx, dy;
        bool counts;
    };
    const Case cases[] = {{30, 0, true},  {31, 0, false}, {-30, 0, true}, {-31, 0, false},
                          {0, 5, true},   {0, 6, false},  {0, -30, true}, {0, -31, false}};
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneScout);
        for (int slot : {12, 14, 15}) Slot(*g, slot).Visible = 0;  // only pad 13 is tested
        const Sprite& pad = Slot(*g, 13);
        Slot(*g, 11).X = pad.X + c.dx;
        Slot(*g, 11).Y = pad.Y + c.dy;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, c.counts ? 30 : 0) << c.dx << "," << c.dy;
    }
}

TEST(Scout, RockSendsTheRiderHomeAndKeepsThePads) {
    auto g = StartSubgame(kSceneScout);
    Slot(*g, 11).X = kPads[1][0];
    Slot(*g, 11).Y = kPads[1][1] - 25;
    StepFrame(*g, kNone);
    ASSERT_EQ(g->SceneFlags[0], 3);
    // Into the right-hand wall.
    Slot(*g, 11).X = 185;
    Slot(*g, 11).Y = 91;
    Slot(*g, 11).Col = 9;
    for (int i = 0; i < 20 && Slot(*g, 11).X != 31; ++i) StepFrame(*g, kRight);
    EXPECT_EQ(std::make_pair(Slot(*g, 11).X, Slot(*g, 11).Y), std::make_pair(31, 67));
    EXPECT_EQ(Slot(*g, 11).Col, 9);
    EXPECT_EQ(g->SceneFlags[0], 3);
    EXPECT_EQ(Slot(*g, 13).Visible, 2);
    EXPECT_EQ(g->Score, 30);
}

TEST(Scout, WaitingPadsBlinkInTwoPhasesEveryTenFrames) {
    auto g = StartSubgame(kSceneScout);
    for (int i = 0; i < 80; ++i) {
        StepFrame(*g, kNone);
        const int phase = (g->SceneTick / 10) % 2;
        ASSERT_EQ(Slot(*g, 12).Col, 10 + phase);
        ASSERT_EQ(Slot(*g, 14).Col, 10 + phase);
        ASSERT_EQ(Slot(*g, 13).Col, 11 - phase);
        ASSERT_EQ(Slot(*g, 15).Col, 11 - phase);
    }
}

// The rider positions reachable from the start without touching rock, found
// exactly as the game probes the cave picture.
std::set<std::pair<int, int>> ReachableRiderPositions(const Game& g) {
    auto free = [&](int x, int y) { return EdgesAllColour(g, x + 849, y + 49, 18, 0); };
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo;
    if (!free(kScoutStartX, kScoutStartY)) return seen;
    seen.insert({kScoutStartX, kScoutStartY});
    todo.push_back({kScoutStartX, kScoutStartY});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dx = -2; dx <= 2; dx += 2) {
            for (int dy = -2; dy <= 2; dy += 2) {
                const std::pair<int, int> next{x + dx, y + dy};
                if (seen.count(next) || !free(next.first, next.second)) continue;
                seen.insert(next);
                todo.push_back(next);
            }
        }
    }
    return seen;
}

TEST(ScoutCave, RiderStaysInItsBoundsAndReachesEveryPad) {
    auto g = NewGame();
    const auto reach = ReachableRiderPositions(*g);
    ASSERT_FALSE(reach.empty()) << "the start is in rock";
    for (const auto& [x, y] : reach) {
        ASSERT_GE(x, 21);
        ASSERT_LE(x, 185);
        ASSERT_GE(y, 31);
        ASSERT_LE(y, 151);
    }
    for (int i = 0; i < 4; ++i) {
        bool reached = false;
        for (const auto& [x, y] : reach)
            reached = reached || BoxesOverlap({kPads[i][0], kPads[i][1], 30, 5}, {x, y, 30, 30});
        EXPECT_TRUE(reached) << "pad " << i;
    }
}

TEST(ScoutCave, TheStartingSpotDoesNotTouchAnyPad) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(BoxesOverlap({kPads[i][0], kPads[i][1], 30, 5}, {kScoutStartX, kScoutStartY, 30, 30}));
}

// The probe is the outline of a 19 x 19 square from 2 right of and 4 below
// the rider's corner, read in the cave picture where the window shows it.
// One speck of rock in an otherwise empty cave sends the rider home only
// when it lies on that outline.
TEST(Scout, OneSpeckOfRockCountsOnlyOnTheProbesOutline) {
    struct Case {
        int u, v;  // the speck, from the rider's corner on the screen
        bool home;
    };
    const Case cases[] = {
        {2, 4, true},   {20, 4, true},  {2, 22, true},  {20, 22, true}, {11, 4, true},
        {11, 22, true}, {2, 13, true},  {20, 13, true}, {1, 4, false},  {21, 4, false},
        {2, 3, false},  {2, 23, false}, {21, 22, false}, {20, 23, false}, {11, 13, false},
        {0, 0, false},
    };
    constexpr int kRiderX = 100, kRiderY = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + "," + std::to_string(c.v));
        auto g = EnterSubgame(kSceneScout, 13);
        SubgameUpdate(*g);
        // A cave of the test's own: all clear but one speck of rock.
        Bitmap sheet = *g->SpriteSheet;
        g->SpriteSheet = &sheet;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 190; ++x) sheet.Set(spritesheet::kScoutCave.X + x, spritesheet::kScoutCave.Y + y, kBlack);
        for (int slot = 12; slot <= 15; ++slot) Slot(*g, slot).Visible = 0;
        const int sx = kRiderX + c.u, sy = kRiderY + c.v;  // screen point of the speck
        sheet.Set(sx - 23 + spritesheet::kScoutCave.X, sy - 35 + spritesheet::kScoutCave.Y, Rgb(200, 90, 20));
        Slot(*g, 11).X = kRiderX;
        Slot(*g, 11).Y = kRiderY;
        Slot(*g, 11).Col = 8;
        SubgameUpdate(*g);
        if (c.home) {
            EXPECT_EQ(Slot(*g, 11).X, kScoutStartX);
            EXPECT_EQ(Slot(*g, 11).Y, kScoutStartY);
            EXPECT_EQ(Slot(*g, 11).Col, 9) << "back at the start facing right";
        } else {
            EXPECT_EQ(Slot(*g, 11).X, kRiderX);
            EXPECT_EQ(Slot(*g, 11).Y, kRiderY);
            EXPECT_EQ(Slot(*g, 11).Col, 8);
        }
    }
}

// Random keys through whole games: the rider stays inside the cave and
// a wave never has more than four pads to go.
TEST(Scout, RandomKeysKeepTheRiderInTheCave) {
    PlayWithRandomKeys(kSceneScout, {21u, 22u}, [](Game& g) {
        const Sprite& rider = Slot(g, 11);
        ASSERT_TRUE(rider.X >= 21 && rider.X <= 185) << rider.X;
        ASSERT_TRUE(rider.Y >= 31 && rider.Y <= 151) << rider.Y;
        ASSERT_TRUE(g.SceneFlags[0] >= 1 && g.SceneFlags[0] <= 4);
    });
}

}  // namespace
