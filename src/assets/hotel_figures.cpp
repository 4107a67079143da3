// The hero and the corridor enemies.
#include "assets/canvas.h"
#include "assets/hotel_art.h"

void PaintHotelFigures(Bitmap& sprites) { (void)sprites; }
