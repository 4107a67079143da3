// Artwork of The Turk, Star Dust, The Reflex, Wild Waffers and Res Q: the
// sprite cells of rows 5 to 9 and the cave picture of Res Q. Nothing of
// theirs lies on the background sheet.
#include "assets/canvas.h"
#include "assets/sheets.h"
#include "assets/subgame_art_1_parts.h"

void PaintFirstSubgameArt(Bitmap& back, Bitmap& sprites) {
    (void)back;
    PaintTurkCells(sprites);
    PaintStarDustCells(sprites);
    PaintReflexCells(sprites);
    PaintWaffersCells(sprites);
    PaintResQCells(sprites);
    PaintResQCave(sprites);
}
