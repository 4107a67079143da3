// Which parts of the game's screen differ from the picture the window last
// drew, so that a frame repaints only those; plain arithmetic on bitmaps.
#pragma once

#include <QRect>

#include <vector>

#include "base/bitmap.h"

// Runs of changed rows at most this many rows apart (one unchanged row
// between them) are reported as one band. The title screen changes one row in
// six; a profile showed repainting those rows alone costs less than fewer,
// taller bands that take the rows between them along.
constexpr int kBandJoinRows = 2;

// The parts of the screen that differ from shown (same size): every run of
// changed rows, runs at most kBandJoinRows apart joined, as one rectangle
// spanning the columns that changed in it, in screen pixels, top to bottom.
// bands is emptied first and keeps its capacity, so once it has grown nothing
// is allocated.
void FindChangedBands(const Bitmap& screen, const Bitmap& shown, std::vector<QRect>& bands);

// Copies the part of the screen (clipped to it) into shown (same size).
void CopyPart(const Bitmap& screen, Bitmap& shown, const QRect& part);
