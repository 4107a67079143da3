// The transparent copy every sprite, glyph and cut-out picture is drawn with.
#pragma once

#include "state/game.h"
#include "state/sprite_sheet_view.h"

// Copies a w x h block of the prepared sprite sheet, as the game sees it, to
// the picture being drawn, leaving out its pure black pixels.
inline void MaskedBlit(const Game& g, Bitmap& out, int sx, int sy, int w, int h, int dx, int dy) {
    CopyFromSpriteSheet(g, sx, sy, w, h, out, dx, dy, true);
}
