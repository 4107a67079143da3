// The pixel-map palette that the figures of the bar, the side rooms and the
// museum share.
#pragma once

#include "assets/canvas.h"

// Letters of the figures' pixel maps.
const PixelPalette& RoomsPalette();
