// Star Dust's cells (row 6, and two spare cells of row 7): the ship in two
// frames, the bolts, the two planets and each one's burst, all within the
// top-left 28 x 28 pixels.

#include <cmath>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

using spritesheet::CellX;
using spritesheet::CellY;
using namespace cells::star_dust;

void PaintShip(Bitmap& s, int col) {
    const int x = CellX(col), y = CellY(spritesheet::kStarDustRow);
    PrepareCell(s, col, spritesheet::kStarDustRow);
    for (int px : {4, 21}) {
        FillRect(s, x + px, y + 10, 3, 9, pal::White);
        FillRect(s, x + px + 2, y + 11, 1, 8, pal::SteelGrey);
    }
    FillPolygon(s, {{x + 1, y + 27}, {x + 27, y + 27}, {x + 24, y + 18}, {x + 3, y + 18}},
                pal::Blue);
    FillRect(s, x + 3, y + 18, 21, 1, pal::SkyBlue);
    FillRect(s, x + 1, y + 25, 26, 2, pal::Indigo);
    FillEllipse(s, x + 13, y + 17, 5, 4, pal::Cyan);
    FillEllipse(s, x + 12, y + 16, 2, 1, pal::Ice);
    // Red and green lights along the base; the two frames swap them.
    for (int i = 0; i < 6; ++i) {
        FillRect(s, x + 3 + 4 * i, y + 22, 2, 2, (i + col) % 2 ? pal::LightGreen : pal::Pink);
    }
    OutlineFigure(s, x, y + 9, 28, 19);
}

void PaintBolts(Bitmap& s) {
    const int x = CellX(kShot), y = CellY(kShot);
    PrepareCell(s, kShot);
    for (int px : {4, 21}) {
        FillRect(s, x + px, y + 1, 3, 7, pal::Ice);
        FillRect(s, x + px + 1, y + 0, 1, 9, pal::White);
    }
    OutlineFigure(s, x, y, 28, 11);
}

// A ball with light from the top left and a dark swirl.
void PaintPlanet(Bitmap& s, int col, Colour shade, Colour base, Colour light, Colour swirl) {
    const int x = CellX(col), y = CellY(spritesheet::kStarDustRow);
    PrepareCell(s, col, spritesheet::kStarDustRow);
    FillCircle(s, x + 14, y + 14, 12, shade);
    FillCircle(s, x + 13, y + 13, 11, base);
    FillCircle(s, x + 11, y + 10, 6, light);
    FillCircle(s, x + 13, y + 13, 6, base);
    FillCircle(s, x + 9, y + 7, 2, pal::White);
    for (int i = 0; i < 90; ++i) {
        const double t = i * 0.12;
        const double r = 1.0 + t * 1.05;
        const int px = x + 15 + static_cast<int>(std::lround(r * std::cos(t)));
        const int py = y + 15 + static_cast<int>(std::lround(r * std::sin(t) * 0.7));
        const int dx = px - (x + 14), dy = py - (y + 14);
        if (dx * dx + dy * dy <= 110) s.Set(px, py, swirl);
    }
    OutlineFigure(s, x, y, 28, 28);
}

// What is left of a planet, in the planet's own colours: a cracked crescent
// among flying chips. A thick curved piece with a jagged broken edge and
// dark cracks, lit along its outer rim; the two cells of a burst differ in
// the chips' colour.
struct BurstColours {
    Colour rim, body, shade, chip, chipShade;
};

void PaintBurst(Bitmap& s, GridCell cell, const BurstColours& c) {
    const int x = CellX(cell), y = CellY(cell);
    PrepareCell(s, cell);
    const int cx = 13, cy = 14, r = 10;
    for (int py = 0; py < 28; ++py)
        for (int px = 0; px < 28; ++px) {
            const int dx = px - cx, dy = py - cy;
            // The bite taken out of the upper right, its edge broken into teeth.
            const int tooth = ((px + py) / 3) % 2;
            const int bx = px - (cx + 6), by = py - (cy - 5);
            if (dx * dx + dy * dy > r * r || bx * bx + by * by <= (8 + tooth) * (8 + tooth)) continue;
            const bool rim = dx * dx + dy * dy > (r - 2) * (r - 2) && dx - dy < 0;
            s.Set(x + px, y + py, rim ? c.rim : (dx + dy > 4 ? c.shade : c.body));
        }
    DrawLine(s, x + 6, y + 10, x + 9, y + 14, pal::NearBlack);
    DrawLine(s, x + 9, y + 14, x + 8, y + 18, pal::NearBlack);
    DrawLine(s, x + 12, y + 23, x + 15, y + 19, pal::NearBlack);
    const Point chips[] = {{2, 2}, {22, 1}, {25, 12}, {2, 24}, {22, 24}, {12, 1}, {5, 5}, {19, 17}};
    for (int i = 0; i < 8; ++i) {
        const int size = i % 2 == 0 ? 3 : 2;
        FillRect(s, x + chips[i].x, y + chips[i].y, size, size, c.chip);
        s.Set(x + chips[i].x + size - 1, y + chips[i].y + size - 1, c.chipShade);
    }
    OutlineFigure(s, x, y, 28, 28);
}

}  // namespace

void PaintStarDustArt(Bitmap& sprites) {
    PaintShip(sprites, kShip.Col);
    PaintShip(sprites, kShip.Col + 1);
    PaintBolts(sprites);
    PaintPlanet(sprites, kPlanet.Col, pal::Indigo, pal::Blue, pal::SkyBlue, pal::SeaBlue);
    PaintPlanet(sprites, kPlanet.Col + 1, pal::DeepPurple, pal::Red, pal::Pink, pal::DarkBrown);
    // The red planet's burst here; the blue one's in the Reflex row's two
    // spare cells, which the picture uses in its place (subgame_table.cpp).
    PaintBurst(sprites, kBurst, {pal::Pink, pal::Red, pal::DeepPurple, pal::Pink, pal::Red});
    PaintBurst(sprites, kBurst.Right(1), {pal::Pink, pal::Red, pal::DeepPurple, pal::White, pal::SteelGrey});
    PaintBurst(sprites, kBlueBurst, {pal::SkyBlue, pal::Blue, pal::Indigo, pal::SkyBlue, pal::Blue});
    PaintBurst(sprites, kBlueBurst.Right(1), {pal::SkyBlue, pal::Blue, pal::Indigo, pal::White, pal::SteelGrey});
}
