// The two sheets of artwork, painted in code. Each painter (assets/painters.h)
// owns its regions; outside every region both sheets are magenta, and the
// sprite sheet's top-left pixel and the background of every cell and glyph
// are the yellow colour key.
#pragma once

#include "base/bitmap.h"

struct PaintedSheets {
    Bitmap Back;     // 1305 x 636
    Bitmap Sprites;  // 1061 x 601, as painted (colour key still yellow)
};

// Paints both sheets from scratch.
PaintedSheets PaintSheets();
// Paints them once per process and hands out the same pictures afterwards.
const PaintedSheets& GetPaintedSheets();
