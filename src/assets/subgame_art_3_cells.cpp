// Sprite cells of row 14: the ship and laser of Hills Are Alive, the saucer
// both shooting games hunt, the paddle and balls of Wipe Out, and Scout's
// rider and landing pads.
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"
#include "assets/subgame_art_3_parts.h"

namespace {

constexpr int kRow = 14;
int CellX(int col) { return 40 * col; }
int CellY() { return 40 * kRow; }

// The red ship, nose to the left; the light on its nose is the only change
// between the two frames.
void PaintShip(Bitmap& s, int col, Colour noseLight) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    // Tail fin, then the hull over it.
    FillPolygon(s, {{x + 18, y + 8}, {x + 22, y + 1}, {x + 26, y + 1}, {x + 26, y + 8}}, pal::Red);
    FillRect(s, x + 23, y + 2, 2, 5, pal::Pink);
    FillPolygon(s, {{x + 1, y + 11}, {x + 7, y + 7}, {x + 26, y + 7}, {x + 27, y + 9},
                    {x + 27, y + 15}, {x + 21, y + 16}, {x + 7, y + 16}, {x + 1, y + 13}},
                pal::Red);
    // Light along the back, shadow underneath.
    DrawLine(s, x + 6, y + 8, x + 25, y + 8, pal::Pink);
    DrawLine(s, x + 4, y + 14, x + 24, y + 14, pal::DeepPurple);
    DrawLine(s, x + 7, y + 15, x + 21, y + 15, pal::DeepPurple);
    // Engine block and its glow at the back.
    FillRect(s, x + 25, y + 10, 2, 4, pal::SteelGrey);
    s.Set(x + 27, y + 11, pal::Yellow);
    s.Set(x + 27, y + 12, pal::Orange);
    // The glass dome with its shine.
    FillEllipse(s, x + 14, y + 8, 6, 5, pal::Cyan);
    FillRect(s, x + 7, y + 9, 15, 4, pal::Red);
    FillRect(s, x + 12, y + 4, 2, 2, pal::White);
    s.Set(x + 11, y + 6, pal::Ice);
    DrawLine(s, x + 8, y + 9, x + 20, y + 9, pal::Pink);
    // Port holes and the nose light.
    for (int i = 0; i < 3; ++i) s.Set(x + 11 + 4 * i, y + 11, pal::Ice);
    FillRect(s, x + 2, y + 11, 2, 2, noseLight);
    OutlineFigure(s, x, y, 39, 39);
}

// Two short white dashes: the laser flying to the left.
void PaintLaser(Bitmap& s, int col) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    for (int dash = 0; dash < 2; ++dash) {
        const int dx = x + 1 + 15 * dash;
        FillRect(s, dx, y + 2, 11, 3, pal::Cyan);
        FillRect(s, dx + 1, y + 1, 9, 5, pal::Cyan);
        FillRect(s, dx, y + 3, 11, 1, pal::White);
        FillRect(s, dx + 1, y + 2, 9, 3, pal::White);
        FillRect(s, dx + 2, y + 3, 7, 1, pal::Ice);
    }
}

// The red dome saucer with a band of lights around its rim and a blue
// underside; the two frames swap the colours of the lights.
void PaintSaucer(Bitmap& s, int col, bool swapLights) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    FillEllipse(s, x + 14, y + 16, 8, 3, pal::Blue);
    FillEllipse(s, x + 14, y + 17, 5, 2, pal::Indigo);
    FillRect(s, x + 12, y + 19, 5, 1, pal::SkyBlue);
    FillEllipse(s, x + 14, y + 9, 8, 7, pal::Red);
    FillRect(s, x + 5, y + 11, 19, 3, pal::Key);  // the rim covers the lower dome
    FillEllipse(s, x + 10, y + 6, 2, 2, pal::Pink);
    s.Set(x + 9, y + 5, pal::White);
    DrawLine(s, x + 14, y + 3, x + 18, y + 5, pal::Pink);
    FillEllipse(s, x + 14, y + 12, 13, 3, pal::SteelGrey);
    DrawLine(s, x + 3, y + 11, x + 25, y + 11, pal::Ice);
    DrawLine(s, x + 4, y + 14, x + 24, y + 14, pal::Grey);
    const Colour a = swapLights ? pal::Cyan : pal::Yellow;
    const Colour b = swapLights ? pal::Yellow : pal::Cyan;
    for (int i = 0; i < 6; ++i) {
        const Colour c = i % 2 == 0 ? a : b;
        FillRect(s, x + 3 + 4 * i, y + 12, 2, 2, i == 2 || i == 3 ? pal::PureRed : c);
    }
    OutlineFigure(s, x, y, 39, 39);
}

// The upright paddle: a blue bar, 8 x 22, with red and grey end caps.
void PaintPaddle(Bitmap& s, int col) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    DrawRect(s, x, y, 8, 22, pal::Outline);
    FillRect(s, x + 1, y + 1, 6, 20, pal::Blue);
    FillRect(s, x + 1, y + 5, 2, 12, pal::SkyBlue);
    FillRect(s, x + 5, y + 5, 2, 12, pal::Indigo);
    for (int end = 0; end < 2; ++end) {
        const int cy = end == 0 ? y + 1 : y + 17;
        FillRect(s, x + 1, cy, 6, 4, pal::Red);
        FillRect(s, x + 1, cy, 6, 1, pal::Pink);
        FillRect(s, x + 1, end == 0 ? cy + 3 : cy, 6, 1, pal::SteelGrey);
    }
    s.Set(x, y, pal::Key);
    s.Set(x + 7, y, pal::Key);
    s.Set(x, y + 21, pal::Key);
    s.Set(x + 7, y + 21, pal::Key);
}

// The 4 x 4 ball, round and shaded.
void PaintBall(Bitmap& s, int col, Colour light, Colour body, Colour shade) {
    PrepareCell(s, col, kRow);
    DrawPixelMap(s, CellX(col), CellY(), {".lb.", "lbbs", "bbss", ".ss."},
                 {{'l', light}, {'b', body}, {'s', shade}});
}

// The rider on the flying craft, facing right; the left-facing cell is its
// mirror image. Hood and suit blue, visor cyan, the craft red with two jets.
void PaintRider(Bitmap& s, int col) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    DrawPixelMap(s, x, y,
                 {"...........................",
                  "..........BBB.......ddddd..",
                  ".........BBbbb.......pg....",
                  "........BBbbbbb......pg....",
                  "........Bbbbccccw....pg....",
                  "........bbbbccccc....pg....",
                  "........nbbbbccc.....pg....",
                  ".........nbbbbb......pg....",
                  "..........nnbb.......pg....",
                  ".........BBbbbbb.....pg....",
                  "........BBbbbbbbbbbsspg....",
                  "........Bbbbbbbnnnnsspg....",
                  "........bbbbbbbb.....pg....",
                  "........nbbbbbbb.....pg....",
                  "........nnbbbbbn.....pg....",
                  "........nnnnnnnn.....pg....",
                  ".........nnn.nnn.....pg.R..",
                  ".........nnn.nnn.....pgRr..",
                  ".........mmm.mmm.....pRrr..",
                  ".RRRRRRRRRRRRRRRRRRRRRRrr..",
                  ".rrrrryyyrrrrrrrrrrrrrrrrr.",
                  "..rrrrrrrrrrrrrrrrrrrrrrr..",
                  "...mmmmmmmmmmmmmmmmmmmmmm..",
                  ".....oyo.........oyo.......",
                  "......o...........o........"},
                 {{'B', pal::SkyBlue}, {'b', pal::Blue}, {'n', pal::Indigo}, {'c', pal::Cyan},
                  {'w', pal::White}, {'s', pal::Skin}, {'p', pal::SteelGrey}, {'g', pal::Grey},
                  {'d', pal::DarkGrey}, {'R', pal::Pink}, {'r', pal::Red}, {'m', pal::DeepPurple},
                  {'o', pal::Orange}, {'y', pal::Yellow}});
    OutlineFigure(s, x, y, 27, 27);
}

// A landing pad: a flat lattice deck with a rim, 28 x 8.
void PaintPad(Bitmap& s, int col, Colour rim, Colour deck, Colour lattice, Colour highlight) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    FillRect(s, x, y, 28, 8, rim);
    FillRect(s, x + 1, y + 1, 26, 6, deck);
    for (int i = 0; i < 26; ++i) {
        // Crossed diagonal struts every six pixels make the lattice.
        for (int r = 0; r < 6; ++r)
            if ((i + r) % 6 == 0 || (i - r + 30) % 6 == 0) s.Set(x + 1 + i, y + 1 + r, lattice);
    }
    FillRect(s, x + 1, y + 1, 26, 1, highlight);
    s.Set(x, y, pal::Key);
    s.Set(x + 27, y, pal::Key);
}

}  // namespace

void PaintThirdSubgameCells(Bitmap& s) {
    PaintShip(s, 0, pal::Yellow);
    PaintShip(s, 1, pal::Cyan);
    PaintLaser(s, 2);
    PaintSaucer(s, 3, false);
    PaintSaucer(s, 4, true);
    PaintPaddle(s, 5);
    PaintBall(s, 6, pal::White, pal::Ice, pal::SteelGrey);
    PaintBall(s, 7, pal::Pink, pal::PureRed, pal::Red);
    PaintRider(s, 9);
    PrepareCell(s, 8, kRow);
    CopyRect(s, CellX(9), CellY(), 27, 27, s, CellX(8), CellY(), true);
    PaintPad(s, 10, pal::Red, pal::Orange, pal::Brown, pal::Tan);
    PaintPad(s, 11, pal::SteelGrey, pal::White, pal::SteelGrey, pal::White);
}
