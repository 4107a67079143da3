// Shared set-up of the hotel tests: the key combinations, a game brought
// through the title and "READY!" into the corridor, and a count of frames
// until the scene changes.
#pragma once

#include <memory>

#include "game/frame.h"
#include "state/game.h"

namespace hotel_fixture {

inline const Keys kNone{};
inline const Keys kLeft{true, false, false, false, false};
inline const Keys kRight{false, true, false, false, false};
inline const Keys kUp{false, false, true, false, false};
inline const Keys kFire{false, false, false, false, true};
inline const Keys kFireDown{false, false, false, true, true};
inline const Keys kFireLeft{true, false, false, false, true};
inline const Keys kFireRight{false, true, false, false, true};
inline const Keys kFireLeftRight{true, true, false, false, true};

inline Sprite& Slot(Game& g, int slot) { return g.Sprites[static_cast<size_t>(slot)]; }

// The enemies are sent far below the hotel so that only the ones a test
// brings back can touch the hero.
inline std::unique_ptr<Game> InCorridor(uint64_t seed) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed, "");
    RestartGame(*g);
    StepFrame(*g, kNone);
    StepFrame(*g, kFire);
    while (g->Scene != kSceneCorridor) StepFrame(*g, kNone);
    StepFrame(*g, kNone);
    for (int slot = 2; slot <= 5; ++slot) Slot(*g, slot).Y = 5000;
    return g;
}

// Stands the hero on the floor line of a floor at x, still.
inline void PutHero(Game& g, int32_t x, int floor) {
    Slot(g, 1).X = x;
    Slot(g, 1).Y = 101 * floor + 47;
    g.VelX = 0;
    g.VelY = 10;
}

// Runs frames until the scene changes; the number of frames it took.
inline int FramesUntilSceneChanges(Game& g, const Keys& keys, int limit = 2000) {
    const int32_t scene = g.Scene;
    for (int n = 1; n <= limit; ++n) {
        StepFrame(g, keys);
        if (g.Scene != scene) return n;
    }
    return -1;
}

}  // namespace hotel_fixture
