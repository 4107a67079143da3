// Hills Are Alive: a ship at the right of the window shoots its laser to
// the left at saucers crossing from left to right, over scrolling hills.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

// The stars shine over the upper half of the play window, above the hills.
constexpr SheetRect kUpperSky{screen::kPlayWindow.X, screen::kPlayWindow.Y, screen::kPlayWindow.W,
                              screen::kPlayWindow.H / 2};

constexpr int kShip = 11;
constexpr int kSaucer = 12;
constexpr int kLaser = 13;

// A new saucer enters at the left edge at a random height; the clamp at the
// end of the play frame pulls one that starts too low up to Y 147.
void LaunchSaucer(Game& g) {
    PlaceSprite(g, kSaucer, {23, 65 + Random(g, 110), cells::hills_are_alive::kSaucer});
}

}  // namespace

void HillsAreAliveSetUp(Game& g) {
    ScatterStars(g, kUpperSky);
    PlaceSprite(g, kShip, {183, 85, cells::hills_are_alive::kShip});
    LaunchSaucer(g);
    PlaceSprite(g, kLaser, {183, 145, cells::hills_are_alive::kLaser, 0});
    g.ScrollPos = 0;
}

void HillsAreAlivePlay(Game& g) {
    Sprite& ship = g.Sprites[kShip];
    Sprite& saucer = g.Sprites[kSaucer];
    Sprite& laser = g.Sprites[kLaser];

    // The hills drift one pixel to the right per frame.
    g.ScrollPos -= 1;
    if (g.ScrollPos < 0) g.ScrollPos = 189;

    ship.Y += g.VelY;
    ship.Col = cells::hills_are_alive::kShip.Col + (g.SceneTick / 2) % 2;

    saucer.Y += Random(g, 2) == 0 ? -1 : 1;
    saucer.X += 3;
    saucer.Col = cells::hills_are_alive::kSaucer.Col + (g.SceneTick / 2) % 2;
    if (saucer.X > 183) LaunchSaucer(g);

    if (g.VelX != 0) {
        if (laser.Visible == 0) {
            RaiseEvent(g, GameEvent::HillsFire);
            // Fired from the ship's nose; it is tested here before it moves.
            laser.Visible = 1;
            laser.X = ship.X;
            laser.Y = ship.Y + 10;
        } else if (laser.X > 33) {
            laser.X += g.VelX;
        } else {
            laser.Visible = 0;
            g.VelX = 0;
        }
    }

    if (laser.Visible != 0 &&
        BoxesOverlap({saucer.X, saucer.Y, 28, 28}, {laser.X, laser.Y, 28, 7}, {2, 2})) {
        RaiseEvent(g, GameEvent::HillsHit);
        SetScore(g, g.Score + 10);
        laser.Visible = 0;
        g.VelX = 0;
        LaunchSaucer(g);
    }

    ClampToPlayWindow(saucer.X, saucer.Y, 28, 28);
    ClampToPlayWindow(ship.X, ship.Y, 28, 28);
}

void HillsAreAliveInput(Game& g) {
    if (g.KeyUp) g.VelY = -3;
    else if (g.KeyDown) g.VelY = 3;
    else g.VelY = 0;
    if (g.KeyFire) g.VelX = -3;
}
