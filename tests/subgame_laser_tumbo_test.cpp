// Laser Tumbo: the keys, the wave's sway and its five steps down, the
// laser's flight, a hit and the new wave after the fifteenth, and the
// turret kept inside the window; the exact reach of the laser.
#include <algorithm>

#include "subgames/subgames.h"
#include "subgame_fixture.h"

namespace {

using namespace subgame_fixture;

constexpr int kTurret = 12, kFirstInvader = 13, kLaser = 28;

struct Start {
    int32_t x, y;
};
// The wave layout: rows A and C at X 43 + 30 i, row B between them.
Start WaveStart(int j) {
    const int row = j / 5, i = j % 5;
    if (row == 1) return {57 + 30 * i, 53};
    return {43 + 30 * i, row == 0 ? 36 : 68};
}

TEST(LaserTumbo, KeysLeftWinsAndFireIsKeptUntilTheShotEnds) {
    struct Case {
        Keys keys;
        int32_t velX, velY;
    };
    const Case cases[] = {
        {Keys{true, true, false, false, false}, -5, 0},
        {Keys{false, true, false, false, true}, 5, -7},
        {kNone, 0, -7},  // nothing clears the shot here
        {kLeft, -5, -7},
    };
    Game g;
    for (const Case& c : cases) {
        HoldKeys(g, c.keys);
        LaserTumboInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(LaserTumbo, TheWaveSwaysAndStepsDownFiveTimes) {
    auto g = StartSubgame(kSceneLaserTumbo);
    for (int j = 0; j < 15; ++j) {
        const Sprite& inv = Slot(*g, kFirstInvader + j);
        EXPECT_EQ(inv.X, WaveStart(j).x);
        EXPECT_EQ(inv.Y, WaveStart(j).y);
    }
    // Slot 20 holds an invader; the counter is in slot 11.
    EXPECT_TRUE(Slot(*g, 20).Text.empty());
    EXPECT_EQ(Slot(*g, 20).Row, 13);

    int32_t minX[15], maxX[15];
    for (int j = 0; j < 15; ++j) minX[j] = maxX[j] = WaveStart(j).x;
    for (int e = 1; e <= 990; ++e) {
        StepFrame(*g, kNone);
        ASSERT_EQ(g->SceneFlags[0], e);
        for (int j = 0; j < 15; ++j) {
            const Sprite& inv = Slot(*g, kFirstInvader + j);
            const int middle = (j / 5) % 2;
            ASSERT_EQ(inv.Col, 2 * middle + (e / 2) % 2);
            minX[j] = std::min(minX[j], inv.X);
            maxX[j] = std::max(maxX[j], inv.X);
            if (e % 100 == 0) {
                // Each full sway ends where it began; the steps down are
                // 15 pixels each, two per cycle, five in all.
                const int steps = std::min(2 * (e / 100), 5);
                ASSERT_EQ(inv.X, WaveStart(j).x) << "invader " << j << " clock " << e;
                ASSERT_EQ(inv.Y, WaveStart(j).y + 15 * steps) << "invader " << j << " clock " << e;
            }
        }
    }
    // After the fifth step the rows rest at Y 111, 128 and 143.
    EXPECT_EQ(Slot(*g, 13).Y, 111);
    EXPECT_EQ(Slot(*g, 18).Y, 128);
    EXPECT_EQ(Slot(*g, 23).Y, 143);
    // Rows A and C sway right first, row B left, 35 pixels each way.
    for (int j = 0; j < 15; ++j) {
        const bool middle = (j / 5) == 1;
        EXPECT_EQ(maxX[j] - minX[j], 35) << j;
        EXPECT_EQ(middle ? minX[j] : maxX[j], middle ? WaveStart(j).x - 34 : WaveStart(j).x + 34)
            << j;
    }
    EXPECT_EQ(g->Score, 0);
}

TEST(LaserTumbo, AMissedShotFliesToTheTopAndHeldFireShootsAgain) {
    auto g = StartSubgame(kSceneLaserTumbo);
    for (int j = 0; j < 15; ++j) Slot(*g, kFirstInvader + j).Visible = 0;
    Sprite& laser = Slot(*g, kLaser);
    EXPECT_EQ(laser.Visible, 0);
    StepFrame(*g, kFire);
    EXPECT_EQ(laser.Visible, 1);
    EXPECT_EQ(laser.X, 123 + 7);
    EXPECT_EQ(laser.Y, 165);
    int32_t y = 165;
    int frames = 0;
    while (laser.Visible == 1 && frames < 40) {
        StepFrame(*g, kNone);
        ++frames;
        if (laser.Visible == 1) {
            ASSERT_EQ(laser.Y, y - 7);
            y = laser.Y;
        }
    }
    EXPECT_EQ(y, 39) << "the last place it is drawn";
    EXPECT_EQ(laser.Visible, 0);
    EXPECT_EQ(g->VelY, 0);
    // Held fire: the frame after a shot ends a new one leaves the turret.
    StepFrame(*g, Keys{false, true, false, false, true});  // launched from X 123, then moves
    int ends = 0;
    for (int i = 0; i < 60; ++i) {
        const bool was = laser.Visible == 1;
        StepFrame(*g, kFire);
        if (was && laser.Visible == 0) {
            ++ends;
            StepFrame(*g, kFire);
            EXPECT_EQ(laser.Visible, 1);
            EXPECT_EQ(laser.Y, 165);
            EXPECT_EQ(laser.X, Slot(*g, kTurret).X + 7);
        }
    }
    EXPECT_GE(ends, 2);
    EXPECT_EQ(g->Score, 0);
}

TEST(LaserTumbo, AHitScoresTenAndHidesOneInvaderAndTheShot) {
    for (int j : {0, 7, 14}) {
        auto g = StartSubgame(kSceneLaserTumbo);
        Sprite& inv = Slot(*g, kFirstInvader + j);
        Sprite& laser = Slot(*g, kLaser);
        // A shot in flight just below the invader.
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = inv.X + 5;
        laser.Y = inv.Y + 20;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, 10) << j;
        EXPECT_EQ(inv.Visible, 0);
        EXPECT_EQ(laser.Visible, 0);
        EXPECT_EQ(g->VelY, 0);
        EXPECT_EQ(g->SceneFlags[1], 14);
        int standing = 0;
        for (int k = 0; k < 15; ++k) standing += Slot(*g, kFirstInvader + k).Visible;
        EXPECT_EQ(standing, 14);
    }
}

TEST(LaserTumbo, TheFifteenthHitLaysOutANewWaveAtOnce) {
    for (int last : {0, 14}) {
        auto g = StartSubgame(kSceneLaserTumbo);
        RunFrames(*g, 20);
        for (int j = 0; j < 15; ++j) Slot(*g, kFirstInvader + j).Visible = j == last ? 1 : 0;
        g->SceneFlags[1] = 1;
        Sprite& inv = Slot(*g, kFirstInvader + last);
        Sprite& laser = Slot(*g, kLaser);
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = inv.X + 5;
        laser.Y = inv.Y + 20;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, 10);
        EXPECT_EQ(g->SceneFlags[0], 0) << "the wave clock starts again";
        EXPECT_EQ(g->SceneFlags[1], 15);
        EXPECT_EQ(laser.Visible, 0);
        for (int j = 0; j < 15; ++j) {
            const Sprite& s = Slot(*g, kFirstInvader + j);
            EXPECT_EQ(s.Visible, 1);
            // Invaders after the last one hit move once by the new clock 0.
            const int sway = j > last ? ((j / 5) == 1 ? -1 : 1) : 0;
            EXPECT_EQ(s.X, WaveStart(j).x + sway) << "last " << last << " invader " << j;
            EXPECT_EQ(s.Y, WaveStart(j).y);
        }
    }
}

TEST(LaserTumbo, TheTurretStaysInsideTheWindow) {
    auto g = StartSubgame(kSceneLaserTumbo);
    Sprite& turret = Slot(*g, kTurret);
    RunFrames(*g, 40, kRight);
    EXPECT_EQ(turret.X, 198);
    RunFrames(*g, 3, Keys{true, true, false, false, false});
    EXPECT_EQ(turret.X, 183);
    RunFrames(*g, 60, kLeft);
    EXPECT_EQ(turret.X, 23);
    EXPECT_EQ(turret.Y, 165);
}

// A laser in flight moves first, then each invader sways and is tested: it
// hits when its top-left corner lies from 3 left to 15 right of the
// invader's X and from 5 above to 15 below its Y.
TEST(LaserTumbo, TheReachOfTheLaser) {
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {-3, 0, true}, {-4, 0, false}, {15, 0, true},  {16, 0, false},
        {0, -5, true}, {0, -6, false}, {0, 15, true},  {0, 16, false},
        {-3, -5, true}, {15, 15, true}, {16, 16, false},
    };
    constexpr int kTarget = 23;  // first invader of the bottom row
    for (const Case& c : cases) {
        auto g = StartSubgame(kSceneLaserTumbo);
        for (int slot = 13; slot <= 27; ++slot) Slot(*g, slot).Visible = slot == kTarget ? 1 : 0;
        Sprite& inv = Slot(*g, kTarget);
        // In the first play frame the bottom row sways one pixel right.
        const int32_t invX = inv.X + 1, invY = inv.Y;
        Sprite& laser = Slot(*g, 28);
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = invX + c.dx;
        laser.Y = invY + c.dy + 7;  // it flies 7 up before the test
        StepFrame(*g, kNone);
        EXPECT_EQ(inv.X, invX);
        EXPECT_EQ(g->Score, c.hit ? 10 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(inv.Visible, c.hit ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(laser.Visible, c.hit ? 0 : 1) << c.dx << "," << c.dy;
        if (!c.hit) {
            EXPECT_EQ(laser.Y, invY + c.dy);
        }
    }
}

}  // namespace
