// Wild Waffers: a rocket at the bottom of the scrolling grid lasers a red
// wafer that tumbles down in a zigzag. A hit throws the wafer back to the
// top; a wafer that touches the rocket shakes them both for 30 frames.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kRocket = 11;
constexpr int kWafer = 12;
constexpr int kLaser = 13;

// SceneFlags: [0] wafer direction (0 right, 1 left), [1] 1 while a hit wafer
// flies back up, [2] shaking frames left after a crash.
constexpr int kDirection = 0;
constexpr int kThrown = 1;
constexpr int kShake = 2;

constexpr int32_t kWaferTopY = 36;
constexpr int32_t kLaserRestY = 145;

void NewWafer(Game& g) { PlaceSprite(g, kWafer, {28 + Random(g, 155), kWaferTopY, cells::wild_waffers::kWafer}); }

// Rocket and wafer jiggle together; no control, no tests, no animation.
void Shake(Game& g) {
    g.VelY = 0;
    g.SceneFlags[kShake] -= 1;
    const int32_t step = g.SceneFlags[kShake] % 2 == 0 ? -1 : 1;
    g.Sprites[kRocket].X += step;
    g.Sprites[kWafer].X += step;
    if (g.SceneFlags[kShake] == 1) NewWafer(g);  // keeps its direction
}

void ThrowBack(Game& g) {
    Sprite& wafer = g.Sprites[kWafer];
    wafer.Y -= 10;
    if (wafer.Y < 38) {
        wafer.Y = kWaferTopY;
        g.SceneFlags[kThrown] = 0;
    }
}

void NormalPlay(Game& g) {
    Sprite& rocket = g.Sprites[kRocket];
    Sprite& wafer = g.Sprites[kWafer];
    Sprite& laser = g.Sprites[kLaser];

    rocket.X += g.VelX;
    rocket.Col = cells::wild_waffers::kRocket.Col + g.SceneTick % 2;

    wafer.Y += 3;
    wafer.Col = cells::wild_waffers::kWafer.Col + (g.SceneTick / 2) % 5;
    wafer.X += g.SceneFlags[kDirection] == 0 ? 3 : -3;
    if (wafer.X < 28 || wafer.X > 183) g.SceneFlags[kDirection] = 1 - g.SceneFlags[kDirection];
    if (wafer.Y > 140) wafer.Y = kWaferTopY;

    // The laser's box is its thin beam, 11 pixels right of the slot.
    if (BoxesOverlap({laser.X + 11, laser.Y, 2, 28}, {wafer.X, wafer.Y, 28, 28}, {2, 2}) &&
        laser.Visible) {
        RaiseEvent(g, GameEvent::WaffersHit);
        SetScore(g, g.Score + 10);
        g.SceneFlags[kThrown] = 1;
        laser.Visible = 0;
        g.VelY = 0;
    }
    if (BoxesOverlap({rocket.X, rocket.Y, 28, 28}, {wafer.X, wafer.Y, 28, 28}, {2, 2})) {
        g.SceneFlags[kShake] = 30;
        RaiseEvent(g, GameEvent::WaffersCrash);
        laser.Visible = 0;
        g.VelY = 0;
    }

    if (g.VelY != 0) {
        if (!laser.Visible) RaiseEvent(g, GameEvent::WaffersFire);
        laser.Visible = 1;
        laser.Y += g.VelY;
        if (laser.Y < 40) g.VelY = 0;
    }
    if (g.VelY == 0) {
        // Waiting at the rocket (before the rocket is clamped below).
        laser.Visible = 0;
        laser.X = rocket.X;
        laser.Y = kLaserRestY;
    }

    ClampToPlayWindow(rocket.X, rocket.Y, 28, 28);
}

}  // namespace

void WildWaffersSetUp(Game& g) {
    PlaceSprite(g, kRocket, {123, 150, cells::wild_waffers::kRocket});
    NewWafer(g);
    g.SceneFlags[kDirection] = Random(g, 2);
    PlaceSprite(g, kLaser, {g.Sprites[kRocket].X, kLaserRestY, cells::wild_waffers::kLaser, 0});
    g.SceneFlags[kThrown] = 0;
    g.SceneFlags[kShake] = 0;
}

void WildWaffersPlay(Game& g) {
    if (g.SceneFlags[kShake] != 0) {
        Shake(g);
    } else if (g.SceneFlags[kThrown] != 0) {
        ThrowBack(g);
    } else {
        NormalPlay(g);
    }
}

void WildWaffersInput(Game& g) {
    if (g.KeyFire) g.VelY = -3;
    g.VelX = g.KeyLeft ? -3 : g.KeyRight ? 3 : 0;
}
