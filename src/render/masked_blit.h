// The transparent copy every sprite, glyph and cut-out picture is drawn with.
#pragma once

#include "state/game.h"

// Copies a w x h block of the prepared sprite sheet to the screen, leaving
// out its pure black pixels.
inline void MaskedBlit(Game& g, int sx, int sy, int w, int h, int dx, int dy) {
    CopyBlockMasked(g.SpriteSheet, sx, sy, w, h, g.Screen, dx, dy);
}
