// A game standing in front of the television with one of The Turk, Star
// Dust, The Reflex, Wild Waffers or Res Q about to begin, as the get-ready
// scene leaves it, and a few helpers to drive it frame by frame.
#pragma once

#include <memory>

#include "game/frame.h"
#include "state/helpers.h"

namespace subgames_a {

// The game is entered but not stepped: the next frame is the set-up frame.
inline std::unique_ptr<Game> EnterSubgame(int32_t scene, uint64_t seed = 7) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    SetView(*g, 1);
    PlaceSprite(*g, 10, 140, 185, 5, 0, 1, false);
    SetLives(*g, 3);
    SetScore(*g, 0);
    SetScene(*g, scene, 0);
    return g;
}

// Entered and through its set-up frame, with no key held.
inline std::unique_ptr<Game> StartSubgame(int32_t scene, uint64_t seed = 7) {
    auto g = EnterSubgame(scene, seed);
    StepFrame(*g, Keys{});
    return g;
}

inline Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

inline void Put(Game& g, int slot, int32_t x, int32_t y) {
    Slot(g, slot).X = x;
    Slot(g, slot).Y = y;
}

constexpr Keys kNoKeys{};
constexpr Keys kLeft{true, false, false, false, false};
constexpr Keys kRight{false, true, false, false, false};
constexpr Keys kUp{false, false, true, false, false};
constexpr Keys kDown{false, false, false, true, false};
constexpr Keys kFire{false, false, false, false, true};

}  // namespace subgames_a
