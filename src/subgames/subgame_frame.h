// What every subgame's update step shares: the tick, the end after update
// 999, the caption on the set-up frame, the "TIME " counter and the hero's
// two cells below the television on play frames. SubgameUpdate in the
// subgame table runs it around each game's own steps.
#pragma once

#include <string>

#include "base/sheet_layout.h"
#include "state/game.h"

// The update on which every subgame ends; the counter shows what is left.
constexpr int32_t kSubgameLastTick = 999;

enum class SubgamePhase {
    Ended,  // update 999: the scene has been set to 500, do nothing more
    SetUp,  // update 1: the caption is shown; place the objects now
    Play,   // updates 2..998: counter and hero done; run the game's rules
};

// Advances SceneTick and does the shared part of the frame, with the
// counter in timerSlot.
SubgamePhase BeginSubgameUpdate(Game& g, const std::string& caption, int timerSlot);

// The early end: the next update ends the subgame the ordinary way.
void EndSubgameEarly(Game& g);

// Keeps a w x h object inside the play window.
void ClampToPlayWindow(int32_t& x, int32_t& y, int32_t w, int32_t h);

// Scatters the stars over the area, all lit, drawing each star's X then Y.
void ScatterStars(Game& g, const SheetRect& area);
