// A small painting toolkit for the artwork: filled and outlined shapes,
// gradients, dithering, pixel maps and a tiny 3 x 5 lettering font. Every
// call clips to the bitmap, so painters can draw over edges freely.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "assets/palette.h"
#include "base/bitmap.h"
#include "base/sheet_layout.h"


struct Point {
    int x;
    int y;
};

void FillRect(Bitmap& b, int x, int y, int w, int h, Colour c);
void DrawRect(Bitmap& b, int x, int y, int w, int h, Colour c);  // 1-pixel outline
// Both end points included.
void DrawLine(Bitmap& b, int x0, int y0, int x1, int y1, Colour c);
void FillCircle(Bitmap& b, int cx, int cy, int r, Colour c);
void DrawCircle(Bitmap& b, int cx, int cy, int r, Colour c);
void FillEllipse(Bitmap& b, int cx, int cy, int rx, int ry, Colour c);
void DrawEllipse(Bitmap& b, int cx, int cy, int rx, int ry, Colour c);
// Even-odd scanline fill of a closed polygon.
void FillPolygon(Bitmap& b, const std::vector<Point>& points, Colour c);
// Vertical gradient from top to bottom in `bands` steps, each an ordered
// dither of the two colours.
void GradientRect(Bitmap& b, int x, int y, int w, int h, Colour top, Colour bottom, int bands);
// Two-colour checkerboard dither.
void DitherRect(Bitmap& b, int x, int y, int w, int h, Colour a, Colour c);

// A palette for pixel maps: character to colour. Characters not listed
// (and '.' or ' ') leave the pixel as it is.
using PixelPalette = std::vector<std::pair<char, Colour>>;

// Paints rows of characters with the palette, the first row at (x, y).
void DrawPixelMap(Bitmap& b, int x, int y, std::initializer_list<const char*> rows,
                  const PixelPalette& palette);
void DrawPixelMap(Bitmap& b, int x, int y, const std::vector<std::string>& rows,
                  const PixelPalette& palette);
// The same rows mirrored left to right (for figures facing the other way).
std::vector<std::string> MirrorRows(const std::vector<std::string>& rows);

// Copies a block within or between bitmaps, optionally mirrored.
void CopyRect(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy,
              bool mirror = false);

// Rings a figure painted on the colour key with the outline grey: every key
// pixel of the w x h block beside a figure pixel (left, right, above or
// below, inside the block) becomes outline. New outline pixels do not grow
// the ring further.
void OutlineFigure(Bitmap& b, int x, int y, int w, int h);

// Fills the 40 x 40 grid cell (col, row) with the colour key and its 40th
// column and row with the magenta separator; figures are then painted on top.
void PrepareCell(Bitmap& sprites, int col, int row);
inline void PrepareCell(Bitmap& sprites, GridCell cell) { PrepareCell(sprites, cell.Col, cell.Row); }

// Tiny 3 x 5 capitals and digits for lettering inside pictures (signs, box
// covers, screens); 4 pixels advance per character, scaled by `scale`.
void DrawTinyText(Bitmap& b, int x, int y, const std::string& text, Colour c, int scale = 1);
int TinyTextWidth(const std::string& text, int scale = 1);
