// Artwork of The Turk, Star Dust, The Reflex, Wild Waffers and Res Q: the
// sprite cells of rows 5 to 9 and the cave picture of Res Q. Nothing of
// theirs lies on the background sheet.
#include "assets/canvas.h"
#include "assets/sheets.h"
#include "assets/subgame_art_1_parts.h"

void OutlineFigure(Bitmap& sprites, int x, int y, int w, int h) {
    auto figure = [&](int px, int py) {
        if (px < x || py < y || px >= x + w || py >= y + h || !sprites.Contains(px, py)) {
            return false;
        }
        const Colour c = sprites.At(px, py);
        return c != pal::Key && c != pal::Outline;
    };
    // Marked first and painted afterwards, so new outline pixels do not
    // grow the outline further.
    std::vector<Point> ring;
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            if (!sprites.Contains(px, py) || sprites.At(px, py) != pal::Key) continue;
            if (figure(px - 1, py) || figure(px + 1, py) || figure(px, py - 1) ||
                figure(px, py + 1)) {
                ring.push_back({px, py});
            }
        }
    }
    for (const Point& p : ring) sprites.At(p.x, p.y) = pal::Outline;
}

void PaintFirstSubgameArt(Bitmap& back, Bitmap& sprites) {
    (void)back;
    PaintTurkCells(sprites);
    PaintStarDustCells(sprites);
    PaintReflexCells(sprites);
    PaintWaffersCells(sprites);
    PaintResQCells(sprites);
    PaintResQCave(sprites);
}
