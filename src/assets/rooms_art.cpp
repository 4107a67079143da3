// Artwork of the bar, the side rooms and the museum (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintRoomsArt(Bitmap& back, Bitmap& sprites) {(void)back; (void)sprites;}
