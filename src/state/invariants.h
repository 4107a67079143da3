// The game's invariants: the bounds its numbers stay within however it is
// played (with any cheat and any poke). A save state whose game breaks one
// was made by hand and is refused (its numbers would index past the game's
// tables or overflow in its sums); dorb-soak checks them after every frame
// of its long random games, so a bound here that play can break is found.
#pragma once

#include <cstdint>

#include "state/game.h"

constexpr int32_t kMostScore = 999999999;
constexpr int32_t kMostLives = 99;  // three at the start, never more
// Positions, views, speeds and the scenes' scratch numbers stay within a few
// thousand pixels or counts; this leaves room to add and double them.
constexpr int32_t kMostCoordinate = 1 << 20;
// Frames in one scene: an idle title counts up for years before this.
constexpr int32_t kMostSceneTick = 1 << 30;

// The first of the game's numbers outside its bounds (its name, for a
// message), or null when all hold. Doors are not bounded: a poke puts any
// number there and the game copes with any. A subgame's own scratch numbers
// have their limits in its table row: GameOutOfBounds (game/frame.h) checks
// both.
const char* GameFieldOutOfRange(const Game& g);
