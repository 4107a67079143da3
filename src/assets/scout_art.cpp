// Scout's artwork: the rider facing right and left and the landing pads
// (row 14), and the rock cave, whose free space is part of the rules.

#include <cmath>
#include <vector>

#include "assets/canvas.h"
#include "assets/cave_rock.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kRow = spritesheet::kSpaceRow;
int CellX(int col) { return spritesheet::CellX(col); }
int CellY() { return spritesheet::CellY(kRow); }

constexpr int kPicW = screen::kPlayWindow.W;
constexpr int kPicH = screen::kPlayWindow.H;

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
    FillRect(s, x, y, 28, 8, pal::Outline);
    FillRect(s, x + 1, y + 1, 26, 6, rim);
    FillRect(s, x + 2, y + 2, 24, 4, deck);
    for (int i = 0; i < 24; ++i) {
        // Crossed diagonal struts every six pixels make the lattice.
        for (int r = 0; r < 4; ++r)
            if ((i + r) % 6 == 0 || (i - r + 30) % 6 == 0) s.Set(x + 2 + i, y + 2 + r, lattice);
    }
    FillRect(s, x + 2, y + 1, 24, 1, highlight);
    s.Set(x, y, pal::Key);
    s.Set(x + 27, y, pal::Key);
}

void PaintScoutCave(Bitmap& s) {
    const int x0 = spritesheet::kScoutCave.X, y0 = spritesheet::kScoutCave.Y;
    Bitmap rock(kPicW, kPicH, pal::Black);
    const Colour R = pal::White;  // rock in the mask
    auto poly = [&](std::vector<Point> pts) { FillPolygon(rock, pts, R); };

    // Jagged ceiling, floor and walls from a few fixed waves.
    for (int u = 0; u < kPicW; ++u) {
        const int ceiling = 5 + static_cast<int>(3 * std::sin(u * 0.21) + 2 * std::sin(u * 0.57)) +
                            static_cast<int>(ArtNoise(u, 1) % 2);
        FillRect(rock, u, 0, 1, ceiling, R);
        int floor = 126 + static_cast<int>(4 * std::sin(u * 0.13 + 1.0) + 2 * std::sin(u * 0.7)) +
                    static_cast<int>(ArtNoise(u, 2) % 2);
        if (u < 36) floor = 134;  // the flat rest under the bottom-left pad
        FillRect(rock, u, floor, 1, kPicH - floor, R);
    }
    for (int v = 0; v < kPicH; ++v) {
        const int left = 2 + static_cast<int>(2 * std::sin(v * 0.3)) + static_cast<int>(ArtNoise(3, v) % 2);
        FillRect(rock, 0, v, left, 1, R);
        const int right = 180 + static_cast<int>(3 * std::sin(v * 0.25 + 0.5)) +
                          static_cast<int>(ArtNoise(4, v) % 2);
        FillRect(rock, right, v, kPicW - right, 1, R);
    }
    // A shelf from the right wall under the top-right pad.
    poly({{150, 34}, {189, 34}, {189, 50}, {176, 47}, {168, 42}, {158, 40}, {152, 37}});
    // A stalactite from the ceiling, carrying a ledge for the top-middle pad.
    poly({{66, 0}, {84, 0}, {82, 38}, {112, 38}, {110, 42}, {100, 45}, {86, 44}, {80, 52},
          {76, 46}, {72, 36}, {68, 22}});
    // Short teeth from the ceiling and a spur from the left wall.
    poly({{34, 0}, {48, 0}, {44, 14}, {41, 24}, {38, 13}});
    poly({{116, 0}, {127, 0}, {123, 10}, {121, 16}, {119, 9}});
    poly({{0, 82}, {14, 84}, {26, 88}, {30, 92}, {22, 96}, {10, 97}, {0, 99}});
    // Mounds on the floor.
    poly({{52, 139}, {60, 120}, {68, 113}, {76, 116}, {84, 110}, {92, 118}, {100, 139}});
    poly({{140, 139}, {150, 122}, {160, 116}, {170, 119}, {178, 112}, {186, 120}, {189, 139}});
    // The island in the middle, flat on top for its pad.
    poly({{98, 73}, {140, 73}, {146, 77}, {150, 84}, {143, 92}, {132, 96}, {124, 102},
          {114, 97}, {104, 94}, {96, 86}, {94, 79}});

    // Colour the rock as boulders, in the same style as Res Q's cave.
    auto isRock = [&](int u, int v) {
        if (u < 0 || v < 0 || u >= kPicW || v >= kPicH) return true;
        return rock.At(u, v) == R;
    };
    const auto isOpen = [&](int u, int v) { return !isRock(u, v); };
    for (int v = 0; v < kPicH; ++v)
        for (int u = 0; u < kPicW; ++u)
            s.Set(x0 + u, y0 + v, isRock(u, v) ? CaveRockColour(u, v, isOpen) : pal::Black);
}

}  // namespace

void PaintScoutArt(Bitmap& s) {
    using namespace cells::scout;
    PaintRider(s, kRiderRight.Col);
    // The rider facing left is the one facing right, mirrored.
    PrepareCell(s, kRiderLeft);
    CopyRect(s, CellX(kRiderRight.Col), CellY(), 27, 27, s, CellX(kRiderLeft.Col), CellY(), true);
    PaintPad(s, kPad.Col, pal::Red, pal::Orange, pal::Brown, pal::Tan);
    PaintPad(s, kPad.Col + 1, pal::SteelGrey, pal::White, pal::SteelGrey, pal::White);
    PaintScoutCave(s);
}
