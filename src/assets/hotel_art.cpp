// The hotel artwork (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintHotelArt(Bitmap& back, Bitmap& sprites) {(void)back; (void)sprites;}
