// The painters of the bar, side-room and museum artwork, and the pixel-map
// palette their figures share.
#pragma once

#include "assets/canvas.h"

// Letters of the figures' pixel maps.
const PixelPalette& RoomsPalette();

void PaintRoomFigures(Bitmap& sprites);    // barman, drink bubble, sleepy hero, drop, guide
void PaintRoomFurniture(Bitmap& sprites);  // toilet, cleaning cupboard, bed
void PaintBar(Bitmap& back);               // the bar picture
void PaintMuseumPictures(Bitmap& back);    // the seven museum pictures
