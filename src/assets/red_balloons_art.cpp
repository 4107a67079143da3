// 99 Red Balloons' artwork: the bow, the arrow and the balloon (row 11) and
// the night picture of moon, palm, ladder and house. The boxes where the
// girls stand and the ground lie where the game puts its figures.

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "render/sheet_layout.h"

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

// A crescent: the disc (cx, cy, r) less a disc shifted toward the upper left.
void Crescent(Bitmap& b, int cx, int cy, int r, Colour c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const bool inDisc = x * x + y * y <= r * r;
            const int dx = x + 5, dy = y + 3;
            const bool inShadow = dx * dx + dy * dy <= r * r;
            if (inDisc && !inShadow) b.Set(cx + x, cy + y, c);
        }
}

void PaintNightPicture(Bitmap& sprites) {
    Bitmap b(kW, kH, pal::NearBlack);
    // The night sky deepens toward the top.
    GradientRect(b, 0, 0, kW, 100, pal::NearBlack, pal::Indigo, 6);

    Crescent(b, 130, 22, 11, pal::Ice);
    Crescent(b, 130, 22, 9, pal::White);

    // Dark hills on the horizon, below the stars.
    for (int x = 0; x < kW; ++x) {
        const int far = 96 - (std::abs((x % 70) - 35) * 2) / 5;
        FillRect(b, x, far, 1, kH - far, pal::SlateGreen);
        const int nearTop = 108 - (std::abs(((x + 40) % 90) - 45)) / 4;
        FillRect(b, x, nearTop, 1, kH - nearTop, pal::Olive);
    }

    // A palm leaning over the ground.
    for (int y = 60; y < 129; ++y) {
        const int x = 78 + (129 - y) * (129 - y) / 260;
        FillRect(b, x, y, 4, 1, (y % 4 == 0) ? pal::DarkBrown : pal::Brown);
    }
    // Six fronds arch out of the crown and droop, leaflets hanging below
    // each rib.
    const int px = 96, py = 58;
    struct Frond {
        int dir, len, rise;
    };
    const Frond fronds[] = {{-1, 26, 10}, {-1, 18, 16}, {-1, 10, 14},
                            {1, 10, 14},  {1, 18, 16},  {1, 26, 10}};
    for (const Frond& f : fronds) {
        for (int i = 0; i <= f.len; ++i) {
            // A parabola: up by `rise` at first, then bending down past the crown.
            const int x = px + f.dir * i;
            const int y = py - (f.rise * i * (f.len + 6 - i)) / ((f.len + 6) * f.len / 2 + 1) + i / 3;
            const int leaflet = 2 + (i * 4) / (f.len + 1) - (i > f.len - 3 ? 2 : 0);
            DrawLine(b, x, y + 1, x - f.dir, y + 1 + leaflet, (i % 2) ? pal::Green : pal::Olive);
            b.Set(x, y, pal::LightGreen);
            b.Set(x, y - 1, pal::Teal);
        }
    }
    FillCircle(b, px - 2, py + 3, 2, pal::DarkBrown);
    FillCircle(b, px + 2, py + 4, 2, pal::Brown);

    // The red ground the man walks on: his feet rest on window row 163.
    FillRect(b, 0, 164 - kTop, kW, kH - (164 - kTop), pal::Red);
    DitherRect(b, 0, 167 - kTop, kW, 1, pal::Red, pal::DarkBrown);
    FillRect(b, 0, 164 - kTop, kW, 1, pal::Pink);

    // The house at the bottom right; the lower girl stands in its doorway,
    // a white-framed box around window x 190..198, y 142..162.
    FillRect(b, 172 - kLeft, 128 - kTop, 41, 36, pal::Ochre);
    DitherRect(b, 172 - kLeft, 160 - kTop, 41, 4, pal::Ochre, pal::DarkOlive);
    FillPolygon(b, {{166 - kLeft, 129 - kTop}, {192 - kLeft, 112 - kTop}, {213 - kLeft, 112 - kTop},
                    {213 - kLeft, 129 - kTop}},
                pal::DarkBrown);
    DrawLine(b, 166 - kLeft, 128 - kTop, 192 - kLeft, 111 - kTop, pal::Brown);
    FillRect(b, 175 - kLeft, 137 - kTop, 7, 7, pal::Yellow);
    DrawRect(b, 175 - kLeft, 137 - kTop, 7, 7, pal::NearBlack);
    FramedBox(b, 185, 137, 204, 163, pal::NearBlack);

    // The box at the top left where the upper girl waits (window x 34..42,
    // y 43..63), a blue ladder below it down to the ground, and the wire of
    // the top walk along the man's feet at window row 61.
    FillRect(b, 0, 62 - kTop, kW, 1, pal::DimGrey);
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
          {'r', pal::PureRed}});

    // The balloon on its string; the two cells differ in the string's wiggle.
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
        {'k', pal::Outline}, {'R', pal::PureRed}, {'d', pal::Red}, {'w', pal::Pink},
        {'s', pal::Ice}};
    PaintPixelCell(s, 4, 11,
         JoinRows(balloonTop, {"....s....", ".....s...", ".....s...", "....s....", "...s.....",
                           "...s.....", "....s....", ".....s...", ".....s...", "....s...."}),
         balloonPalette);
    PaintPixelCell(s, 5, 11,
         JoinRows(balloonTop, {"....s....", "...s.....", "...s.....", "....s....", ".....s...",
                           ".....s...", "....s....", "...s.....", "...s.....", "....s...."}),
         balloonPalette);
    PaintNightPicture(s);
}
