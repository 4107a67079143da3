// Painting tools the subgames' art files share: pixel-map cells, pictures
// painted on a canvas of the play window's size, and a fixed texture noise.
#pragma once

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "base/sheet_layout.h"

using PixelRows = std::vector<std::string>;

// Prepares the cell and paints the pixel map at its top-left corner.
void PaintPixelCell(Bitmap& s, GridCell cell, const PixelRows& rows, const PixelPalette& p);
// Rings the figure in the top-left w x h pixels of the cell with the
// outline grey where its pixel map left the ring open (thin legs, a shaft, a
// trouser's edge). The ring stays inside that part of the cell, which is
// where the games' collision boxes assume the figure.
void RingCell(Bitmap& s, GridCell cell, int w, int h);
// The rows of a followed by those of b (a figure's top and its legs).
PixelRows JoinRows(const PixelRows& a, const PixelRows& b);
// Copies a picture painted on its own canvas to its place on the sheet.
void PlacePicture(Bitmap& sprites, const Bitmap& pic, const SheetRect& place);
// A white-framed box with a dark inside, drawn on a play-window canvas
// around the window rectangle (x0, y0)-(x1, y1), both corners included.
void FramedBox(Bitmap& b, int x0, int y0, int x1, int y1, Colour inside);
// A small fixed noise for textures, the same on every start.
unsigned ArtNoise(int x, int y);
