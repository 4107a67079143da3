// The Reflex: a paddle at the bottom of the television bats three spinning
// dumbbells back up; every frame of touching scores. A missed dumbbell falls
// out of the bottom and comes back in at the top.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"

namespace {

constexpr int kFirstDumbbell = 11;
constexpr int kDumbbells = 3;
constexpr int kPaddle = 14;

Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

// SceneFlags[k] is dumbbell k's horizontal direction (0 left, 1 right),
// SceneFlags[4 + k] its vertical one (0 up, 1 down).
int32_t& Across(Game& g, int k) { return g.SceneFlags[static_cast<size_t>(k)]; }
int32_t& Down(Game& g, int k) { return g.SceneFlags[static_cast<size_t>(4 + k)]; }

void SetUp(Game& g) {
    for (StarPoint& s : g.Stars) {
        s.X = 23 + Random(g, 190);
        s.Y = 35 + Random(g, 140);
        s.Grey = 200;
    }
    for (int k = 0; k < kDumbbells; ++k) {
        PlaceSprite(g, kFirstDumbbell + k, 23 + Random(g, 170), 40, 1, 7, 1, false);
        Across(g, k) = Random(g, 2);
        Down(g, k) = Random(g, 2);
    }
    PlaceSprite(g, kPaddle, 123, 145, 0, 7, 1, false);
}

void Play(Game& g) {
    Sprite& paddle = Slot(g, kPaddle);
    for (int k = 0; k < kDumbbells; ++k) {
        Sprite& d = Slot(g, kFirstDumbbell + k);
        d.Col = 1 + ((g.SceneTick / 2) % 4);
        // The walls and the top are tested before the move.
        if (d.X < 25 || d.X > 193) {
            Across(g, k) = 1 - Across(g, k);
            RaiseEvent(g, GameEvent::ReflexBounce);
        }
        if (d.Y < 37 && Down(g, k) == 0) RaiseEvent(g, GameEvent::ReflexBounce);
        if (d.Y < 37) Down(g, k) = 1;
        if (d.Y > 155) d.Y = 40;  // fell out: back in at the top, still falling
        d.X += Across(g, k) == 0 ? -3 : 3;
        d.Y += Down(g, k) == 0 ? -3 : 3;
        if (BoxesOverlap(paddle.X, paddle.Y, d.X, d.Y, 3, 28, 18, 18, 2, 2)) {
            Down(g, k) = 0;
            RaiseEvent(g, GameEvent::ReflexPaddle);
            SetScore(g, g.Score + 10);
        }
    }
    paddle.X += g.VelX;
    ClampToArea(23, 35, 213, 175, paddle.X, paddle.Y, 28, 28);
}

}  // namespace

void ReflexInput(Game& g) { g.VelX = g.KeyLeft ? -5 : g.KeyRight ? 5 : 0; }

void ReflexUpdate(Game& g) {
    switch (BeginSubgameUpdate(g, "THE REFLEX")) {
        case SubgamePhase::Ended:
            break;
        case SubgamePhase::SetUp:
            SetUp(g);
            break;
        case SubgamePhase::Play:
            Play(g);
            break;
    }
}
