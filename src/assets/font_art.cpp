// The bitmap font (not painted yet: the regions stay magenta).
#include "assets/sheets.h"

void PaintFont(Bitmap& sprites) {(void)sprites;}
