// 99 Red Balloons' artwork: the bow, the arrow and the balloon (row 11) and
// the night picture of moon, hills, palm, top walk, ladder and house. The
// walk and the doorway where the girls stand and the ground lie where the
// game puts its figures.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

using namespace cells::red_balloons;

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

// A full moon, lit from the lower left, with a darker sea and a crater.
void PaintMoon(Bitmap& b, int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const int dx = x - cx, dy = y - cy, d = dx * dx + dy * dy;
            if (d > r * r) continue;
            const bool rim = d > (r - 1) * (r - 1) && dx - dy > 0;  // the shaded upper right
            b.Set(x, y, rim ? pal::Ice : pal::White);
        }
    FillEllipse(b, cx - 3, cy - 4, 2, 1, pal::Ice);
    b.Set(cx + 3, cy - 6, pal::Ice);
}

// A tall palm: a trunk of ringed segments bending to the right as it
// rises from the ground, a crown of long drooping fronds and three nuts.
void PaintPalm(Bitmap& b, int baseX, int groundY, int crownY) {
    int tipX = baseX;
    for (int y = groundY; y >= crownY; --y) {
        const int up = groundY - y, height = groundY - crownY;
        const int x = baseX + up * up * 7 / (height * height);
        const int w = up < height / 3 ? 4 : 3;
        FillRect(b, x, y, w, 1, (y % 3 == 0) ? pal::DarkBrown : pal::Brown);
        b.Set(x + w - 1, y, pal::DarkBrown);  // the shaded side
        tipX = x + 1;
    }
    struct Frond {
        int dir, len, rise, droop;
    };
    const Frond fronds[] = {{-1, 20, 5, 12}, {-1, 13, 7, 7}, {1, 13, 7, 7}, {1, 21, 5, 13}, {-1, 8, 3, 8},
                            {1, 8, 3, 8}};
    for (const Frond& f : fronds) {
        for (int i = 0; i <= f.len; ++i) {
            // Up from the crown, over the top, and down to a drooping tip.
            const int x = tipX + f.dir * i;
            const int y = crownY - f.rise * i * (f.len - i) * 4 / (f.len * f.len) + f.droop * i * i / (f.len * f.len);
            const int leaflet = 1 + (i * 3) / (f.len + 1);
            DrawLine(b, x, y + 1, x - f.dir, y + 1 + leaflet, (i % 2) ? pal::Green : pal::Olive);
            b.Set(x, y, pal::LightGreen);
        }
    }
    FillCircle(b, tipX - 1, crownY + 3, 1, pal::DarkBrown);
    FillCircle(b, tipX + 2, crownY + 3, 1, pal::DarkBrown);
    b.Set(tipX, crownY + 5, pal::DarkBrown);
}

void PaintNightPicture(Bitmap& sprites) {
    Bitmap b(kW, kH, pal::Black);
    // The sky: plain black overhead, a smooth ordered dither into the
    // near-black over the lowest rows of the stars' band, then a faint blue
    // glow behind the hills.
    GradientRect(b, 0, kSkyBottom - 36, kW, 36, pal::Black, pal::NearBlack, 9);
    GradientRect(b, 0, kSkyBottom, kW, 20, pal::NearBlack, pal::Indigo, 6);
    FillRect(b, 0, kSkyBottom + 20, kW, kH - kSkyBottom - 20, pal::Indigo);

    // The moon rising behind the far hills, in the sky under the stars'
    // band: the hills, painted after it, hide its lower half.
    constexpr int kMoonX = 70, kMoonY = kSkyBottom + 11, kMoonR = 10;
    PaintMoon(b, kMoonX, kMoonY, kMoonR);

    // Two rows of hills on the horizon, the far one lowest where the moon
    // rises.
    for (int x = 0; x < kW; ++x) {
        const int far = kSkyBottom + 4 + (std::abs((x % 70) - 35)) / 5;
        FillRect(b, x, far, 1, kH - far, pal::SlateGreen);
        b.Set(x, far, pal::Teal);
        const int nearTop = kSkyBottom + 14 + (std::abs(((x + 40) % 90) - 45)) / 6;
        FillRect(b, x, nearTop, 1, kH - nearTop, pal::Olive);
    }

    // A palm nearly twice the man's height, its crown just under the stars.
    PaintPalm(b, 96, 128, kSkyBottom + 8);
    // The red ground the man walks on: his feet rest on window row 163.
    FillRect(b, 0, 164 - kTop, kW, kH - (164 - kTop), pal::Red);
    DitherRect(b, 0, 167 - kTop, kW, 1, pal::Red, pal::DarkBrown);
    FillRect(b, 0, 164 - kTop, kW, 1, pal::Pink);

    // The house at the bottom right under a low roof; the lower girl stands
    // in its open doorway (window x 190..198, y 142..162), the door swung
    // in against the right of the opening.
    FillRect(b, 168 - kLeft, 132 - kTop, 45, 32, pal::Ochre);
    DitherRect(b, 168 - kLeft, 160 - kTop, 45, 4, pal::Ochre, pal::DarkOlive);
    FillPolygon(b, {{162 - kLeft, 133 - kTop}, {180 - kLeft, kSkyBottom}, {213 - kLeft, kSkyBottom},
                    {213 - kLeft, 133 - kTop}},
                pal::DarkBrown);
    DrawLine(b, 162 - kLeft, 132 - kTop, 180 - kLeft, kSkyBottom, pal::Brown);
    DrawLine(b, 180 - kLeft, kSkyBottom, 213 - kLeft, kSkyBottom, pal::Brown);
    FillRect(b, 173 - kLeft, 140 - kTop, 7, 7, pal::Yellow);
    DrawRect(b, 173 - kLeft, 140 - kTop, 7, 7, pal::NearBlack);
    FillRect(b, 186 - kLeft, 137 - kTop, 18, 27, pal::Brown);        // the door frame
    FillRect(b, 186 - kLeft, 137 - kTop, 18, 1, pal::Tan);
    FillRect(b, 188 - kLeft, 139 - kTop, 14, 25, pal::NearBlack);    // the dark hall inside
    DitherRect(b, 188 - kLeft, 158 - kTop, 14, 6, pal::NearBlack, pal::DarkBrown);
    FillRect(b, 200 - kLeft, 139 - kTop, 2, 25, pal::DarkBrown);     // the open door, edge on
    FillRect(b, 185 - kLeft, 163 - kTop, 20, 1, pal::Tan);           // the step

    // The top walk at the top left, where the upper girl waits (window x
    // 34..42, y 43..63) and where the man lands: planks on window row 62
    // under a railing, ending in a post at the stars' band; a blue ladder
    // below it down to the ground.
    constexpr int kWalk = 62 - kTop;
    FillRect(b, 0, kWalk, kSkyLeft, 2, pal::Tan);                     // the planks' top
    FillRect(b, 0, kWalk + 2, kSkyLeft, 3, pal::Brown);               // their front
    for (int x = 3; x < kSkyLeft; x += 6) FillRect(b, x, kWalk + 2, 1, 3, pal::DarkBrown);
    FillRect(b, 0, kWalk + 5, kSkyLeft, 1, pal::DarkBrown);
    FillRect(b, 0, kWalk - 12, kSkyLeft, 1, pal::Grey);               // the rail
    FillRect(b, 0, kWalk - 6, kSkyLeft, 1, pal::DimGrey);
    for (int x = 1; x < kSkyLeft; x += 9) FillRect(b, x, kWalk - 12, 1, 12, pal::Grey);
    FillRect(b, kSkyLeft - 2, kWalk - 14, 2, 20, pal::Tan);           // the end post
    FillRect(b, kSkyLeft - 1, kWalk - 14, 1, 20, pal::Brown);
    PaintedLadder(b, 33, 68, 163, pal::Blue, pal::SkyBlue);

    PlacePicture(sprites, b, spritesheet::kNightPicture);
}

}  // namespace

void PaintRedBalloonsArt(Bitmap& s) {

    // An upright bow bulging to the left, its string on the right, held at
    // its grip by an archer out of sight at the lower right: a fist round
    // the grip and a blue sleeve reaching to the window's edge. The arrow,
    // ten pixels below the bow's top, crosses it at the grip.
    const PixelPalette wood = {{'k', pal::Outline}, {'e', pal::Brown},  {'E', pal::Tan},
                               {'n', pal::NearBlack}, {'w', pal::Ice}, {'g', pal::DarkBrown},
                               {'S', pal::Skin}, {'s', pal::Tan}, {'b', pal::SeaBlue}};
    PaintPixelCell(s, kBow,
         {
             "......kkk...........",  //
             ".....kEek...........",  //
             "....kEek.w..........",  //
             "....kek..w..........",  //
             "...kEek..w..........",  //
             "...kek...w..........",  //
             "..kEek...w..........",  //
             "..kek....w..........",  //
             "..kek....w..........",  //
             ".kEek....w..........",  //
             "kkkkk....w..........",  //
             "kSSSSk...w..........",  //
             "kSsSSkk..w..........",  //
             "kSsSSbbk.w..........",  //
             "kSSSSbbbkw..........",  //
             "kkkkkkbbbk..........",  //
             ".kek.kbbbbk.........",  //
             ".kEek.kbbbbk........",  //
             "..kek..kbbbbk.......",  //
             "..kek...kbbbbkk.....",  //
             "..kEek...kbbbbbkk...",  //
             "...kek....kbbbbbbkk.",  //
             "...kEek....kkbbbbbbk",  //
             "....kek..w...kkbbbbb",  //
             "....kEek.w.....kkbbb",  //
             ".....kEek........kkb",  //
             "......kkk..........k",  //
         },
         wood);

    // The arrow flies to the left: a steel head, a light shaft, red feathers.
    PaintPixelCell(s, kArrow,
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
    RingCell(s, kArrow, 12, 7);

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
    PaintPixelCell(s, kBalloon,
         JoinRows(balloonTop, {"....s....", ".....s...", ".....s...", "....s....", "...s.....",
                           "...s....."}),
         balloonPalette);
    PaintPixelCell(s, kBalloon.Right(1),
         JoinRows(balloonTop, {"....s....", "...s.....", "...s.....", "....s....", ".....s...",
                           ".....s..."}),
         balloonPalette);
    PaintNightPicture(s);
}
