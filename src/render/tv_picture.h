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

struct TvPictureSpec {
    TvPicture Picture = TvPicture::Room;
    SheetRect Source{};           // a Still or Scrolling picture's place in the sprite sheet
    bool TwinklingStars = false;  // the stars twinkle over the picture
};

// True when the picture covers the whole play window with plain copies.
constexpr bool CoversPlayWindow(const TvPictureSpec& tv) {
    return tv.Picture == TvPicture::Still || tv.Picture == TvPicture::Scrolling;
}
