// The door table: what lies behind each of the 24 hotel doors.
#pragma once

#include <cstdint>
#include <span>

#include "state/game.h"

// Fills the table (each of the given subgame scenes, the bar and each side
// room once, the museum behind the doors left over; the museum everywhere in
// cheat mode 4), shuffles it with 51 random swaps and sets DoorsLeft to 24.
void ShuffleDoors(Game& g, std::span<const int32_t> subgameScenes);
// The content of the door in front of the hero (slot 1); -1 when it lies
// outside the hotel's four floors and seven sections.
int32_t DoorAtHero(const Game& g);
// Marks the hero's door used and counts it off; nothing in cheat mode 1.
void MarkDoorUsed(Game& g);
