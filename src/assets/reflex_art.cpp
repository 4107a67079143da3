// The Reflex's cells (row 7): the paddle and the four turns of the dumbbell.

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

using spritesheet::CellX;
using spritesheet::CellY;
using namespace cells::reflex;

// The paddle keeps to the top 6 rows, 28 wide: a bar with round knobs.
void PaintPaddle(Bitmap& s) {
    const int x = CellX(kPaddle), y = CellY(kPaddle);
    PrepareCell(s, kPaddle);
    FillRect(s, x + 4, y + 1, 20, 4, pal::Blue);
    FillRect(s, x + 4, y + 1, 20, 1, pal::SkyBlue);
    FillRect(s, x + 4, y + 4, 20, 1, pal::Indigo);
    for (int cx : {3, 24}) {
        FillCircle(s, x + cx, y + 2, 2, pal::SkyBlue);
        s.Set(x + cx - 1, y + 1, pal::White);
        s.Set(x + cx + 1, y + 4, pal::Blue);
    }
    OutlineFigure(s, x, y, 28, 6);
}

// One turn of the dumbbell in the top-left 13 x 13 pixels: two white balls
// at (cx - dx, cy - dy) and (cx + dx, cy + dy) joined by a bar.
void PaintDumbbell(Bitmap& s, int col, int dx, int dy) {
    const int x = CellX(col), y = CellY(spritesheet::kReflexRow);
    const int cx = x + 6, cy = y + 6;
    PrepareCell(s, col, spritesheet::kReflexRow);
    DrawLine(s, cx - dx, cy - dy, cx + dx, cy + dy, pal::SteelGrey);
    DrawLine(s, cx - dx + (dy != 0 ? 1 : 0), cy - dy + (dy == 0 ? 1 : 0),
             cx + dx + (dy != 0 ? 1 : 0), cy + dy + (dy == 0 ? 1 : 0), pal::Grey);
    for (int sign : {-1, 1}) {
        const int bx = cx + sign * dx, by = cy + sign * dy;
        FillCircle(s, bx, by, 2, pal::White);
        s.Set(bx + 1, by + 1, pal::SteelGrey);
        s.Set(bx + 2, by, pal::Ice);
    }
    OutlineFigure(s, x, y, 13, 13);
}

// The rocket seen from above, nose up, its middle at x 12..13 so that the
// laser (x 11..13) leaves from the nose. The frames differ in the flame.

}  // namespace

void PaintReflexArt(Bitmap& sprites) {
    PaintPaddle(sprites);
    PaintDumbbell(sprites, kDumbbell.Col, 4, 4);   // diagonal
    PaintDumbbell(sprites, kDumbbell.Col + 1, 4, 0);   // horizontal
    PaintDumbbell(sprites, kDumbbell.Col + 2, 4, -4);  // the other diagonal
    PaintDumbbell(sprites, kDumbbell.Col + 3, 0, 4);   // vertical
}
