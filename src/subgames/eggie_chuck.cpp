// Eggie Chuck: a little man climbs the ladders between four girders to pick
// up seven eggs while a bird paces each girder; a bird's touch carries him
// off to the left and ends the game.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kMan = 27;
constexpr int kFirstBird = 23;
constexpr int kBirdCount = 4;
constexpr int kLowestGirder = 152;  // the man's Y on the lowest girder
constexpr int kGirderGap = 36;
constexpr int kManStartX = 33;

// SceneFlags: [0] eggs left, [1 + i] bird i's direction (1 right, 0 left),
// [10] 1 once a bird has caught the man.
constexpr size_t kEggsLeft = 0;
constexpr size_t kFirstBirdRight = 1;
constexpr size_t kCaught = 10;

// The ladders: the middle one on the left, the lower and upper ones on the
// right-hand side, where the man can reach them from the girders they join.
struct Ladder {
    int slot;
    int x;
    int y;
};
constexpr Ladder kLadders[] = {{12, 163, 135}, {13, 63, 99}, {14, 163, 63}};

// Egg k (no egg 5) lies on girder k / 2: two on each girder but the third.
struct Egg {
    int slot;
    int k;
};
constexpr Egg kEggs[] = {{15, 0}, {16, 1}, {17, 2}, {18, 3}, {19, 4}, {21, 6}, {22, 7}};

// Birds 0 and 2 pace the right-hand part of their girder, 1 and 3 the left.
constexpr int kBirdMin[kBirdCount] = {53, 23, 53, 23};
constexpr int kBirdMax[kBirdCount] = {198, 168, 198, 168};

void LayOut(Game& g) {
    PlaceSprite(g, kMan, {kManStartX, kLowestGirder, cells::little_man::kLeft});
    for (const Ladder& l : kLadders) PlaceSprite(g, l.slot, {l.x, l.y, cells::eggie_chuck::kLadder});
    for (const Egg& e : kEggs) {
        const int x = 53 + Random(g, 130);
        PlaceSprite(g, e.slot, {x, 164 - kGirderGap * (e.k / 2), cells::eggie_chuck::kEgg});
    }
    g.SceneFlags[kEggsLeft] = 7;
    for (int i = 0; i < kBirdCount; ++i) {
        g.SceneFlags[kFirstBirdRight + static_cast<size_t>(i)] = i % 2;
        PlaceSprite(g, kFirstBird + i, {123, kLowestGirder - kGirderGap * i, cells::eggie_chuck::kBirdLeft});
    }
}

// He walks, climbs and picks up eggs while the birds pace.
void Roam(Game& g) {
    Sprite& man = g.Sprites[kMan];

    // The walking picture follows the position before this frame's step.
    if (g.VelX > 0) man.Col = cells::little_man::kRight.Col + (man.X / 2) % 2;
    if (g.VelX < 0) man.Col = cells::little_man::kLeft.Col + (man.X / 2) % 2;
    if ((man.Y - kLowestGirder) % kGirderGap == 0) man.X += g.VelX;

    for (const Ladder& l : kLadders) {
        const Sprite& ladder = g.Sprites[l.slot];
        if (BoxesOverlap({man.X, man.Y, 9, 21}, {ladder.X, ladder.Y + 5, 9, 16})) {
            if (g.VelY != 0) man.X = ladder.X + 2;
            man.Y += g.VelY;
            man.Col = cells::little_man::kBack.Col + (man.Y / 2) % 2;
        }
    }

    for (const Egg& e : kEggs) {
        Sprite& egg = g.Sprites[e.slot];
        if (egg.Visible != 0 && BoxesOverlap({man.X, man.Y, 9, 21}, {egg.X, egg.Y, 9, 9})) {
            g.SceneFlags[kEggsLeft] -= 1;
            RaiseEvent(g, GameEvent::EggieEgg);
            SetScore(g, g.Score + 10);
            egg.Visible = 0;
        }
    }

    for (int i = 0; i < kBirdCount; ++i) {
        Sprite& bird = g.Sprites[kFirstBird + i];
        int32_t& right = g.SceneFlags[kFirstBirdRight + static_cast<size_t>(i)];
        if (BoxesOverlap({man.X, man.Y, 9, 21}, {bird.X, bird.Y, 9, 21})) {
            if (g.SceneFlags[kCaught] == 0) RaiseEvent(g, GameEvent::EggieCaught);
            g.SceneFlags[kCaught] = 1;
        }
        bird.X += right == 1 ? 2 : -2;
        if (bird.X < kBirdMin[i] || bird.X > kBirdMax[i]) right = right == 1 ? 0 : 1;
        bird.Col = (right ? cells::eggie_chuck::kBirdRight : cells::eggie_chuck::kBirdLeft).Col + (bird.X / 2) % 2;
    }

    if (g.SceneFlags[kEggsLeft] == 0) {
        RaiseEvent(g, GameEvent::EggieNewSet);
        LayOut(g);
    }
    ClampToPlayWindow(man.X, man.Y, 10, 22);
}

}  // namespace

void EggieChuckInput(Game& g) {
    g.VelY = g.KeyUp ? -3 : g.KeyDown ? 3 : 0;
    g.VelX = g.KeyLeft ? -2 : g.KeyRight ? 2 : 0;
}

void EggieChuckSetUp(Game& g) {
    LayOut(g);
    g.SceneFlags[kCaught] = 0;
}

void EggieChuckPlay(Game& g) {
    if (g.SceneFlags[kCaught] == 1) {
        // Caught: the bird carries him off to the left, then the game ends.
        Sprite& man = g.Sprites[kMan];
        if (man.X > kManStartX) {
            man.X -= 10;
        } else {
            EndSubgameEarly(g);
        }
        return;
    }
    Roam(g);
}
