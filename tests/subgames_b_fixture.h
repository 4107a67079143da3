// A game standing in front of the television, about to start one subgame,
// as the get-ready scene leaves it; and small helpers to drive it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/frame.h"
#include "state/helpers.h"

namespace subgames_b {

inline std::unique_ptr<Game> EnterSubgame(int32_t scene, uint64_t seed = 7) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    SetView(*g, 1);
    PlaceSprite(*g, 10, 140, 185, 5, 0, 1, false);
    g->VelX = 0;
    g->VelY = 0;
    SetScene(*g, scene, 0);
    return g;
}

inline Keys NoKeys() { return Keys{}; }
inline Keys Held(bool left, bool right, bool up, bool down, bool fire) {
    return Keys{left, right, up, down, fire};
}

inline Sprite& SlotOf(Game& g, int i) { return g.Sprites[static_cast<size_t>(i)]; }

// Steps n frames with the same keys held.
inline void RunFrames(Game& g, int n, const Keys& keys = Keys{}) {
    for (int i = 0; i < n; ++i) StepFrame(g, keys);
}

}  // namespace subgames_b
