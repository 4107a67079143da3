// Outland: a cannon at the bottom of the window shoots up at falling
// saucers; the arrows scroll the hills, and the saucer with them.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

// The stars shine over the upper half of the play window, above the hills.
constexpr SheetRect kUpperSky{screen::kPlayWindow.X, screen::kPlayWindow.Y, screen::kPlayWindow.W,
                              screen::kPlayWindow.H / 2};

constexpr int kCannon = 11;
constexpr int kSaucer = 12;
constexpr int kShot = 13;

// A new saucer drops in at the top; it may start right of the window and
// stays hidden until it drifts or is scrolled in.
void LaunchSaucer(Game& g) {
    PlaceSprite(g, kSaucer, {53 + Random(g, 160), 35, cells::hills_are_alive::kSaucer});
}

}  // namespace

void OutlandSetUp(Game& g) {
    ScatterStars(g, kUpperSky);
    PlaceSprite(g, kCannon, {104, 145, cells::star_dust::kShip});
    LaunchSaucer(g);
    PlaceSprite(g, kShot, {104, 145, cells::wild_waffers::kLaser, 0});
    g.ScrollPos = 0;
}

void OutlandPlay(Game& g) {
    const Sprite& cannon = g.Sprites[kCannon];
    Sprite& saucer = g.Sprites[kSaucer];
    Sprite& shot = g.Sprites[kShot];

    g.ScrollPos = (g.ScrollPos + g.VelX) % 190;
    if (g.ScrollPos < 0) g.ScrollPos += 190;

    // The saucer hangs over the landscape, so it scrolls with it.
    saucer.X -= g.VelX;
    saucer.Col = cells::hills_are_alive::kSaucer.Col + (g.SceneTick / 2) % 2;
    saucer.Y += 2;
    if (saucer.Y > 145) LaunchSaucer(g);

    if (g.VelY != 0) {
        if (shot.Visible == 0) {
            RaiseEvent(g, GameEvent::OutlandFire);
            shot.Visible = 1;
            shot.X = cannon.X + 2;
            shot.Y = cannon.Y;
        } else if (shot.Y > 45) {
            shot.Y += g.VelY;
        } else {
            shot.Visible = 0;
            g.VelY = 0;
        }
    }

    // The beam is the three middle columns of the shot's cell.
    if (shot.Visible != 0 &&
        BoxesOverlap({saucer.X, saucer.Y, 28, 28}, {shot.X + 11, shot.Y, 3, 17}, {2, 2})) {
        RaiseEvent(g, GameEvent::OutlandHit);
        SetScore(g, g.Score + 10);
        shot.Visible = 0;
        g.VelY = 0;
        LaunchSaucer(g);
    }

    saucer.X += Random(g, 2) == 0 ? 1 : -1;
    saucer.Visible = (saucer.X < 23 || saucer.X > 185) ? 0 : 1;
}

void OutlandInput(Game& g) {
    if (g.KeyLeft) g.VelX = -3;
    else if (g.KeyRight) g.VelX = 3;
    else g.VelX = 0;
    if (g.KeyFire) g.VelY = -3;
}
