// The pieces of the artwork of 99 Red Balloons, Eggie Chuck, Jay Walk and
// Laser Tumbo: their sprite cells and their three television pictures.
#pragma once

#include "render/bitmap.h"

// Where each television picture lies on the sprite sheet (190 x 140 each).
constexpr int kNightPictureX = 472, kNightPictureY = 128;
constexpr int kGirderPictureX = 321, kGirderPictureY = 269;
constexpr int kRoadPictureX = 512, kRoadPictureY = 269;

void PaintLittleManCells(Bitmap& sprites);    // row 10
void PaintBalloonGameCells(Bitmap& sprites);  // row 11: girls, bow, arrow, balloons, ladder, egg
void PaintBirdAndCarCells(Bitmap& sprites);   // row 12
void PaintInvaderCells(Bitmap& sprites);      // row 13

void PaintNightPicture(Bitmap& sprites);
void PaintGirderPicture(Bitmap& sprites);
void PaintRoadPicture(Bitmap& sprites);
