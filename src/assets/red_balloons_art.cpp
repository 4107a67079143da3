// 99 Red Balloons' artwork: the bow, the arrow and the balloon (row 11) and
// the night picture of moon, palm, ladder and house. The boxes where the
// girls stand and the ground lie where the game puts its figures.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

// Pictures are painted in play-window coordinates on a canvas of the
// window's size: window pixel (x, y) shows canvas pixel (x - kLeft, y - kTop).
constexpr int kW = screen::kPlayWindow.W;
constexpr int kH = screen::kPlayWindow.H;
constexpr int kLeft = screen::kPlayWindow.X;
constexpr int kTop = screen::kPlayWindow.Y;

// A vertical ladder of rails and rungs, window coordinates.
void PaintedLadder(Bitmap& b, int x0, int y0, int y1, Colour rail, Colour rung) {
    const int x = x0 - kLeft;
    for (int y = y0 - kTop; y <= y1 - kTop; ++y) {
        b.Set(x, y, rail);
        b.Set(x + 1, y, rail);
        b.Set(x + 9, y, rail);
        b.Set(x + 10, y, rail);
        if ((y + 1) % 5 == 0) FillRect(b, x + 2, y, 7, 1, rung);
    }
}

// The stars twinkle anywhere in window x 53..212, y 35..124 (canvas x 30 and
// right, rows 0..89): that band is plain sky and the moon, the hills, the
// palm and the house all stand below it. A star's dark phase is pure black,
// so the sky there is black, lightening only to the near-black by the
// horizon: a dark star never leaves a speck on it.
constexpr int kSkyBottom = 90;   // first canvas row below the stars' band
constexpr int kSkyLeft = 30;     // first canvas column of the stars' band

// A thin crescent: the lit disc less a disc of the same size moved to the
// upper right, so the moon is lit from the lower left.
void PaintCrescent(Bitmap& b, int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const int dx = x - cx, dy = y - cy;
            const int sx = dx - r / 2, sy = dy + r / 3;
            if (dx * dx + dy * dy > r * r || sx * sx + sy * sy <= r * r) continue;
            const bool rim = dx * dx + dy * dy > (r - 1) * (r - 1);
            b.Set(x, y, rim ? pal::Ice : pal::White);
        }
}

void PaintNightPicture(Bitmap& sprites) {
    Bitmap b(kW, kH, pal::Black);
    // The sky: plain black overhead, a smooth ordered dither into the
    // near-black over the lowest rows of the stars' band, then a faint blue
    // glow behind the hills.
    GradientRect(b, 0, kSkyBottom - 36, kW, 36, pal::Black, pal::NearBlack, 9);
    GradientRect(b, 0, kSkyBottom, kW, 20, pal::NearBlack, pal::Indigo, 6);
    FillRect(b, 0, kSkyBottom + 20, kW, kH - kSkyBottom - 20, pal::Indigo);

    // A crescent moon rising behind the hills at the right.
    PaintCrescent(b, 128, kSkyBottom + 10, 9);

    // Two rows of hills on the horizon.
    for (int x = 0; x < kW; ++x) {
        // The hills dip where the moon rises.
        const int dip = std::max(0, 24 - std::abs(x - 128)) / 2;
        const int far = kSkyBottom + 4 + (std::abs((x % 70) - 35)) / 5 + dip;
        FillRect(b, x, far, 1, kH - far, pal::SlateGreen);
        b.Set(x, far, pal::Teal);
        const int nearTop = kSkyBottom + 14 + (std::abs(((x + 40) % 90) - 45)) / 6 + dip / 2;
        FillRect(b, x, nearTop, 1, kH - nearTop, pal::Olive);
    }

    // A small palm leaning over the ground.
    for (int y = 110; y < 129; ++y) {
        const int x = 70 + (129 - y) * (129 - y) / 60;
        FillRect(b, x, y, 3, 1, (y % 3 == 0) ? pal::DarkBrown : pal::Brown);
    }
    const int px = 76, py = 108;
    struct Frond {
        int dir, len, rise;
    };
    const Frond fronds[] = {{-1, 16, 6}, {-1, 10, 9}, {1, 10, 9}, {1, 16, 6}};
    for (const Frond& f : fronds) {
        for (int i = 0; i <= f.len; ++i) {
            const int x = px + f.dir * i;
            const int y = py - (f.rise * i * (f.len + 4 - i)) / ((f.len + 4) * f.len / 2 + 1) + i / 3;
            const int leaflet = 1 + (i * 3) / (f.len + 1);
            DrawLine(b, x, y + 1, x - f.dir, y + 1 + leaflet, (i % 2) ? pal::Green : pal::Olive);
            b.Set(x, y, pal::LightGreen);
        }
    }
    FillCircle(b, px, py + 2, 2, pal::DarkBrown);

    // The red ground the man walks on: his feet rest on window row 163.
    FillRect(b, 0, 164 - kTop, kW, kH - (164 - kTop), pal::Red);
    DitherRect(b, 0, 167 - kTop, kW, 1, pal::Red, pal::DarkBrown);
    FillRect(b, 0, 164 - kTop, kW, 1, pal::Pink);

    // The house at the bottom right under a low roof; the lower girl stands
    // in its doorway, a white-framed box around window x 190..198, y 142..162.
    FillRect(b, 168 - kLeft, 132 - kTop, 45, 32, pal::Ochre);
    DitherRect(b, 168 - kLeft, 160 - kTop, 45, 4, pal::Ochre, pal::DarkOlive);
    FillPolygon(b, {{162 - kLeft, 133 - kTop}, {180 - kLeft, kSkyBottom}, {213 - kLeft, kSkyBottom},
                    {213 - kLeft, 133 - kTop}},
                pal::DarkBrown);
    DrawLine(b, 162 - kLeft, 132 - kTop, 180 - kLeft, kSkyBottom, pal::Brown);
    DrawLine(b, 180 - kLeft, kSkyBottom, 213 - kLeft, kSkyBottom, pal::Brown);
    FillRect(b, 173 - kLeft, 140 - kTop, 7, 7, pal::Yellow);
    DrawRect(b, 173 - kLeft, 140 - kTop, 7, 7, pal::NearBlack);
    FramedBox(b, 185, 137, 204, 163, pal::NearBlack);

    // The box at the top left where the upper girl waits (window x 34..42,
    // y 43..63), a blue ladder below it down to the ground, and the ledge
    // under her box, which stops short of the stars' band.
    FillRect(b, 0, 62 - kTop, kSkyLeft, 1, pal::DimGrey);
    FramedBox(b, 28, 38, 49, 64, pal::NearBlack);
    PaintedLadder(b, 33, 65, 163, pal::Blue, pal::SkyBlue);

    PlacePicture(sprites, b, spritesheet::kNightPicture);
}

}  // namespace

void PaintRedBalloonsArt(Bitmap& s) {

    // An upright bow bulging to the left, its string on the right; the
    // arrow, ten pixels below the bow's top, crosses it at the grip.
    const PixelPalette wood = {{'k', pal::Outline}, {'e', pal::Brown},  {'E', pal::Tan},
                               {'n', pal::NearBlack}, {'w', pal::Ice}, {'g', pal::DarkBrown}};
    PaintPixelCell(s, 2, 11,
         {
             "......kkk.",  //
             ".....kEek.",  //
             "....kEek.w",  //
             "....kek..w",  //
             "...kEek..w",  //
             "...kek...w",  //
             "..kEek...w",  //
             "..kek....w",  //
             "..kek....w",  //
             ".kEek....w",  //
             ".kek.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             "kggk.....w",  //
             ".kek.....w",  //
             ".kEek....w",  //
             "..kek....w",  //
             "..kek....w",  //
             "..kEek...w",  //
             "...kek...w",  //
             "...kEek..w",  //
             "....kek..w",  //
             "....kEek.w",  //
             ".....kEek.",  //
             "......kkk.",  //
         },
         wood);

    // The arrow flies to the left: a steel head, a light shaft, red feathers.
    PaintPixelCell(s, 3, 11,
         {
             "............",  //
             "..k.....rr..",  //
             ".kgk.....rr.",  //
             "kgWgEEEEEEEE",  //
             ".kgk.....rr.",  //
             "..k.....rr..",  //
             "............",  //
         },
         {{'k', pal::Outline}, {'g', pal::SteelGrey}, {'W', pal::White}, {'E', pal::Tan},
          {'r', pal::Pink}});
    RingCell(s, 3, 11, 12, 7);

    // The balloon on its string; the two cells differ in the string's wiggle.
    // Balloon and string are 17 rows tall, so a new balloon (Y 156) keeps its
    // string inside the play window, whose last row is 174.
    const PixelRows balloonTop = {
        "..kkkkk..",  //
        ".kRRRRRk.",  //
        "kRwwRRRRk",  //
        "kRwRRRRRk",  //
        "kRRRRRRdk",  //
        "kRRRRRRdk",  //
        "kRRRRRddk",  //
        ".kRRRddk.",  //
        "..kRddk..",  //
        "...kkk...",  //
        "...kdk...",  //
    };
    const PixelPalette balloonPalette = {
        {'k', pal::Outline}, {'R', pal::Pink}, {'d', pal::Red}, {'w', pal::Pink},
        {'s', pal::Ice}};
    PaintPixelCell(s, 4, 11,
         JoinRows(balloonTop, {"....s....", ".....s...", ".....s...", "....s....", "...s.....",
                           "...s....."}),
         balloonPalette);
    PaintPixelCell(s, 5, 11,
         JoinRows(balloonTop, {"....s....", "...s.....", "...s.....", "....s....", ".....s...",
                           ".....s..."}),
         balloonPalette);
    PaintNightPicture(s);
}
