// Laser Tumbo: the keys, the wave's sway and its five steps down, the
// laser's flight, a hit and the new wave after the fifteenth, and the
// turret kept inside the window.
#include <algorithm>

#include "subgames/subgames.h"
#include "subgames_b_fixture.h"

namespace {

using namespace subgames_b;

constexpr int kTurret = 12, kFirstInvader = 13, kLaser = 28;
const Keys kFire = Held(false, false, false, false, true);

std::unique_ptr<Game> Started() {
    auto g = EnterSubgame(kSceneLaserTumbo);
    StepFrame(*g, NoKeys());  // set-up frame
    return g;
}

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
        {Held(true, true, false, false, false), -5, 0},
        {Held(false, true, false, false, true), 5, -7},
        {NoKeys(), 0, -7},  // nothing clears the shot here
        {Held(true, false, false, false, false), -5, -7},
    };
    Game g;
    for (const Case& c : cases) {
        g.KeyLeft = c.keys.Left;
        g.KeyRight = c.keys.Right;
        g.KeyFire = c.keys.Fire;
        LaserTumboInput(g);
        EXPECT_EQ(g.VelX, c.velX);
        EXPECT_EQ(g.VelY, c.velY);
    }
}

TEST(LaserTumbo, TheWaveSwaysAndStepsDownFiveTimes) {
    auto g = Started();
    for (int j = 0; j < 15; ++j) {
        const Sprite& inv = SlotOf(*g, kFirstInvader + j);
        EXPECT_EQ(inv.X, WaveStart(j).x);
        EXPECT_EQ(inv.Y, WaveStart(j).y);
    }
    // Slot 20 holds an invader; the counter is in slot 11.
    EXPECT_TRUE(SlotOf(*g, 20).Text.empty());
    EXPECT_EQ(SlotOf(*g, 20).Row, 13);

    int32_t minX[15], maxX[15];
    for (int j = 0; j < 15; ++j) minX[j] = maxX[j] = WaveStart(j).x;
    for (int e = 1; e <= 990; ++e) {
        StepFrame(*g, NoKeys());
        ASSERT_EQ(g->SceneFlags[0], e);
        for (int j = 0; j < 15; ++j) {
            const Sprite& inv = SlotOf(*g, kFirstInvader + j);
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
    EXPECT_EQ(SlotOf(*g, 13).Y, 111);
    EXPECT_EQ(SlotOf(*g, 18).Y, 128);
    EXPECT_EQ(SlotOf(*g, 23).Y, 143);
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
    auto g = Started();
    for (int j = 0; j < 15; ++j) SlotOf(*g, kFirstInvader + j).Visible = 0;
    Sprite& laser = SlotOf(*g, kLaser);
    EXPECT_EQ(laser.Visible, 0);
    StepFrame(*g, kFire);
    EXPECT_EQ(laser.Visible, 1);
    EXPECT_EQ(laser.X, 123 + 7);
    EXPECT_EQ(laser.Y, 165);
    int32_t y = 165;
    int frames = 0;
    while (laser.Visible == 1 && frames < 40) {
        StepFrame(*g, NoKeys());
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
    StepFrame(*g, Held(false, true, false, false, true));  // launched from X 123, then moves
    int ends = 0;
    for (int i = 0; i < 60; ++i) {
        const bool was = laser.Visible == 1;
        StepFrame(*g, kFire);
        if (was && laser.Visible == 0) {
            ++ends;
            StepFrame(*g, kFire);
            EXPECT_EQ(laser.Visible, 1);
            EXPECT_EQ(laser.Y, 165);
            EXPECT_EQ(laser.X, SlotOf(*g, kTurret).X + 7);
        }
    }
    EXPECT_GE(ends, 2);
    EXPECT_EQ(g->Score, 0);
}

TEST(LaserTumbo, AHitScoresTenAndHidesOneInvaderAndTheShot) {
    for (int j : {0, 7, 14}) {
        auto g = Started();
        Sprite& inv = SlotOf(*g, kFirstInvader + j);
        Sprite& laser = SlotOf(*g, kLaser);
        // A shot in flight just below the invader.
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = inv.X + 5;
        laser.Y = inv.Y + 20;
        StepFrame(*g, NoKeys());
        EXPECT_EQ(g->Score, 10) << j;
        EXPECT_EQ(inv.Visible, 0);
        EXPECT_EQ(laser.Visible, 0);
        EXPECT_EQ(g->VelY, 0);
        EXPECT_EQ(g->SceneFlags[1], 14);
        int standing = 0;
        for (int k = 0; k < 15; ++k) standing += SlotOf(*g, kFirstInvader + k).Visible;
        EXPECT_EQ(standing, 14);
    }
}

TEST(LaserTumbo, TheFifteenthHitLaysOutANewWaveAtOnce) {
    for (int last : {0, 14}) {
        auto g = Started();
        RunFrames(*g, 20);
        for (int j = 0; j < 15; ++j) SlotOf(*g, kFirstInvader + j).Visible = j == last ? 1 : 0;
        g->SceneFlags[1] = 1;
        Sprite& inv = SlotOf(*g, kFirstInvader + last);
        Sprite& laser = SlotOf(*g, kLaser);
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = inv.X + 5;
        laser.Y = inv.Y + 20;
        StepFrame(*g, NoKeys());
        EXPECT_EQ(g->Score, 10);
        EXPECT_EQ(g->SceneFlags[0], 0) << "the wave clock starts again";
        EXPECT_EQ(g->SceneFlags[1], 15);
        EXPECT_EQ(laser.Visible, 0);
        for (int j = 0; j < 15; ++j) {
            const Sprite& s = SlotOf(*g, kFirstInvader + j);
            EXPECT_EQ(s.Visible, 1);
            // Invaders after the last one hit move once by the new clock 0.
            const int sway = j > last ? ((j / 5) == 1 ? -1 : 1) : 0;
            EXPECT_EQ(s.X, WaveStart(j).x + sway) << "last " << last << " invader " << j;
            EXPECT_EQ(s.Y, WaveStart(j).y);
        }
    }
}

TEST(LaserTumbo, TheTurretStaysInsideTheWindow) {
    auto g = Started();
    Sprite& turret = SlotOf(*g, kTurret);
    RunFrames(*g, 40, Held(false, true, false, false, false));
    EXPECT_EQ(turret.X, 198);
    RunFrames(*g, 3, Held(true, true, false, false, false));
    EXPECT_EQ(turret.X, 183);
    RunFrames(*g, 60, Held(true, false, false, false, false));
    EXPECT_EQ(turret.X, 23);
    EXPECT_EQ(turret.Y, 165);
}

}  // namespace
