// Wild Waffers' cells (row 8): the rocket with two exhaust frames, the dashed
// laser and five frames of the tumbling wafer.

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

using spritesheet::CellX;
using spritesheet::CellY;
using namespace cells::wild_waffers;

void PaintRocket(Bitmap& s, int col) {
    const int x = CellX(col), y = CellY(spritesheet::kWildWaffersRow);
    PrepareCell(s, col, spritesheet::kWildWaffersRow);
    // Red fins, so the grey outline stands out against them and the hull.
    FillPolygon(s, {{x + 1, y + 22}, {x + 8, y + 12}, {x + 8, y + 22}}, pal::Red);
    FillPolygon(s, {{x + 25, y + 22}, {x + 18, y + 12}, {x + 18, y + 22}}, pal::Red);
    FillRect(s, x + 2, y + 21, 6, 1, pal::Pink);
    FillRect(s, x + 19, y + 21, 6, 1, pal::Pink);
    // A light hull, lit from the left, and a red nose.
    FillRect(s, x + 8, y + 7, 10, 15, pal::Ice);
    FillPolygon(s, {{x + 8, y + 8}, {x + 13, y + 0}, {x + 18, y + 8}}, pal::Pink);
    FillRect(s, x + 9, y + 8, 2, 13, pal::White);
    FillRect(s, x + 16, y + 8, 2, 14, pal::SteelGrey);
    FillRect(s, x + 8, y + 16, 10, 1, pal::SteelGrey);
    // Green cockpit.
    FillEllipse(s, x + 13, y + 9, 2, 3, pal::Green);
    s.Set(x + 12, y + 8, pal::LightGreen);
    s.Set(x + 12, y + 7, pal::LightGreen);
    // Nozzle and flame.
    FillRect(s, x + 10, y + 22, 6, 1, pal::DarkGrey);
    if (col == kRocket.Col) {
        FillPolygon(s, {{x + 9, y + 23}, {x + 17, y + 23}, {x + 13, y + 27}}, pal::Orange);
        FillRect(s, x + 12, y + 23, 2, 2, pal::Yellow);
    } else {
        FillPolygon(s, {{x + 10, y + 23}, {x + 16, y + 23}, {x + 13, y + 28}}, pal::Yellow);
        FillRect(s, x + 12, y + 23, 2, 3, pal::White);
        s.Set(x + 9, y + 25, pal::Orange);
        s.Set(x + 17, y + 26, pal::Orange);
    }
    OutlineFigure(s, x, y, 28, 28);
}

// The laser: a dashed beam at x 11..13, y 0..16, white dashes with grey
// ends. No outline: it is only three pixels wide.
void PaintLaser(Bitmap& s) {
    const int x = CellX(kLaser), y = CellY(kLaser);
    PrepareCell(s, kLaser);
    for (int py = 0; py <= 16; ++py) {
        const int phase = py % 4;
        if (phase == 3) {
            FillRect(s, x + 12, y + py, 1, 1, pal::Grey);
            continue;
        }
        FillRect(s, x + 11, y + py, 3, 1, phase == 1 ? pal::White : pal::Ice);
        s.Set(x + 12, y + py, pal::White);
    }
}

// Waffle squares pressed into a face of the wafer.
void Waffle(Bitmap& s, int x0, int y0, int w, int h, Colour line) {
    for (int px = x0 + 3; px < x0 + w - 1; px += 4) FillRect(s, px, y0 + 1, 1, h - 2, line);
    for (int py = y0 + 3; py < y0 + h - 1; py += 4) FillRect(s, x0 + 1, py, w - 2, 1, line);
}

void PaintWafer(Bitmap& s, int col) {
    const int x = CellX(col), y = CellY(spritesheet::kWildWaffersRow);
    PrepareCell(s, col, spritesheet::kWildWaffersRow);
    switch (col - kWafer.Col) {  // the turn of the wafer
        case 0:  // open box: front face below, the dark inside on top
            FillPolygon(s, {{x + 2, y + 9}, {x + 8, y + 3}, {x + 26, y + 3}, {x + 20, y + 9}},
                        pal::Pink);
            FillPolygon(s, {{x + 5, y + 8}, {x + 9, y + 4}, {x + 23, y + 4}, {x + 19, y + 8}},
                        pal::DeepPurple);
            FillRect(s, x + 2, y + 9, 19, 16, pal::Red);
            Waffle(s, x + 2, y + 9, 19, 16, pal::DarkBrown);
            FillPolygon(s, {{x + 21, y + 9}, {x + 26, y + 3}, {x + 26, y + 19}, {x + 21, y + 25}},
                        pal::DarkBrown);
            break;
        case 1:  // flat disc, seen from above
            FillEllipse(s, x + 14, y + 16, 12, 6, pal::DarkBrown);
            FillEllipse(s, x + 14, y + 14, 12, 6, pal::Red);
            FillEllipse(s, x + 12, y + 12, 6, 2, pal::Pink);
            Waffle(s, x + 4, y + 10, 21, 9, pal::DarkBrown);
            break;
        case 2:  // the disc from the other side
            FillEllipse(s, x + 14, y + 12, 12, 6, pal::DarkBrown);
            FillEllipse(s, x + 14, y + 14, 12, 6, pal::Red);
            FillEllipse(s, x + 16, y + 16, 6, 2, pal::DeepPurple);
            FillRect(s, x + 8, y + 14, 13, 1, pal::Pink);
            break;
        case 3:  // upturned box: the closed bottom on top
            FillPolygon(s, {{x + 2, y + 24}, {x + 8, y + 18}, {x + 26, y + 18}, {x + 20, y + 24}},
                        pal::DeepPurple);
            FillRect(s, x + 8, y + 2, 19, 16, pal::Red);
            FillPolygon(s, {{x + 2, y + 8}, {x + 8, y + 2}, {x + 8, y + 18}, {x + 2, y + 24}},
                        pal::DarkBrown);
            FillRect(s, x + 8, y + 2, 19, 2, pal::Pink);
            Waffle(s, x + 8, y + 3, 19, 15, pal::DarkBrown);
            break;
        default:  // square, face on
            FillRect(s, x + 2, y + 2, 24, 24, pal::Red);
            FillRect(s, x + 2, y + 2, 24, 2, pal::Pink);
            FillRect(s, x + 2, y + 2, 2, 24, pal::Pink);
            FillRect(s, x + 2, y + 24, 24, 2, pal::DarkBrown);
            FillRect(s, x + 24, y + 2, 2, 24, pal::DarkBrown);
            Waffle(s, x + 4, y + 4, 20, 20, pal::DarkBrown);
            break;
    }
    OutlineFigure(s, x, y, 28, 28);
}

// The diver facing left, in x 2..24 and y 0..22 (the square the rock test
// probes): a little rotor on top of the pack, bubbles rising above it in
// one of two places, and a flickering flame under the nozzle.

}  // namespace

void PaintWildWaffersArt(Bitmap& sprites) {
    PaintRocket(sprites, kRocket.Col);
    PaintRocket(sprites, kRocket.Col + 1);
    PaintLaser(sprites);
    for (int col = kWafer.Col; col < kWafer.Col + 5; ++col) PaintWafer(sprites, col);
}
