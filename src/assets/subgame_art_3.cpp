// Artwork of Hills Are Alive to Scout (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintThirdSubgameArt(Bitmap& back, Bitmap& sprites) {(void)back; (void)sprites;}
