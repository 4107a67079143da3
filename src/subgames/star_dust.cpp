// Star Dust: a ship on the bottom of the television shoots the planets that
// fall one at a time through a field of falling stars. A planet that reaches
// the ship bursts on it and sets the ship shaking.
#include "state/helpers.h"
#include "subgames/star_dust.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kShip = 11;
constexpr int kPlanet = star_dust::kPlanetSlot;
constexpr int kShot = 13;

// SceneFlags: [0] planet colour (0 blue, 1 red), [1] burst frames left,
// [2] shaking frames left.
constexpr int kColour = star_dust::kColourFlag;
constexpr int kBurst = 1;
constexpr int kShake = 2;

void NewPlanet(Game& g) {
    g.SceneFlags[kColour] = Random(g, 2);
    PlaceSprite(g, kPlanet, {23 + Random(g, 160), 35, cells::star_dust::kPlanet.Right(g.SceneFlags[kColour])});
}

// A hit or a crash knocks the planet back a little and ends the shot.
void KnockPlanet(Game& g) {
    g.Sprites[kPlanet].X -= 5;
    g.Sprites[kPlanet].Y -= 5;
    g.Sprites[kShot].Visible = 0;
    g.VelY = 0;
}

}  // namespace

void StarDustSetUp(Game& g) {
    ScatterStars(g, screen::kPlayWindow);
    PlaceSprite(g, kShip, {73, 145, cells::star_dust::kShip});
    NewPlanet(g);
    g.Sprites[kShot].Visible = 0;
    g.SceneFlags[kBurst] = 0;
    g.SceneFlags[kShake] = 0;
}

void StarDustPlay(Game& g) {
    Sprite& ship = g.Sprites[kShip];
    Sprite& planet = g.Sprites[kPlanet];
    Sprite& shot = g.Sprites[kShot];

    // A bursting planet can be hit again: the test ignores the burst.
    if (shot.Visible && BoxesOverlap({planet.X, planet.Y, 28, 28}, {shot.X, shot.Y, 28, 28}, {2, 2})) {
        KnockPlanet(g);
        RaiseEvent(g, GameEvent::StarDustBurst);
        g.SceneFlags[kBurst] = 6;
        SetScore(g, g.Score + 10);
    }
    if (g.SceneFlags[kBurst] == 0 &&
        BoxesOverlap({planet.X, planet.Y, 28, 28}, {ship.X, ship.Y, 28, 28}, {2, 2})) {
        KnockPlanet(g);
        RaiseEvent(g, GameEvent::StarDustCrash);
        g.SceneFlags[kBurst] = 13;
        g.SceneFlags[kShake] = 13;
    }

    if (g.SceneFlags[kBurst] > 0) {
        shot.Visible = 0;
        planet.Col = cells::star_dust::kBurst.Col + g.SceneTick % 2;
        g.SceneFlags[kBurst] -= 1;
        if (g.SceneFlags[kBurst] == 0) planet.Visible = 0;
        if (g.SceneFlags[kShake] > 0) {
            g.SceneFlags[kShake] -= 1;
        } else {
            g.VelX = 0;  // the ship holds still while a shot planet bursts
        }
    }

    ship.Col = cells::star_dust::kShip.Col + (g.SceneTick / 2) % 2;
    if (g.SceneFlags[kShake] == 0) {
        ship.X += g.VelX;
    } else {
        ship.X += g.SceneFlags[kShake] % 2 == 0 ? 2 : -2;
    }

    if (planet.Y >= 145 || !planet.Visible) {
        NewPlanet(g);
    } else if (g.SceneFlags[kBurst] == 0) {
        planet.Y += 3;
    }

    if (g.VelY != 0) {
        if (!shot.Visible) {
            RaiseEvent(g, GameEvent::StarDustFire);
            // Launched from the ship; it first moves in the next frame.
            PlaceSprite(g, kShot, {ship.X, ship.Y, cells::star_dust::kShot});
        } else if (shot.Y < 40) {
            shot.Visible = 0;
            g.VelY = 0;
        } else {
            shot.Y -= 3;
        }
    }

    ClampToPlayWindow(ship.X, ship.Y, 28, 28);
}

void StarDustInput(Game& g) {
    if (g.KeyFire) g.VelY = -3;
    g.VelX = g.KeyLeft ? -3 : g.KeyRight ? 3 : 0;
}
