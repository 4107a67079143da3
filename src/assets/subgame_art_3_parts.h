// The pieces of the artwork of Hills Are Alive, Outland, The Wall, Wipe Out
// and Scout, painted by PaintThirdSubgameArt.
#pragma once

#include "render/bitmap.h"

// Sprite cells of row 14: ship, laser, saucer, paddle, balls, rider, pads.
void PaintThirdSubgameCells(Bitmap& sprites);
// The ten tiles of the wall playfield.
void PaintWallTiles(Bitmap& sprites);
// The television pictures: scrolling hills, empty playfield, scout cave.
void PaintHillsPicture(Bitmap& sprites);
void PaintWallPlayfield(Bitmap& sprites);
void PaintScoutCave(Bitmap& sprites);
