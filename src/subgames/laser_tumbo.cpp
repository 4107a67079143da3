// Laser Tumbo: a laser turret at the bottom of the black screen shoots at
// fifteen swaying invaders that step down five times and then only sway;
// clearing a wave brings the next one at the top.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

// Slot 20 holds an invader here, so the time counter moves to slot 11.
constexpr int kTimerSlot = 11;
constexpr int kTurret = 12;
constexpr int kFirstInvader = 13;
constexpr int kInvaderCount = 15;
constexpr int kLaser = 28;
constexpr int kLastStepDown = 265;  // the wave clock below which rows step down

Sprite& Slot(Game& g, int i) { return g.Sprites[static_cast<size_t>(i)]; }

void LayOutWave(Game& g) {
    g.SceneFlags[0] = 0;
    g.SceneFlags[1] = kInvaderCount;
    for (int i = 0; i < 5; ++i) {
        PlaceSprite(g, 13 + i, 43 + 30 * i, 36, 0, 13, 1, false);
        PlaceSprite(g, 18 + i, 57 + 30 * i, 53, 2, 13, 1, false);
        PlaceSprite(g, 23 + i, 43 + 30 * i, 68, 0, 13, 1, false);
    }
    PlaceSprite(g, kLaser, 123, 165, 5, 13, 0, false);
}

void MoveLaser(Game& g) {
    if (g.VelY == 0) return;
    Sprite& laser = Slot(g, kLaser);
    const Sprite& turret = Slot(g, kTurret);
    if (laser.Visible == 0) {
        RaiseEvent(g, GameEvent::LaserFire);
        laser.X = turret.X + 7;
        laser.Y = turret.Y;
        laser.Visible = 1;
    } else if (laser.Y < 42) {
        laser.Visible = 0;
        g.VelY = 0;
    } else {
        laser.Y += g.VelY;
    }
}

void MoveInvaders(Game& g) {
    if (g.SceneFlags[0] % 25 == 0) RaiseEvent(g, GameEvent::LaserMarch);  // the wave's beat
    for (int j = 0; j < kInvaderCount; ++j) {
        // Read the clock afresh: a wave cleared in this loop restarts it.
        const int e = g.SceneFlags[0];
        const int r = e % 100;
        const int middleRow = (j / 5) % 2;
        const int sway = middleRow == 0 ? 1 : -1;
        Sprite& inv = Slot(g, kFirstInvader + j);
        inv.Col = 2 * middleRow + ((e / 2) % 2);
        if (r < 35) {
            inv.X += sway;
        } else if (r < 50) {
            if (e < kLastStepDown) inv.Y += 1;
        } else if (r < 85) {
            inv.X -= sway;
        } else if (e < kLastStepDown) {
            inv.Y += 1;
        }

        Sprite& laser = Slot(g, kLaser);
        if (inv.Visible != 0 && laser.Visible != 0 &&
            BoxesOverlap(laser.X, laser.Y, inv.X, inv.Y, 5, 3, 15, 15, 0, 0)) {
            g.SceneFlags[1] -= 1;
            inv.Visible = 0;
            RaiseEvent(g, GameEvent::LaserHit);
            SetScore(g, g.Score + 10);
            laser.Visible = 0;
            g.VelY = 0;
            if (g.SceneFlags[1] == 0) RaiseEvent(g, GameEvent::LaserWave);
            if (g.SceneFlags[1] == 0) LayOutWave(g);
        }
    }
}

}  // namespace

void LaserTumboInput(Game& g) {
    g.VelX = g.KeyLeft ? -5 : g.KeyRight ? 5 : 0;
    if (g.KeyFire) g.VelY = -7;
}

void LaserTumboUpdate(Game& g) {
    switch (BeginSubgameUpdate(g, "LASER TUMBO", kTimerSlot)) {
        case SubgamePhase::Ended:
            return;
        case SubgamePhase::SetUp:
            PlaceSprite(g, kTurret, 123, 165, 4, 13, 1, false);
            LayOutWave(g);
            return;
        case SubgamePhase::Play:
            break;
    }
    g.SceneFlags[0] += 1;
    MoveLaser(g);
    MoveInvaders(g);
    Sprite& turret = Slot(g, kTurret);
    turret.X += g.VelX;
    ClampToArea(23, 35, 213, 175, turret.X, turret.Y, 15, 9);
}
