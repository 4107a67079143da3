// How the picture inside the television's play window is drawn for a scene,
// under the subgame's sprites. The subgame table holds one of these in each
// of its rows and whoever draws a frame hands the scene's one to
// RenderFrame, so the renderer needs to know nothing of the subgames.
#pragma once

#include <cstdint>

#include "base/sheet_layout.h"

enum class TvPicture {
    Room,          // nothing: the television room's own dark screen shows
    FallingStars,  // the stars fall through the dark screen
    Grid,          // the blue grid scrolls down
    Still,         // a picture of the sprite sheet fills the play window
    Scrolling,     // a picture of the sprite sheet scrolled sideways by ScrollPos
};

// One slot's figures drawn from other cells while a scene flag has a value:
// a figure the rules show with the same cells whatever it is, painted in the
// colours of what it is (Star Dust's burst in the colours of the planet that
// bursts). Only the picture changes; the sprite table keeps its cells.
struct CellRecolour {
    int Slot = 0;          // 0: none
    int Flag = 0;          // the SceneFlags entry
    int32_t When = 0;      // the value it has meanwhile
    GridCell From{};       // the first of the cells drawn from elsewhere
    int Frames = 0;        // how many, rightwards from From
    GridCell To{};         // the first of the cells drawn instead
};

struct TvPictureSpec {
    TvPicture Picture = TvPicture::Room;
    SheetRect Source{};           // a Still or Scrolling picture's place in the sprite sheet
    bool TwinklingStars = false;  // the stars twinkle over the picture
    CellRecolour Recolour{};
};

// The cell a slot's figure is drawn from: its own, or the recoloured one.
constexpr void RecolouredCell(const CellRecolour& r, int slot, int32_t flag, int& col, int& row) {
    if (r.Slot == 0 || slot != r.Slot || flag != r.When || row != r.From.Row || col < r.From.Col ||
        col >= r.From.Col + r.Frames)
        return;
    col = r.To.Col + (col - r.From.Col);
    row = r.To.Row;
}

// True when the picture covers the whole play window with plain copies.
constexpr bool CoversPlayWindow(const TvPictureSpec& tv) {
    return tv.Picture == TvPicture::Still || tv.Picture == TvPicture::Scrolling;
}
