// Painting both sheets: every painter in turn on magenta sheets.
#include "assets/sheets.h"

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

// Fills two bitmaps with magenta, runs the painters over them one after another so that later ones
// win where they overlap, and sets the key pixel last so none can cover it; the accessor below
// keeps one such result.
PaintedSheets PaintSheets() {
    PaintedSheets s{Bitmap(backsheet::kWidth, backsheet::kHeight, pal::Magenta),
                    Bitmap(spritesheet::kWidth, spritesheet::kHeight, pal::Magenta)};
    Bitmap& back = s.Back;
    Bitmap& sprites = s.Sprites;
    PaintFont(sprites);
    PaintHotelBuilding(back, sprites);
    PaintHotelBackdrops(back);
    PaintTitleArt(back, sprites);
    PaintHotelFigures(sprites);
    PaintSubgameFigures(sprites);
    PaintTurkArt(sprites);
    PaintStarDustArt(sprites);
    // PaintStarDustArt has already put its blue burst in two cells of this row, so this painter
    // must leave them alone.
    PaintReflexArt(sprites);
    PaintWildWaffersArt(sprites);
    PaintResQArt(sprites);
    PaintRedBalloonsArt(sprites);
    PaintEggieChuckArt(sprites);
    PaintJayWalkArt(sprites);
    PaintLaserTumboArt(sprites);
    PaintHillsAreAliveArt(sprites);
    PaintTheWallArt(sprites);
    PaintWipeOutArt(sprites);
    PaintScoutArt(sprites);
    PaintRoomFigures(sprites);
    PaintSideRoomPictures(sprites);
    PaintBar(back);
    PaintMuseumPictures(back);
    // The colour key is read from the top-left pixel when the sheet is prepared.
    sprites.At(spritesheet::kKeyX, spritesheet::kKeyY) = pal::Key;
    return s;
}

const PaintedSheets& GetPaintedSheets() {
    // Built on the first call, with concurrent callers waiting; the reference stays valid until
    // static destruction.
    static const PaintedSheets sheets = PaintSheets();
    return sheets;
}
