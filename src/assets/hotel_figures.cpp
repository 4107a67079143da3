// The hero's corridor cells (walking left and right, and seen from behind in
// front of the television) and the four corridor enemies. Each figure is
// built from shapes in a scratch cell, given a dark grey outline all round,
// and copied into its sprite cell, mirrored for the right-facing frames.
// The outlined feet reach the cell's bottom row, 38.
#include <algorithm>
#include <cstdlib>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kCell = 39;

Bitmap NewCell() { return Bitmap(kCell, kCell, pal::Key); }

// A line drawn with a round brush of the given radius.
void ThickLine(Bitmap& b, int x0, int y0, int x1, int y1, int radius, Colour c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
        const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
        if (radius == 0) b.Set(x, y, c);
        else FillCircle(b, x, y, radius, c);
    }
}

// Outlines the figure and puts it into the grid cell (col, row), on the key
// with its separator lines. Cells (3, 2) and (3, 3) reach into the font
// strip: their corners there are the font's no-glyph block.
void StoreCell(Bitmap& sprites, Bitmap cell, int col, int row, bool mirror) {
    OutlineFigure(cell, 0, 0, kCell, kCell);
    PrepareCell(sprites, col, row);
    CopyRect(cell, 0, 0, kCell, kCell, sprites, spritesheet::CellX(col), spritesheet::CellY(row), mirror);
}

// ---- The hero: a boy in a red cap and a blue jacket. ----

// Facing left; `stride` 0 with legs apart and the near arm forward, 1 with
// the legs passing and the arm back.
Bitmap HeroSide(int stride) {
    Bitmap b = NewCell();
    // Legs and trainers.
    if (stride == 0) {
        ThickLine(b, 18, 28, 13, 34, 2, pal::Indigo);   // far leg, in shade
        ThickLine(b, 20, 28, 25, 34, 2, pal::SeaBlue);
        FillRect(b, 9, 34, 7, 3, pal::White);
        FillRect(b, 9, 37, 7, 1, pal::SteelGrey);
        FillRect(b, 23, 34, 7, 3, pal::White);
        FillRect(b, 23, 37, 7, 1, pal::SteelGrey);
        b.Set(10, 35, pal::Red);
        b.Set(24, 35, pal::Red);
    } else {
        ThickLine(b, 19, 28, 20, 34, 2, pal::Indigo);
        ThickLine(b, 18, 28, 16, 34, 2, pal::SeaBlue);
        FillRect(b, 13, 34, 8, 3, pal::White);
        FillRect(b, 13, 37, 8, 1, pal::SteelGrey);
        b.Set(14, 35, pal::Red);
    }
    // Jacket.
    FillRect(b, 14, 18, 11, 11, pal::Blue);
    FillRect(b, 15, 17, 9, 1, pal::Blue);
    FillRect(b, 15, 19, 2, 8, pal::SkyBlue);
    FillRect(b, 23, 19, 2, 10, pal::Indigo);
    FillRect(b, 14, 27, 11, 2, pal::Indigo);     // waistband
    FillRect(b, 15, 17, 4, 2, pal::White);       // shirt collar
    // Near arm.
    if (stride == 0) {
        ThickLine(b, 17, 20, 11, 25, 1, pal::SkyBlue);
        FillCircle(b, 10, 26, 2, pal::Skin);
    } else {
        ThickLine(b, 20, 20, 25, 25, 1, pal::Blue);
        FillCircle(b, 26, 26, 2, pal::Skin);
    }
    // Head.
    FillCircle(b, 18, 12, 5, pal::Skin);
    FillRect(b, 13, 12, 2, 3, pal::Skin);          // nose forward
    FillRect(b, 20, 9, 4, 7, pal::DarkBrown);      // hair at the back
    b.Set(19, 16, pal::DarkBrown);
    b.Set(20, 13, pal::Tan);                       // ear
    b.Set(21, 13, pal::Tan);
    b.Set(15, 11, pal::NearBlack);                 // eye
    b.Set(16, 11, pal::White);
    b.Set(15, 15, pal::Brown);                     // mouth
    b.Set(16, 15, pal::Brown);
    // Cap with its peak to the front.
    FillEllipse(b, 18, 8, 6, 3, pal::Red);
    FillRect(b, 12, 8, 13, 2, pal::Red);
    FillRect(b, 8, 9, 6, 2, pal::Red);
    DrawLine(b, 8, 9, 13, 9, pal::Pink);
    DrawLine(b, 15, 6, 19, 6, pal::Pink);
    b.Set(18, 5, pal::Pink);
    DrawLine(b, 12, 10, 24, 10, pal::DeepPurple);
    return b;
}

// Seen from behind, facing the television; with or without the little
// strokes of excitement over his head.
Bitmap HeroBack(bool excited) {
    Bitmap b = NewCell();
    ThickLine(b, 16, 28, 15, 34, 2, pal::SeaBlue);
    ThickLine(b, 22, 28, 23, 34, 2, pal::SeaBlue);
    FillRect(b, 11, 34, 7, 4, pal::White);
    FillRect(b, 21, 34, 7, 4, pal::White);
    FillRect(b, 11, 37, 7, 1, pal::SteelGrey);
    FillRect(b, 21, 37, 7, 1, pal::SteelGrey);
    // Jacket from behind, arms at the sides.
    FillRect(b, 13, 17, 13, 12, pal::Blue);
    FillRect(b, 14, 16, 11, 1, pal::Blue);
    DrawLine(b, 19, 18, 19, 26, pal::Indigo);      // back seam
    FillRect(b, 13, 27, 13, 2, pal::Indigo);
    FillRect(b, 14, 18, 2, 8, pal::SkyBlue);
    ThickLine(b, 12, 19, 11, 25, 1, pal::Blue);
    ThickLine(b, 26, 19, 27, 25, 1, pal::Indigo);
    FillCircle(b, 11, 27, 2, pal::Skin);
    FillCircle(b, 27, 27, 2, pal::Skin);
    // Back of the head: hair, ears, the cap's back strap.
    FillCircle(b, 19, 11, 5, pal::DarkBrown);
    b.Set(13, 12, pal::Skin);
    b.Set(25, 12, pal::Skin);
    FillRect(b, 17, 15, 5, 2, pal::Skin);          // neck
    FillEllipse(b, 19, 7, 6, 3, pal::Red);
    FillRect(b, 13, 7, 13, 3, pal::Red);
    DrawLine(b, 15, 5, 21, 5, pal::Pink);
    DrawLine(b, 17, 9, 21, 9, pal::DeepPurple);    // the strap at the back
    b.Set(19, 4, pal::Pink);
    if (excited) {
        DrawLine(b, 19, 0, 19, 2, pal::White);
        DrawLine(b, 12, 2, 13, 3, pal::White);
        DrawLine(b, 26, 2, 25, 3, pal::White);
        DrawLine(b, 9, 6, 10, 6, pal::White);
        DrawLine(b, 28, 6, 29, 6, pal::White);
    }
    return b;
}

// ---- The enemies, all facing left. ----

// A man in a peaked cap pulled low and a striped shirt.
Bitmap Burglar(int stride) {
    Bitmap b = NewCell();
    if (stride == 0) {
        ThickLine(b, 17, 27, 12, 34, 2, pal::NearBlack);
        ThickLine(b, 21, 27, 26, 34, 2, pal::DarkGrey);
        FillRect(b, 8, 35, 7, 3, pal::DarkBrown);
        FillRect(b, 24, 35, 7, 3, pal::DarkBrown);
    } else {
        ThickLine(b, 19, 27, 20, 34, 2, pal::NearBlack);
        ThickLine(b, 18, 27, 16, 34, 2, pal::DarkGrey);
        FillRect(b, 12, 35, 9, 3, pal::DarkBrown);
    }
    // The striped shirt.
    FillRect(b, 13, 15, 13, 13, pal::White);
    for (int y = 16; y < 28; y += 3) FillRect(b, 13, y, 13, 1, pal::NearBlack);
    FillRect(b, 23, 15, 3, 13, pal::Ice);
    for (int y = 16; y < 28; y += 3) FillRect(b, 23, y, 3, 1, pal::DeepPurple);
    FillRect(b, 13, 26, 13, 2, pal::DarkGrey);  // belt
    b.Set(15, 26, pal::Ochre);
    // Arm with a swag sack slung over the shoulder.
    FillCircle(b, 28, 19, 5, pal::Tan);
    FillCircle(b, 27, 18, 3, pal::Skin);
    DrawLine(b, 25, 14, 26, 15, pal::Brown);
    ThickLine(b, 17, 17, stride == 0 ? 11 : 13, 23, 1, pal::White);
    DrawLine(b, stride == 0 ? 13 : 14, 19, stride == 0 ? 12 : 14, 21, pal::NearBlack);
    FillCircle(b, stride == 0 ? 10 : 12, 24, 2, pal::Skin);
    // Head: stubble, a big nose, a scowl; the cap hides the eyes.
    FillCircle(b, 18, 10, 5, pal::Skin);
    FillRect(b, 12, 10, 3, 3, pal::Skin);
    for (int x = 15; x < 21; x += 2) b.Set(x, 14, pal::Grey);
    b.Set(16, 12, pal::Grey);
    b.Set(19, 12, pal::Grey);
    DrawLine(b, 14, 13, 16, 13, pal::DeepPurple);
    FillRect(b, 20, 8, 3, 4, pal::Tan);
    FillEllipse(b, 18, 6, 6, 3, pal::NearBlack);
    FillRect(b, 12, 6, 13, 3, pal::NearBlack);
    FillRect(b, 8, 8, 8, 2, pal::NearBlack);     // the peak pulled low
    DrawLine(b, 15, 4, 19, 4, pal::Indigo);
    DrawLine(b, 9, 8, 14, 8, pal::Indigo);
    return b;
}

// A green box-shaped machine with a dial and an antenna on stubby legs.
Bitmap Machine(int stride) {
    Bitmap b = NewCell();
    const int lift = stride == 0 ? 0 : 1;
    FillRect(b, 12, 31, 4, 5 - lift, pal::DimGrey);
    FillRect(b, 23, 31, 4, 5 - (1 - lift), pal::DimGrey);
    FillRect(b, 10, 36 - lift, 8, 2, pal::NearBlack);
    FillRect(b, 21, 36 - (1 - lift), 8, 2, pal::NearBlack);
    // The box, lit from the top left.
    FillRect(b, 9, 11, 21, 21, pal::Green);
    FillRect(b, 9, 11, 21, 2, pal::LightGreen);
    FillRect(b, 9, 11, 2, 21, pal::LightGreen);
    FillRect(b, 28, 13, 2, 19, pal::Teal);
    FillRect(b, 11, 30, 19, 2, pal::Teal);
    // Dial with its needle.
    FillCircle(b, 15, 18, 4, pal::Outline);
    FillCircle(b, 15, 18, 3, pal::Ice);
    DrawLine(b, 15, 18, stride == 0 ? 13 : 17, 16, pal::Pink);
    b.Set(15, 18, pal::NearBlack);
    // Lamps, a slot and a vent.
    b.Set(22, 15, pal::Pink);
    b.Set(24, 15, stride == 0 ? pal::Yellow : pal::Orange);
    b.Set(26, 15, pal::Cyan);
    FillRect(b, 21, 19, 6, 2, pal::NearBlack);
    for (int y = 24; y < 29; y += 2) FillRect(b, 12, y, 15, 1, pal::Olive);
    // Antenna with a blinking bulb.
    DrawLine(b, 23, 10, 23, 4, pal::SteelGrey);
    DrawLine(b, 20, 10, 26, 10, pal::DimGrey);
    FillCircle(b, 23, 3, 2, stride == 0 ? pal::Pink : pal::Pink);
    b.Set(22, 2, pal::White);
    return b;
}

// A dark grey silhouette in a hat and long coat; only its eyes glint.
Bitmap Shadow(int stride) {
    Bitmap b = NewCell();
    if (stride == 0) {
        ThickLine(b, 17, 31, 13, 35, 1, pal::DarkGrey);
        ThickLine(b, 21, 31, 25, 35, 1, pal::DarkGrey);
        FillRect(b, 10, 36, 6, 2, pal::NearBlack);
        FillRect(b, 24, 36, 6, 2, pal::NearBlack);
    } else {
        ThickLine(b, 19, 31, 19, 35, 1, pal::DarkGrey);
        FillRect(b, 15, 36, 7, 2, pal::NearBlack);
    }
    // The long coat, flaring as it walks.
    const int flare = stride == 0 ? 2 : 0;
    FillPolygon(b, {{14, 14}, {25, 14}, {27 + flare, 33}, {11 - flare, 33}}, pal::DarkGrey);
    DrawLine(b, 15, 15, 12 - flare, 32, pal::DimGrey);
    DrawLine(b, 19, 17, 19, 32, pal::SlateGreen);
    FillRect(b, 13, 23, 14, 1, pal::SlateGreen);  // belt
    ThickLine(b, 16, 16, stride == 0 ? 12 : 14, 25, 1, pal::DimGrey);
    // Collar turned up, the face in shadow with glinting eyes.
    FillCircle(b, 19, 10, 4, pal::DarkGrey);
    FillRect(b, 14, 12, 4, 3, pal::DimGrey);
    b.Set(16, 10, pal::Yellow);
    b.Set(18, 10, pal::Yellow);
    // The hat: a wide brim and a creased crown with a band.
    FillRect(b, 10, 7, 19, 2, pal::DarkGrey);
    DrawLine(b, 10, 7, 28, 7, pal::DimGrey);
    FillRect(b, 14, 2, 11, 5, pal::DarkGrey);
    FillRect(b, 14, 5, 11, 1, pal::NearBlack);
    DrawLine(b, 15, 2, 23, 2, pal::DimGrey);
    b.Set(19, 2, pal::SlateGreen);
    return b;
}

// A white ghost drifting along, its ragged hem fluttering.
Bitmap Ghost(int stride) {
    Bitmap b = NewCell();
    FillCircle(b, 20, 13, 9, pal::White);
    FillRect(b, 11, 13, 19, 20, pal::White);
    // The hem: four points, shifted by the flutter.
    const int s = stride == 0 ? 0 : 2;
    for (int k = 0; k < 4; ++k) {
        const int x = 11 + s + 5 * k;
        FillRect(b, x - 1, 32, 5, 3, pal::White);
        FillRect(b, x, 35, 3, 2, pal::White);
        b.Set(x + 1, 37, pal::White);
    }
    FillRect(b, 26, 8, 4, 25, pal::Ice);
    FillRect(b, 11, 30, 19, 3, pal::Ice);
    DrawLine(b, 14, 6, 17, 5, pal::Ice);
    // An arm reaching forward.
    ThickLine(b, 13, 19, 7, stride == 0 ? 17 : 20, 1, pal::White);
    // Hollow eyes and a round mouth, looking ahead.
    FillRect(b, 14, 10, 2, 4, pal::NearBlack);
    FillRect(b, 19, 10, 2, 4, pal::NearBlack);
    b.Set(14, 10, pal::SkyBlue);
    b.Set(19, 10, pal::SkyBlue);
    FillEllipse(b, 16, 18, 1, stride == 0 ? 2 : 1, pal::NearBlack);
    return b;
}

}  // namespace

void PaintHotelFigures(Bitmap& sprites) {
    for (int stride = 0; stride < 2; ++stride) {
        // Columns 0, 1 walk left; 2, 3 are the same frames mirrored.
        StoreCell(sprites, HeroSide(stride), stride, 0, false);
        StoreCell(sprites, HeroSide(stride), 2 + stride, 0, true);
        Bitmap (*const enemies[])(int) = {Burglar, Machine, Shadow, Ghost};
        for (int row = 1; row <= 4; ++row) {
            StoreCell(sprites, enemies[row - 1](stride), stride, row, false);
            StoreCell(sprites, enemies[row - 1](stride), 2 + stride, row, true);
        }
    }
    StoreCell(sprites, HeroBack(true), 4, 0, false);
    StoreCell(sprites, HeroBack(false), 5, 0, false);
}
