// Artwork of The Turk to Res Q (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintFirstSubgameArt(Bitmap& back, Bitmap& sprites) {(void)back; (void)sprites;}
