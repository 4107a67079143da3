// Drawing a frame: the background view, the scene's overlay, the sprite slots
// as cells or as texts in the bitmap font, then what the scene draws in front.
#pragma once

#include "state/game.h"

// The font's characters in glyph order; the glyph of the character at
// position p (1-based) lies at (150 + 10p, 107) in the sprite sheet.
extern const char* const FontChars;

// Position of c in FontChars, 1-based; 0 for a character without a glyph.
int FontIndex(char c);

// Turns every pixel of the sheet's colour key (its top-left pixel) black;
// black is what the masked copy leaves out.
void PrepareSpriteSheet(Bitmap& sheet);

// Draws one whole frame into g.Screen.
void RenderFrame(Game& g);
