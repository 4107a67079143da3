// Painting both sheets.
#include "assets/sheets.h"

#include "assets/canvas.h"
#include "state/game.h"

void PrepareCell(Bitmap& sprites, int col, int row) {
    FillRect(sprites, 40 * col, 40 * row, 40, 40, pal::Magenta);
    FillRect(sprites, 40 * col, 40 * row, 39, 39, pal::Key);
}

PaintedSheets PaintSheets() {
    PaintedSheets s{Bitmap(kBackSheetWidth, kBackSheetHeight, pal::Magenta),
                    Bitmap(kSpriteSheetWidth, kSpriteSheetHeight, pal::Magenta)};
    PaintFont(s.Sprites);
    PaintHotelArt(s.Back, s.Sprites);
    PaintFirstSubgameArt(s.Back, s.Sprites);
    PaintSecondSubgameArt(s.Back, s.Sprites);
    PaintThirdSubgameArt(s.Back, s.Sprites);
    PaintRoomsArt(s.Back, s.Sprites);
    // The colour key is read from the top-left pixel when the sheet is prepared.
    s.Sprites.At(0, 0) = pal::Key;
    return s;
}

const PaintedSheets& GetPaintedSheets() {
    static const PaintedSheets sheets = PaintSheets();
    return sheets;
}
