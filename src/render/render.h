// Drawing a frame: the background view, the scene's overlay, the sprite slots
// as cells or as texts in the bitmap font, then what the scene draws in front.
#pragma once

#include <string>

#include "render/tv_picture.h"
#include "state/game.h"

// The font's characters in glyph order; the glyph of the character at
// position p (1-based) lies at (150 + 10p, 107) in the sprite sheet.
extern const char* const FontChars;

// Position of c in FontChars, 1-based; 0 for a character without a glyph.
int FontIndex(char c);

// Turns every pixel of the sheet's colour key (its top-left pixel) black;
// black is what the masked copy leaves out.
void PrepareSpriteSheet(Bitmap& sheet);

// Draws a text in the bitmap font, one 10-pixel glyph per character from
// (x, y) on; characters without a glyph draw the font's blank.
void DrawText(const Game& g, Bitmap& out, int x, int y, const std::string& text);

// Draws one whole frame of the game into out (a 290 x 230 bitmap), with tv
// the scene's television picture (nullptr: the scene has none). Drawing
// only reads the game: the same game always gives the same picture.
void RenderFrame(const Game& g, Bitmap& out, const TvPictureSpec* tv);
