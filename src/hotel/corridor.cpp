// The corridor (0): the hero walks and jumps along the hotel floors, the four
// enemies patrol, fire opens doors and calls the lift (502 up, 503 down); the
// capture (1) that costs a life; and everyone's start positions.
#include "base/sheet_layout.h"
#include "hotel/hotel.h"
#include "state/doors.h"
#include "state/helpers.h"
#include "state/slots.h"

namespace {

constexpr int32_t kOnFloor = 10;      // VelY from here up: standing, not jumping
constexpr int32_t kJumpStart = -11;   // rises 10, 9, ..., 1, level, falls 1..10
constexpr int32_t kStep = 2;          // walking speed of hero and enemies
// An enemy's Visible byte is also its walking direction.
constexpr uint8_t kWalkingLeft = 1;
constexpr uint8_t kWalkingRight = 2;

int32_t FloorOf(int32_t y) { return y / backsheet::kFloorHeight; }

}  // namespace

void CorridorInput(Game& g) {
    if (g.KeyLeft) {
        g.Facing = 0;
        g.VelX = -kStep;
    }
    if (g.KeyRight) {  // with both keys down the hero goes right
        g.Facing = 1;
        g.VelX = kStep;
    }
    if (g.KeyUp && g.VelY >= kOnFloor) {
        g.VelY = kJumpStart;
        RaiseEvent(g, GameEvent::Jump);
    }

    const Sprite& hero = g.Sprites[kHeroSlot];
    // Doors and lift answer only to a hero standing with his middle in front
    // of them: X mod 100 in 21..39.
    const int32_t inSection = hero.X % backsheet::kDoorPitch;
    if (!g.KeyFire || inSection < 21 || inSection > 39 || g.VelY < kOnFloor) return;
    if (hero.X / backsheet::kDoorPitch == backsheet::kLiftSectionIndex) {
        const int32_t floor = FloorOf(hero.Y);
        if (g.KeyLeft) {
            if (floor > 0) SetScene(g, kSceneLiftUp, 0);
        } else if (g.KeyRight) {
            if (floor < 3) SetScene(g, kSceneLiftDown, 0);
        }
    } else if (g.KeyDown && DoorAtHero(g) != kDoorUsed) {
        SetScene(g, kSceneDoorOpening, 0);
    }
}

void CorridorUpdate(Game& g) {
    g.SceneTick += 1;
    MoveEnemies(g);  // against the hero's position before his own move
    Sprite& hero = g.Sprites[kHeroSlot];
    hero.X += g.VelX;
    // A step is heard every 14 pixels walked on the floor.
    if (g.VelX != 0 && g.VelY >= kOnFloor && hero.X % 14 == 0) RaiseEvent(g, GameEvent::Step);
    if (g.VelY < kOnFloor) {
        g.VelY += 1;
        hero.Y += g.VelY;
        if (g.VelY == kOnFloor) RaiseEvent(g, GameEvent::Land);
    }
    hero.Col = (hero.X / 7) % 2 + 2 * g.Facing;
    hero.Row = 0;
    hero.Visible = 1;
    // The walls hold X in 0..660; Y is left free, so a jump on the top floor
    // may rise above the picture.
    int32_t freeY = 0;
    ClampToArea(0, 0, 700, 404, hero.X, freeY, 40, 40);
}

void MoveEnemies(Game& g) {
    const Sprite& hero = g.Sprites[kHeroSlot];
    for (int slot = kFirstEnemySlot; slot <= kLastEnemySlot; ++slot) {
        Sprite& enemy = g.Sprites[slot];
        // Entering the corridor afresh turns every enemy towards the hero.
        if (g.SceneTick == 1) enemy.Visible = hero.X < enemy.X ? kWalkingLeft : kWalkingRight;
        if (enemy.X < 40 || enemy.X > 620) enemy.Visible = enemy.Visible == kWalkingLeft ? kWalkingRight : kWalkingLeft;
        enemy.X += enemy.Visible == kWalkingLeft ? -kStep : kStep;
        enemy.Col = (enemy.X / 7) % 2 + 2 * (enemy.Visible - 1);
        if (hero.Visible == 1 &&
            BoxesOverlap({enemy.X, enemy.Y, 30, 30}, {hero.X, hero.Y, 30, 30}, {2, 2})) {
            SetScene(g, kSceneCaught, 0);
        }
    }
    // The view follows the hero, kept inside the hotel picture.
    g.ViewX = hero.X - 125;
    g.ViewY = hero.Y - 110;
    if (g.ViewX < 0) g.ViewX = 0;
    if (g.ViewX > 410) g.ViewX = 410;
    if (g.ViewY < 0) g.ViewY = 0;
    if (g.ViewY > 174) g.ViewY = 174;
}

void LiftUpdate(Game& g, int32_t step) {
    g.SceneTick += 1;
    Sprite& hero = g.Sprites[kHeroSlot];
    const int32_t t = g.SceneTick;
    if (t == 1) hero.Visible = 2;           // before the opening doors, safe from enemies
    if (t == 11) hero.Visible = 0;          // inside the lift
    if (t >= 15 && t <= 115) hero.Y += step;  // 101 frames: one floor
    if (t == 15) RaiseEvent(g, GameEvent::LiftMove);
    if (t == 116) RaiseEvent(g, GameEvent::LiftArrive);
    if (t == 120) hero.Visible = 2;         // the doors open on the new floor
    if (t == 135) SetScene(g, kSceneCorridor, 0);
    MoveEnemies(g);
}

void CaughtUpdate(Game& g) {
    g.SceneTick += 1;
    if (g.SceneTick == 1) RaiseEvent(g, GameEvent::Caught);
    if (g.SceneTick <= 10) g.Sprites[kHeroSlot].Y -= 20;  // flung 200 pixels up
    if (g.SceneTick == 30) {
        g.Sprites[kMessageSlot].Visible = 0;
        if (g.Lives != 0) {
            if (g.CheatMode != kCheatUnlimitedLives) SetLives(g, g.Lives - 1);
            ResetCorridor(g);
            SetScene(g, kSceneReady, 0);
        } else {
            SetView(g, 2);
            SetScene(g, kSceneGameOver, 0);
        }
    }
}

void ResetCorridor(Game& g) {
    g.VelX = 0;
    g.VelY = 10;  // standing on the floor
    PlaceSprite(g, kHeroSlot, {300, 148, {0, 0}, 0, true});
    // Enemy i patrols floor i - 1; its Visible byte is also its direction
    // (1 left, 2 right), so the odd ones start walking left.
    for (int i = 1; i <= kEnemyCount; ++i) {
        PlaceSprite(g, kFirstEnemySlot + i - 1, {400, 101 * i - 54, {0, i}, (i % 2 == 1) ? kWalkingLeft : kWalkingRight, true});
    }
    g.Facing = 0;
    // One corridor step shows the hero, gives everyone a proper cell and puts
    // the view around him for the "READY!" pause; the hero is still hidden
    // while the enemies move, so nobody can catch him here.
    CorridorUpdate(g);
}
