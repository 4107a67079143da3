// The pieces of the artwork of The Turk, Star Dust, The Reflex, Wild
// Waffers and Res Q, one painter per game, and the small tools they share.
#pragma once

#include "render/bitmap.h"

// Top-left pixel of cell (col, row).
inline int CellX(int col) { return 40 * col; }
inline int CellY(int row) { return 40 * row; }

void PaintTurkCells(Bitmap& sprites);      // row 5
void PaintStarDustCells(Bitmap& sprites);  // row 6
void PaintReflexCells(Bitmap& sprites);    // row 7
void PaintWaffersCells(Bitmap& sprites);   // row 8
void PaintResQCells(Bitmap& sprites);      // row 9
void PaintResQCave(Bitmap& sprites);       // the cave picture at (281, 128)
