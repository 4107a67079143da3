// The Turk's cells (row 5): the fork, the turkey, the red creature, the
// shelf's tube pieces and the bin. The figures keep to the top-left 28 x 28
// pixels of their cells, the size of their collision boxes; the shelf keeps
// to the top 18 rows.

#include <cmath>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

using spritesheet::CellX;
using spritesheet::CellY;
using namespace cells::turk;

// Big cartoon eye: white ball with a dark pupil looking (dx, dy).
void Eye(Bitmap& s, int cx, int cy, int r, int dx, int dy) {
    FillCircle(s, cx, cy, r, pal::White);
    FillRect(s, cx - r + 1, cy + r - 1, 2 * r - 1, 1, pal::Ice);
    // A square pupil reads better than a tiny circle at this size.
    const int p = r >= 4 ? 3 : 2;
    FillRect(s, cx + dx - p / 2, cy + dy - p / 2, p, p, pal::NearBlack);
}

void Glove(Bitmap& s, int cx, int cy) {
    FillCircle(s, cx, cy, 3, pal::White);
    FillRect(s, cx - 2, cy + 2, 5, 1, pal::Ice);
    s.Set(cx - 1, cy - 3, pal::Ice);
    s.Set(cx + 1, cy - 3, pal::Ice);
}

void PaintFork(Bitmap& s) {
    const int x = CellX(kFork), y = CellY(kFork);
    PrepareCell(s, kFork);
    // Three long, thin, pointed tines, well apart, on a broad curved
    // shoulder wider than the face: a fork's head, not a pair of ears.
    for (int px : {7, 13, 19}) {
        FillRect(s, x + px, y + 2, 2, 10, pal::Blue);
        FillRect(s, x + px, y + 2, 1, 10, pal::SkyBlue);
        s.Set(x + px, y + 1, pal::Ice);
    }
    FillPolygon(s, {{x + 6, y + 11}, {x + 22, y + 11}, {x + 19, y + 15}, {x + 9, y + 15}}, pal::Blue);
    FillRect(s, x + 7, y + 11, 14, 1, pal::SkyBlue);
    // The neck below it carries a small face.
    FillEllipse(s, x + 14, y + 18, 5, 4, pal::Blue);
    FillRect(s, x + 11, y + 21, 7, 1, pal::Indigo);
    Eye(s, x + 12, y + 17, 2, 0, 0);
    Eye(s, x + 16, y + 17, 2, 0, 0);
    FillRect(s, x + 13, y + 20, 3, 1, pal::NearBlack);  // a grin
    // Handle as a leg, with a foot.
    FillRect(s, x + 12, y + 21, 5, 5, pal::Blue);
    FillRect(s, x + 15, y + 21, 2, 5, pal::Indigo);
    FillRect(s, x + 9, y + 25, 11, 2, pal::Indigo);
    // Arms out to two white gloves.
    DrawLine(s, x + 7, y + 17, x + 4, y + 19, pal::Blue);
    DrawLine(s, x + 21, y + 17, x + 24, y + 19, pal::Blue);
    Glove(s, x + 4, y + 21);
    Glove(s, x + 24, y + 21);
    OutlineFigure(s, x, y, 28, 28);
}

void PaintTurkey(Bitmap& s) {
    // One row down, so the plate rests just above the shelf.
    const int x = CellX(kTurkey), y = CellY(kTurkey) + 1;
    PrepareCell(s, kTurkey);
    // Two drumsticks up behind the body, with white bone knobs.
    DrawLine(s, x + 8, y + 14, x + 4, y + 6, pal::Brown);
    DrawLine(s, x + 9, y + 14, x + 5, y + 6, pal::Brown);
    FillEllipse(s, x + 8, y + 12, 3, 4, pal::Brown);
    FillCircle(s, x + 4, y + 4, 2, pal::White);
    FillCircle(s, x + 2, y + 5, 1, pal::White);
    DrawLine(s, x + 19, y + 14, x + 23, y + 6, pal::Brown);
    DrawLine(s, x + 18, y + 14, x + 22, y + 6, pal::Brown);
    FillEllipse(s, x + 19, y + 12, 3, 4, pal::Brown);
    FillCircle(s, x + 23, y + 4, 2, pal::White);
    FillCircle(s, x + 25, y + 5, 1, pal::White);
    // The roast body, browned on top, darker underneath.
    FillEllipse(s, x + 14, y + 18, 12, 7, pal::Brown);
    FillEllipse(s, x + 13, y + 16, 10, 5, pal::Orange);
    FillEllipse(s, x + 11, y + 14, 5, 2, pal::Tan);
    FillRect(s, x + 9, y + 13, 2, 1, pal::Skin);
    FillRect(s, x + 5, y + 23, 18, 2, pal::DarkBrown);
    // Crisp stripes of the roast.
    DrawLine(s, x + 16, y + 13, x + 19, y + 20, pal::Brown);
    DrawLine(s, x + 20, y + 14, x + 23, y + 19, pal::Brown);
    // A plate of greens under it.
    FillRect(s, x + 2, y + 25, 24, 2, pal::Green);
    FillRect(s, x + 4, y + 24, 3, 1, pal::LightGreen);
    FillRect(s, x + 21, y + 24, 3, 1, pal::LightGreen);
    OutlineFigure(s, x, CellY(kTurkey), 28, 28);
}

void PaintCreature(Bitmap& s) {
    const int x = CellX(kCreature), y = CellY(kCreature);
    PrepareCell(s, kCreature);
    FillCircle(s, x + 14, y + 14, 12, pal::Red);
    FillCircle(s, x + 12, y + 12, 9, pal::Pink);
    FillCircle(s, x + 14, y + 14, 9, pal::Red);
    FillRect(s, x + 7, y + 4, 4, 2, pal::Rose);
    FillRect(s, x + 5, y + 22, 18, 2, pal::DeepPurple);
    Eye(s, x + 9, y + 11, 4, 1, 0);
    Eye(s, x + 19, y + 11, 4, -1, 0);
    // Round, astonished mouth.
    FillCircle(s, x + 14, y + 20, 3, pal::NearBlack);
    FillCircle(s, x + 14, y + 21, 1, pal::DeepPurple);
    // Little feet.
    FillRect(s, x + 7, y + 26, 4, 2, pal::Red);
    FillRect(s, x + 17, y + 26, 4, 2, pal::Red);
    OutlineFigure(s, x, y, 28, 28);
}

// The shelf tube: two grey lines (rows 1..4 and 14..17) running across
// the cell, a glass tube as wide as the steel balls that close its ends.
void TubeLines(Bitmap& s, int x, int y, int from, int to) {
    const int w = to - from + 1;
    FillRect(s, x + from, y + 1, w, 1, pal::Outline);
    FillRect(s, x + from, y + 2, w, 1, pal::SteelGrey);
    FillRect(s, x + from, y + 3, w, 1, pal::Grey);
    FillRect(s, x + from, y + 4, w, 1, pal::Outline);
    FillRect(s, x + from, y + 14, w, 1, pal::Outline);
    FillRect(s, x + from, y + 15, w, 1, pal::Grey);
    FillRect(s, x + from, y + 16, w, 1, pal::DimGrey);
    FillRect(s, x + from, y + 17, w, 1, pal::Outline);
    for (int px = from + 3; px <= to; px += 10) s.Set(x + px, y + 2, pal::White);
}

void SteelBall(Bitmap& s, int cx, int cy) {
    FillCircle(s, cx, cy, 8, pal::Outline);
    FillCircle(s, cx, cy, 7, pal::DimGrey);
    FillCircle(s, cx - 1, cy - 1, 6, pal::Grey);
    FillCircle(s, cx - 2, cy - 2, 4, pal::SteelGrey);
    FillCircle(s, cx - 3, cy - 3, 1, pal::White);
}

void PaintShelf(Bitmap& s) {
    const int y = CellY(kShelf);
    PrepareCell(s, kShelfLeft);
    TubeLines(s, CellX(kShelfLeft), y, 8, 38);
    SteelBall(s, CellX(kShelfLeft) + 8, y + 9);
    PrepareCell(s, kShelf);
    TubeLines(s, CellX(kShelf), y, 0, 38);
    PrepareCell(s, kShelfRight);
    TubeLines(s, CellX(kShelfRight), y, 0, 30);
    SteelBall(s, CellX(kShelfRight) + 30, y + 9);
}

void PaintBin(Bitmap& s) {
    const int x = CellX(kBin), y = CellY(kBin);
    PrepareCell(s, kBin);
    FillRect(s, x + 2, y + 4, 25, 23, pal::Blue);
    FillRect(s, x + 2, y + 4, 3, 23, pal::SkyBlue);
    FillRect(s, x + 23, y + 4, 4, 23, pal::Indigo);
    for (int px : {8, 14, 20}) FillRect(s, x + px, y + 5, 2, 21, pal::SteelGrey);
    // Rim.
    FillRect(s, x + 1, y + 1, 27, 3, pal::Grey);
    FillRect(s, x + 1, y + 1, 27, 1, pal::SteelGrey);
    // A white label with a little fork on it.
    FillRect(s, x + 9, y + 10, 11, 12, pal::White);
    for (int px : {11, 14, 17}) FillRect(s, x + px, y + 11, 1, 4, pal::Blue);
    FillRect(s, x + 11, y + 15, 7, 1, pal::Blue);
    FillRect(s, x + 14, y + 16, 1, 5, pal::Blue);
    OutlineFigure(s, x, y, 29, 28);
}

// Star Dust's ship in rows 9 to 27, 28 wide: a blue hull with two white
// cannons at x 4..6 and 21..23 and a band of lights whose colours run on.

}  // namespace

void PaintTurkArt(Bitmap& sprites) {
    PaintFork(sprites);
    PaintTurkey(sprites);
    PaintCreature(sprites);
    PaintShelf(sprites);
    PaintBin(sprites);
}
