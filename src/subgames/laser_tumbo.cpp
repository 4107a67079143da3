// Laser Tumbo: a laser turret at the bottom of the black screen shoots at
// fifteen swaying invaders that step down five times and then only sway;
// clearing a wave brings the next one at the top.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kTurret = 12;
constexpr int kFirstInvader = 13;
constexpr int kInvaderCount = 15;
constexpr int kLaser = 28;
constexpr int kInvadersPerRow = 5;
constexpr int kLastStepDown = 265;  // the wave clock below which rows step down

// SceneFlags: [0] the wave clock, frames since the wave came; [1] invaders left.
constexpr size_t kWaveClock = 0;
constexpr size_t kInvadersLeft = 1;

void LayOutWave(Game& g) {
    g.SceneFlags[kWaveClock] = 0;
    g.SceneFlags[kInvadersLeft] = kInvaderCount;
    // Three rows of five; the middle row stands half a step to the right.
    for (int i = 0; i < kInvadersPerRow; ++i) {
        PlaceSprite(g, kFirstInvader + i, {43 + 30 * i, 36, cells::laser_tumbo::kFrog});
        PlaceSprite(g, kFirstInvader + kInvadersPerRow + i, {57 + 30 * i, 53, cells::laser_tumbo::kCrab});
        PlaceSprite(g, kFirstInvader + 2 * kInvadersPerRow + i, {43 + 30 * i, 68, cells::laser_tumbo::kFrog});
    }
    PlaceSprite(g, kLaser, {123, 165, cells::laser_tumbo::kLaser, 0});
}

void MoveLaser(Game& g) {
    if (g.VelY == 0) return;
    Sprite& laser = g.Sprites[kLaser];
    const Sprite& turret = g.Sprites[kTurret];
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
        const int e = g.SceneFlags[kWaveClock];
        const int r = e % 100;
        const int middleRow = (j / kInvadersPerRow) % 2;
        const int sway = middleRow == 0 ? 1 : -1;
        Sprite& inv = g.Sprites[kFirstInvader + j];
        inv.Col = (middleRow ? cells::laser_tumbo::kCrab : cells::laser_tumbo::kFrog).Col + (e / 2) % 2;
        if (r < 35) {
            inv.X += sway;
        } else if (r < 50) {
            if (e < kLastStepDown) inv.Y += 1;
        } else if (r < 85) {
            inv.X -= sway;
        } else if (e < kLastStepDown) {
            inv.Y += 1;
        }

        Sprite& laser = g.Sprites[kLaser];
        if (inv.Visible != 0 && laser.Visible != 0 &&
            BoxesOverlap({laser.X, laser.Y, 3, 5}, {inv.X, inv.Y, 15, 15})) {
            g.SceneFlags[kInvadersLeft] -= 1;
            inv.Visible = 0;
            RaiseEvent(g, GameEvent::LaserHit);
            SetScore(g, g.Score + 10);
            laser.Visible = 0;
            g.VelY = 0;
            if (g.SceneFlags[kInvadersLeft] == 0) RaiseEvent(g, GameEvent::LaserWave);
            if (g.SceneFlags[kInvadersLeft] == 0) LayOutWave(g);
        }
    }
}

}  // namespace

void LaserTumboInput(Game& g) {
    g.VelX = g.KeyLeft ? -5 : g.KeyRight ? 5 : 0;
    if (g.KeyFire) g.VelY = -7;
}

void LaserTumboSetUp(Game& g) {
    PlaceSprite(g, kTurret, {123, 165, cells::laser_tumbo::kTurret});
    LayOutWave(g);
}

void LaserTumboPlay(Game& g) {
    g.SceneFlags[kWaveClock] += 1;
    MoveLaser(g);
    MoveInvaders(g);
    Sprite& turret = g.Sprites[kTurret];
    turret.X += g.VelX;
    ClampToPlayWindow(turret.X, turret.Y, 15, 9);
}
