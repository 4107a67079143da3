// The painters of the artwork, one per subject; each paints only its own
// regions of the two sheets (named in base/sheet_layout.h). PaintSheets
// calls them all.
#pragma once

#include "base/bitmap.h"

// The bitmap font and its two icons.
void PaintFont(Bitmap& sprites);

// The hotel: its four floors, the door and lift animations; the television
// room and the side-room wall; the title backdrop and the title logo; the
// hero and the corridor enemies.
void PaintHotelBuilding(Bitmap& back, Bitmap& sprites);
void PaintHotelBackdrops(Bitmap& back);
void PaintTitleArt(Bitmap& back, Bitmap& sprites);
void PaintHotelFigures(Bitmap& sprites);

// The subgames, each its cells and its television picture; the figures
// several of them share come first.
void PaintSubgameFigures(Bitmap& sprites);
void PaintTurkArt(Bitmap& sprites);
void PaintStarDustArt(Bitmap& sprites);
void PaintReflexArt(Bitmap& sprites);
void PaintWildWaffersArt(Bitmap& sprites);
void PaintResQArt(Bitmap& sprites);
void PaintRedBalloonsArt(Bitmap& sprites);
void PaintEggieChuckArt(Bitmap& sprites);
void PaintJayWalkArt(Bitmap& sprites);
void PaintLaserTumboArt(Bitmap& sprites);
void PaintHillsAreAliveArt(Bitmap& sprites);  // Outland plays on the same art
void PaintTheWallArt(Bitmap& sprites);
void PaintWipeOutArt(Bitmap& sprites);
void PaintScoutArt(Bitmap& sprites);

// The bar, the side rooms and the museum.
void PaintRoomFigures(Bitmap& sprites);         // barman, drink bubble, sleepy hero, drop, guide
void PaintSideRoomPictures(Bitmap& sprites);    // toilet, cleaning cupboard, bed
void PaintBar(Bitmap& back);
void PaintMuseumPictures(Bitmap& back);
