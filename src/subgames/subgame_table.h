// The subgame table: one row for each of the fourteen games played on the
// television, with everything the rest of the game needs to know about one.
// The scene table, the overlays, the door table and the soak all read it, so
// a new subgame is its own source file, its row here and its art.
#pragma once

#include <cstdint>
#include <span>

#include "render/sheet_layout.h"
#include "state/game.h"

// How the picture inside the television's play window is drawn, under the
// subgame's sprites.
enum class TvPicture {
    Room,          // nothing: the television room's own dark screen shows
    FallingStars,  // the stars fall through the dark screen
    Grid,          // the blue grid scrolls down
    Still,         // a picture of the sprite sheet fills the play window
    Scrolling,     // a picture of the sprite sheet scrolled sideways by ScrollPos
};

using SubgameStep = void (*)(Game&);

struct SubgameRow {
    int32_t Scene;
    const char* Caption;    // shown top right from the set-up frame on
    SubgameStep Input;      // reads the keys into VelX, VelY or SceneFlags
    SubgameStep SetUp;      // update 1: place the objects
    SubgameStep Play;       // updates 2..998: the game's rules
    int TimerSlot;          // the slot of the "TIME " counter
    TvPicture Picture;
    SheetRect Source;        // a Still or Scrolling picture's place in the sprite sheet
    bool TwinklingStars;     // the stars twinkle over the picture
};

// Every row, in scene order.
std::span<const SubgameRow> Subgames();
// The scene codes of the rows, in the same order.
std::span<const int32_t> SubgameScenes();
// The row of a scene code; nullptr for a scene that is no subgame.
const SubgameRow* FindSubgame(int32_t scene);
bool IsSubgameScene(int32_t scene);
// True when the scene's picture covers the whole play window with plain copies.
bool CoversPlayWindow(const SubgameRow& row);

// The update step of every subgame scene: the shared frame (tick, caption,
// counter, the hero watching, the end after update 999) around the row's
// set-up and play steps.
void SubgameUpdate(Game& g);
