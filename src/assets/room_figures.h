// The pixel-map palette that the figures of the bar, the side rooms and the
// museum share, and the bar counter's top, which the bar picture and the
// barman's cells both paint.
#pragma once

#include "assets/canvas.h"

// Letters of the figures' pixel maps.
const PixelPalette& RoomsPalette();

// The barman walks along the bar at Y 557 (sheet and world coordinates are
// the same in the bar), so his 39-row cell reaches down to y 595. The
// counter's top starts at y 584 and looks the same all along the bar down to
// y 595; the barman's cells end with exactly those rows, so wherever he
// walks he stands behind the counter, seen from the chest up.
constexpr int kBarmanY = 557;
constexpr int kBarCounterTop = 584;
constexpr int kBarCounterTopRows = 12;
// Paints the counter top's rows `first` .. `first + rows - 1` (0 is its upper
// edge), w wide, with the first of them at (x, y).
void PaintBarCounterTop(Bitmap& b, int x, int y, int w, int first, int rows);
