// Eggie Chuck's artwork: the ladder and the egg (row 11), the pink bird
// (row 12) and the picture of girders in the sky. The girders lie where the
// game puts its figures.

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

using namespace cells::eggie_chuck;

// Pictures are painted in play-window coordinates on a canvas of the
// window's size: window pixel (x, y) shows canvas pixel (x - screen::kPlayWindow.X,
// y - screen::kPlayWindow.Y).
constexpr int kW = screen::kPlayWindow.W;
constexpr int kH = screen::kPlayWindow.H;
constexpr int kTop = screen::kPlayWindow.Y;

void Cloud(Bitmap& b, int x, int y, int w) {
    FillEllipse(b, x + w / 2, y + 6, w / 2, 5, pal::Ice);
    FillCircle(b, x + w / 3, y + 3, 5, pal::White);
    FillCircle(b, x + 2 * w / 3, y + 2, 6, pal::White);
    FillRect(b, x + 2, y + 8, w - 4, 3, pal::Ice);
}

void PaintGirderPicture(Bitmap& sprites) {
    Bitmap b(kW, kH);
    // One smooth gradient over the whole window, in as many steps as the
    // dither has, so no step lines up with the girders.
    GradientRect(b, 0, 0, kW, kH, pal::SkyBlue, pal::Ice, 17);
    Cloud(b, 10, 8, 34);
    Cloud(b, 120, 16, 40);
    Cloud(b, 60, 78, 30);
    Cloud(b, 150, 88, 26);

    // The tree behind the girders.
    FillRect(b, 104, 40, 9, kH - 40, pal::Brown);
    FillRect(b, 104, 40, 2, kH - 40, pal::Tan);
    FillRect(b, 111, 40, 2, kH - 40, pal::DarkBrown);
    FillCircle(b, 108, 30, 22, pal::Olive);
    FillCircle(b, 100, 24, 14, pal::Green);
    FillCircle(b, 118, 30, 13, pal::Green);
    FillCircle(b, 104, 20, 7, pal::LightGreen);
    // Speckle the crown so it reads as leaves rather than a flat disc.
    for (int y = 6; y < 54; ++y)
        for (int x = 84; x < 132; ++x) {
            const Colour c = b.At(x, y);
            const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
            const bool spot = ((h >> 5) & 7) < 2;
            if (spot && c == pal::Green) b.Set(x, y, pal::LightGreen);
            if (spot && c == pal::Olive) b.Set(x, y, pal::Teal);
            if (spot && c == pal::LightGreen) b.Set(x, y, pal::Green);
        }

    // Steel posts at both ends carry the girders, so the lowest one, of
    // which the window shows only two rows, reads as part of the frame.
    for (int x : {0, kW - 4}) {
        FillRect(b, x, 0, 4, kH, pal::Brown);
        FillRect(b, x + 1, 0, 1, kH, pal::Tan);
        FillRect(b, x + 3, 0, 1, kH, pal::DarkBrown);
    }

    // Four girders: the man's feet rest on their top rows (window rows 173,
    // 137, 101 and 65, one below the feet of a man at Y 152, 116, 80, 44).
    for (int level = 0; level < 4; ++level) {
        const int top = 152 + 21 - 36 * level - kTop;
        FillRect(b, 0, top, kW, 6, pal::Red);
        FillRect(b, 0, top, kW, 1, pal::Pink);
        FillRect(b, 0, top + 5, kW, 1, pal::DarkBrown);
        for (int x = 0; x < kW; x += 8) {
            DrawLine(b, x, top + 4, x + 3, top + 1, pal::DarkBrown);
            DrawLine(b, x + 4, top + 1, x + 7, top + 4, pal::DarkBrown);
        }
    }
    PlacePicture(sprites, b, spritesheet::kGirderPicture);
}

}  // namespace

void PaintEggieChuckArt(Bitmap& s) {
    // The ladder: two blue rails 11 pixels apart over the whole cell, a rung
    // every six rows.
    PrepareCell(s, kLadder);
    for (int y = 0; y < 39; ++y) {
        const bool rung = y % 6 == 2;
        const bool rungEdge = y % 6 == 1 || y % 6 == 3;
        for (int x = 0; x < 11; ++x) {
            Colour c = pal::Key;
            if (x == 0 || x == 10 || x == 2 || x == 8) c = pal::Outline;
            if (x == 1 || x == 9) c = pal::Blue;
            if (x > 2 && x < 8) c = rung ? pal::SkyBlue : rungEdge ? pal::Outline : pal::Key;
            if ((x == 2 || x == 8) && rung) c = pal::SkyBlue;
            if (c != pal::Key) s.Set(spritesheet::CellX(kLadder) + x, spritesheet::CellY(kLadder) + y, c);
        }
    }

    // A small speckled egg, 9 x 9.
    PaintPixelCell(s, kEgg,
         {
             "...kkk...",  //
             "..kwwyk..",  //
             ".kwwyyyk.",  //
             ".kwyyoyk.",  //
             "kwyyyyyYk",  //
             "kyoyyyyYk",  //
             "kyyyyoYYk",  //
             ".kyyYYYk.",  //
             "..kkkkk..",  //
         },
         {{'k', pal::Outline}, {'w', pal::White}, {'y', pal::Yellow}, {'Y', pal::Tan},
          {'o', pal::Orange}});

    // A pink bird on long thin legs, 7 pixels wide, walking left; mirrored
    // for right. Both facings stand in the right 7 columns of the 9-wide
    // box: a bird turns at X 21, two pixels left of the play window, and so
    // keeps clear of the television's rim.
    const PixelRows birdTop = {
        "..kkk..",  //
        ".kpppk.",  //
        ".kwnppk",  //
        "oopppPk",  //
        "ookppPk",  //
        "..kpPk.",  //
        "..kppPk",  //
        ".kppPPk",  //
        "kpppPPk",  //
        "kppppPk",  //
        ".kpppk.",  //
        "..kkk..",  //
    };
    const PixelRows birdLegsApart = {
        "...o.o.",  //
        "...o.o.",  //
        "...o..o",  //
        "..o...o",  //
        "..o...o",  //
        ".o....o",  //
        ".o....o",  //
        "o.....o",  //
        "oo...oo",  //
    };
    const PixelRows birdLegsTogether = {
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "...o.o.",  //
        "..oo.oo",  //
    };
    const PixelPalette birdPalette = {{'k', pal::Outline}, {'p', pal::Rose},  {'P', pal::Purple},
                                      {'w', pal::White},   {'n', pal::NearBlack}, {'o', pal::Orange}};
    auto rightAligned = [](const PixelRows& rows) {
        PixelRows out;
        for (const std::string& r : rows) out.push_back(".." + r);
        return out;
    };
    const PixelRows birdA = JoinRows(birdTop, birdLegsApart);
    const PixelRows birdB = JoinRows(birdTop, birdLegsTogether);
    const PixelRows birds[] = {birdA, birdB, MirrorRows(birdA), MirrorRows(birdB)};
    for (int col = 0; col < 4; ++col) {
        PaintPixelCell(s, kBirdLeft.Right(col), rightAligned(birds[col]), birdPalette);
        OutlineFigure(s, spritesheet::CellX(kBirdLeft.Right(col)) + 2, spritesheet::CellY(kBirdLeft), 7, 21);
    }
    PaintGirderPicture(s);
}
