// The pieces of the hotel artwork, shared between its painter files.
#pragma once

#include "render/bitmap.h"

// The four floors of the hotel (background), and the door and lift
// animations on the sprite sheet, drawn by the same routines so that each
// closed frame matches the picture exactly.
void PaintHotelBuilding(Bitmap& back, Bitmap& sprites);
// The television room, the title picture and the side-room wall (background)
// and the two halves of the title logo (sprite sheet).
void PaintHotelBackdrops(Bitmap& back, Bitmap& sprites);
// The hero's corridor cells and the four corridor enemies.
void PaintHotelFigures(Bitmap& sprites);
