// Artwork of 99 Red Balloons, Eggie Chuck, Jay Walk and Laser Tumbo: the
// cells of rows 10 to 13 and the three television pictures.
#include "assets/sheets.h"
#include "assets/subgame_art_2_parts.h"

void PaintSecondSubgameArt(Bitmap& back, Bitmap& sprites) {
    (void)back;  // these games draw nothing on the background sheet
    PaintLittleManCells(sprites);
    PaintBalloonGameCells(sprites);
    PaintBirdAndCarCells(sprites);
    PaintInvaderCells(sprites);
    PaintNightPicture(sprites);
    PaintGirderPicture(sprites);
    PaintRoadPicture(sprites);
}
