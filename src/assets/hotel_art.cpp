// The hotel artwork: the building, its backdrops and its figures.
#include "assets/hotel_art.h"
#include "assets/sheets.h"

void PaintHotelArt(Bitmap& back, Bitmap& sprites) {
    PaintHotelBuilding(back, sprites);
    PaintHotelBackdrops(back, sprites);
    PaintHotelFigures(sprites);
}
