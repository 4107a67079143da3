// Artwork of 99 Red Balloons to Laser Tumbo (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintSecondSubgameArt(Bitmap& back, Bitmap& sprites) {(void)back; (void)sprites;}
