// The museum pictures on the background sheet.
#include "assets/rooms_art.h"

void PaintMuseumPictures(Bitmap& back) { (void)back; }
