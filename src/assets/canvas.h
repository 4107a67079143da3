// A small painting toolkit for the artwork: filled and outlined shapes,
// gradients, dithering, pixel maps and a tiny 3 x 5 lettering font. Every
// call clips to the bitmap, so painters can draw over edges freely.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "render/bitmap.h"

// The shared palette (DawnBringer's 32 colours) and the colours the game fixes.
namespace pal {
constexpr Colour Black = Rgb(0x00, 0x00, 0x00);        // transparent on the sprite sheet
constexpr Colour NearBlack = Rgb(0x22, 0x20, 0x34);    // dark parts of figures
constexpr Colour DeepPurple = Rgb(0x45, 0x28, 0x3c);
constexpr Colour DarkBrown = Rgb(0x66, 0x39, 0x31);
constexpr Colour Brown = Rgb(0x8f, 0x56, 0x3b);
constexpr Colour Orange = Rgb(0xdf, 0x71, 0x26);
constexpr Colour Tan = Rgb(0xd9, 0xa0, 0x66);
constexpr Colour Skin = Rgb(0xee, 0xc3, 0x9a);
constexpr Colour Yellow = Rgb(0xfb, 0xf2, 0x36);
constexpr Colour LightGreen = Rgb(0x99, 0xe5, 0x50);
constexpr Colour Green = Rgb(0x6a, 0xbe, 0x30);
constexpr Colour Teal = Rgb(0x37, 0x94, 0x6e);
constexpr Colour Olive = Rgb(0x4b, 0x69, 0x2f);
constexpr Colour DarkOlive = Rgb(0x52, 0x4b, 0x24);
constexpr Colour SlateGreen = Rgb(0x32, 0x3c, 0x39);
constexpr Colour Indigo = Rgb(0x3f, 0x3f, 0x74);
constexpr Colour SeaBlue = Rgb(0x30, 0x60, 0x82);
constexpr Colour Blue = Rgb(0x5b, 0x6e, 0xe1);
constexpr Colour SkyBlue = Rgb(0x63, 0x9b, 0xff);
constexpr Colour Cyan = Rgb(0x5f, 0xcd, 0xe4);
constexpr Colour Ice = Rgb(0xcb, 0xdb, 0xfc);
constexpr Colour White = Rgb(0xff, 0xff, 0xff);
constexpr Colour SteelGrey = Rgb(0x9b, 0xad, 0xb7);
constexpr Colour Grey = Rgb(0x84, 0x7e, 0x87);
constexpr Colour DimGrey = Rgb(0x69, 0x6a, 0x6a);
constexpr Colour DarkGrey = Rgb(0x59, 0x56, 0x52);
constexpr Colour Purple = Rgb(0x76, 0x42, 0x8a);
constexpr Colour Red = Rgb(0xac, 0x32, 0x32);
constexpr Colour Pink = Rgb(0xd9, 0x57, 0x63);
constexpr Colour Rose = Rgb(0xd7, 0x7b, 0xba);
constexpr Colour Khaki = Rgb(0x8f, 0x97, 0x4a);
constexpr Colour Ochre = Rgb(0x8a, 0x6f, 0x30);
// Fixed by the game.
constexpr Colour Key = Rgb(255, 255, 0);         // sprite-sheet colour key
constexpr Colour Magenta = Rgb(255, 0, 255);     // outside every region
constexpr Colour Outline = Rgb(73, 73, 73);      // sprite outlines
constexpr Colour PureBlue = Rgb(0, 0, 255);
constexpr Colour PureRed = Rgb(255, 0, 0);
constexpr Colour StarGrey = Rgb(200, 200, 200);
}  // namespace pal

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
// Vertical gradient from top to bottom in `bands` flat steps.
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

// Tiny 3 x 5 capitals and digits for lettering inside pictures (signs, box
// covers, screens); 4 pixels advance per character, scaled by `scale`.
void DrawTinyText(Bitmap& b, int x, int y, const std::string& text, Colour c, int scale = 1);
int TinyTextWidth(const std::string& text, int scale = 1);
