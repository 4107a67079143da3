// Artwork of Hills Are Alive, Outland, The Wall, Wipe Out and Scout.
#include "assets/sheets.h"
#include "assets/subgame_art_3_parts.h"

void PaintThirdSubgameArt(Bitmap& back, Bitmap& sprites) {
    (void)back;  // these games draw everything from the sprite sheet
    PaintThirdSubgameCells(sprites);
    PaintWallTiles(sprites);
    PaintHillsPicture(sprites);
    PaintWallPlayfield(sprites);
    PaintScoutCave(sprites);
}
