// What every subgame's update step shares: the tick, the end after update
// 999, the caption on the set-up frame, the "TIME " counter and the hero's
// two cells below the television on play frames.
#pragma once

#include <string>

#include "state/game.h"

enum class SubgamePhase {
    Ended,  // update 999: the scene has been set to 500, do nothing more
    SetUp,  // update 1: the caption is shown; place the objects now
    Play,   // updates 2..998: counter and hero done; run the game's rules
};

// Advances SceneTick and does the shared part of the frame. timerSlot is 20,
// or 11 for the one game whose slot 20 holds an object.
SubgamePhase BeginSubgameUpdate(Game& g, const std::string& caption, int timerSlot = 20);

// The early end: the next update ends the subgame the ordinary way.
void EndSubgameEarly(Game& g);
