// The subgame table: one row for each of the fourteen games played on the
// television, with everything the rest of the game needs to know about one.
// The scene table, the overlays, the door table and the soak all read it, so
// a new subgame is its own source file, its row here and its art.
#pragma once

#include <cstdint>
#include <span>

#include "base/sheet_layout.h"
#include "render/tv_picture.h"
#include "state/game.h"
#include "subgames/subgames.h"

using SubgameStep = void (*)(Game&);

struct SubgameRow {
    int32_t Scene;
    const char* Caption;    // shown top right from the set-up frame on
    SubgameStep Input;      // reads the keys into VelX, VelY or SceneFlags
    SubgameStep SetUp;      // update 1: place the objects
    SubgameStep Play;       // updates 2..998: the game's rules
    int TimerSlot;          // the slot of the "TIME " counter
    TvPictureSpec Tv;       // the picture inside the television
    ScratchLimits Scratch = nullptr;  // its scratch numbers' limits (nullptr: only the common bounds)
};

// Every row, in scene order.
std::span<const SubgameRow> Subgames();
// The scene codes of the rows, in the same order.
std::span<const int32_t> SubgameScenes();
// The row of a scene code; nullptr for a scene that is no subgame.
const SubgameRow* FindSubgame(int32_t scene);
bool IsSubgameScene(int32_t scene);
// The scratch number of the scene's subgame that is outside its row's limits
// once its first update has set them, by what it is; nullptr when every one
// is within them or the scene is no subgame.
const char* ScratchOutOfLimits(const Game& g);
// The television picture of a scene; nullptr for a scene that is no subgame.
const TvPictureSpec* TvPictureOf(int32_t scene);
// The television's stars after the update step, in the scene the update
// left: falling stars drop 4 pixels (a star past the bottom re-enters at the
// top at a random column), twinkling stars switch between lit and dark.
void MoveTvStars(Game& g);

// The update step of every subgame scene: the shared frame (tick, caption,
// counter, the hero watching, the end after update 999) around the row's
// set-up and play steps.
void SubgameUpdate(Game& g);
