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

// SceneFlags: dumbbell k's horizontal direction (0 left, 1 right) at
// kFirstAcross + k, its vertical one (0 up, 1 down) at kFirstDown + k.
constexpr size_t kFirstAcross = 0;
constexpr size_t kFirstDown = 4;
int32_t& Across(Game& g, int k) { return g.SceneFlags[kFirstAcross + static_cast<size_t>(k)]; }
int32_t& Down(Game& g, int k) { return g.SceneFlags[kFirstDown + static_cast<size_t>(k)]; }

}  // namespace

void ReflexSetUp(Game& g) {
    ScatterStars(g, screen::kPlayWindow);
    for (int k = 0; k < kDumbbells; ++k) {
        PlaceSprite(g, kFirstDumbbell + k, {23 + Random(g, 170), 40, cells::reflex::kDumbbell});
        Across(g, k) = Random(g, 2);
        Down(g, k) = Random(g, 2);
    }
    PlaceSprite(g, kPaddle, {123, 145, cells::reflex::kPaddle});
}

void ReflexPlay(Game& g) {
    Sprite& paddle = g.Sprites[kPaddle];
    for (int k = 0; k < kDumbbells; ++k) {
        Sprite& d = g.Sprites[kFirstDumbbell + k];
        d.Col = cells::reflex::kDumbbell.Col + (g.SceneTick / 2) % 4;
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
        if (BoxesOverlap({paddle.X, paddle.Y, 28, 3}, {d.X, d.Y, 18, 18}, {2, 2})) {
            Down(g, k) = 0;
            RaiseEvent(g, GameEvent::ReflexPaddle);
            SetScore(g, g.Score + 10);
        }
    }
    paddle.X += g.VelX;
    ClampToPlayWindow(paddle.X, paddle.Y, 28, 28);
}

void ReflexInput(Game& g) { g.VelX = g.KeyLeft ? -5 : g.KeyRight ? 5 : 0; }
