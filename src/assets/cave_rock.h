// The rock texture the cave pictures share.
#pragma once

#include <functional>

#include "base/bitmap.h"

// The colour of the rock pixel (x, y) of a cave picture, in picture
// coordinates; isOpen(x, y) tells whether a pixel is free space (it must
// answer for pixels just outside the picture too).
Colour CaveRockColour(int x, int y, const std::function<bool(int, int)>& isOpen);
