// The two sheets of artwork, painted in code. Each painter owns its regions;
// outside every region both sheets are magenta, and the sprite sheet's
// top-left pixel and the background of every cell and glyph are the yellow
// colour key.
#pragma once

#include "render/bitmap.h"

struct PaintedSheets {
    Bitmap Back;     // 1305 x 636
    Bitmap Sprites;  // 1061 x 601, as painted (colour key still yellow)
};

// Paints both sheets from scratch.
PaintedSheets PaintSheets();
// Paints them once per process and hands out the same pictures afterwards.
const PaintedSheets& GetPaintedSheets();

// The painters, one per part of the game; each paints only its own regions.
void PaintFont(Bitmap& sprites);                           // font strip
void PaintHotelArt(Bitmap& back, Bitmap& sprites);         // hotel, TV room, title, room wall, doors, lift, logo, hero, enemies
void PaintFirstSubgameArt(Bitmap& back, Bitmap& sprites);  // The Turk .. Res Q
void PaintSecondSubgameArt(Bitmap& back, Bitmap& sprites); // 99 Red Balloons .. Laser Tumbo
void PaintThirdSubgameArt(Bitmap& back, Bitmap& sprites);  // Hills Are Alive .. Scout
void PaintRoomsArt(Bitmap& back, Bitmap& sprites);         // bar, side rooms, museum

// Fills the 40 x 40 grid cell (col, row) with the colour key and its 40th
// column and row with the magenta separator; figures are then painted on top.
void PrepareCell(Bitmap& sprites, int col, int row);
