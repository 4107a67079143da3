// The Turk: a blue fork walks the floor of the television and shoots itself
// up to snatch the roast turkey sliding along the shelf, while a red
// creature bounces about and knocks the fork back to the floor.
#include "state/helpers.h"
#include "subgames/subgames.h"

namespace {

constexpr int kShelfLeft = 11;
constexpr int kTurkey = 16;
constexpr int kFork = 17;
constexpr int kCreature = 18;
constexpr int kBin = 19;

// SceneFlags: the creature's two directions.
constexpr size_t kAcross = 0;  // 0 right, 1 left
constexpr size_t kUpDown = 1;  // 0 down, 1 up

constexpr int32_t kFloorY = 145;
constexpr int32_t kTurkeyStartX = 23;
constexpr int32_t kTurkeyStartY = 35;
constexpr int32_t kCreatureStartX = 73;
constexpr int32_t kCreatureStartY = 85;

void PickCreatureDirections(Game& g) {
    g.SceneFlags[kAcross] = Random(g, 2);
    g.SceneFlags[kUpDown] = Random(g, 2);
}

}  // namespace

void TurkSetUp(Game& g) {
    // The shelf: a left end, three middle pieces and a right end, 30 apart.
    PlaceSprite(g, kShelfLeft, {23, 63, cells::turk::kShelfLeft});
    for (int i = 1; i <= 3; ++i) PlaceSprite(g, kShelfLeft + i, {23 + 30 * i, 63, cells::turk::kShelf});
    PlaceSprite(g, kShelfLeft + 4, {143, 63, cells::turk::kShelfRight});
    PlaceSprite(g, kTurkey, {kTurkeyStartX, kTurkeyStartY, cells::turk::kTurkey});
    PlaceSprite(g, kFork, {123, kFloorY, cells::turk::kFork});
    PlaceSprite(g, kCreature, {kCreatureStartX, kCreatureStartY, cells::turk::kCreature});
    PlaceSprite(g, kBin, {183, 147, cells::turk::kBin});
    PickCreatureDirections(g);
}

void TurkPlay(Game& g) {
    Sprite& turkey = g.Sprites[kTurkey];
    Sprite& fork = g.Sprites[kFork];
    Sprite& creature = g.Sprites[kCreature];

    // The catch is tested before the knock-back, so a fork touching both
    // scores and is already back on the floor when the creature is tested.
    if (BoxesOverlap({turkey.X, turkey.Y, 28, 28}, {fork.X, fork.Y, 28, 28}, {2, 2})) {
        RaiseEvent(g, GameEvent::TurkCatch);
        SetScore(g, g.Score + 10);
        turkey.X = kTurkeyStartX;
        turkey.Y = kTurkeyStartY;
        fork.Y = kFloorY;
        g.VelY = 0;
    }
    if (BoxesOverlap({creature.X, creature.Y, 28, 28}, {fork.X, fork.Y, 28, 28}, {2, 2})) {
        RaiseEvent(g, GameEvent::TurkKnocked);
        PickCreatureDirections(g);
        creature.X = kCreatureStartX;
        creature.Y = kCreatureStartY;
        fork.Y = kFloorY;
        g.VelY = 0;
    }

    // The turkey slides right along the shelf, drops into the bin and is
    // served again at the shelf's left end: a cycle of 116 frames.
    if (turkey.X < 182) {
        turkey.X += 2;
    } else if (turkey.Y < 140) {
        turkey.Y += 3;
    } else {
        RaiseEvent(g, GameEvent::TurkBin);
        turkey.X = kTurkeyStartX;
        turkey.Y = kTurkeyStartY;
    }

    fork.X += g.VelX;
    if (fork.Y < 45) {
        // Top of the shot: the fork is back on the floor at once.
        fork.Y = kFloorY;
        g.VelY = 0;
    } else {
        fork.Y += g.VelY;
    }

    creature.X += g.SceneFlags[kAcross] == 0 ? 2 : -2;
    creature.Y += g.SceneFlags[kUpDown] == 0 ? 2 : -2;
    if (creature.X < 26 || creature.X > 183) g.SceneFlags[kAcross] = 1 - g.SceneFlags[kAcross];
    if (creature.Y < 38 || creature.Y > 145) g.SceneFlags[kUpDown] = 1 - g.SceneFlags[kUpDown];

    // The right bound stops short of the bin's column.
    ClampToArea(23, 35, 183, 175, fork.X, fork.Y, 28, 28);
}

void TurkInput(Game& g) {
    if (g.KeyFire && g.VelY == 0) {
        g.VelY = -3;
        RaiseEvent(g, GameEvent::TurkForkShot);
    }
    if (g.VelY == 0) {
        g.VelX = g.KeyLeft ? -3 : g.KeyRight ? 3 : 0;
    } else {
        g.VelX = 0;  // a rising fork cannot walk
    }
}
