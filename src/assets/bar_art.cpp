// The bar picture on the background sheet (x 582..958, y 405..635): a dark
// ceiling with six hanging lamps, a neon sign, a long mirror behind two
// shelves of bottles, and a red counter above a grey tiled floor. The barman
// walks behind the counter (the lower rows of his cells are its top) and
// the hero and the drunk stand on the floor in front of it (their feet near
// y 625).
#include <algorithm>
#include <string>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/room_figures.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kLeft = backsheet::kBar.X;
constexpr int kTop = backsheet::kBar.Y;
constexpr int kWidth = 377;   // to x 958
constexpr int kHeight = 231;  // to y 635
constexpr int kRight = kLeft + kWidth - 1;

constexpr int kCeilingBottom = 416;
constexpr int kCounterTop = kBarCounterTop;
constexpr int kCounterFront = kBarCounterTop + kBarCounterTopRows;
constexpr int kFloorTop = 620;

void PaintWall(Bitmap& b) {
    FillRect(b, kLeft, kCeilingBottom + 1, kWidth, kCounterTop - kCeilingBottom - 1, pal::DeepPurple);
    // A small diamond wallpaper pattern.
    for (int y = kCeilingBottom + 5; y < kCounterTop; y += 8)
        for (int x = kLeft + 1 + ((y / 8) % 2) * 6; x < kRight; x += 12) {
            b.Set(x, y, pal::Purple);
            b.Set(x - 1, y + 1, pal::Purple);
            b.Set(x + 1, y + 1, pal::Purple);
            b.Set(x, y + 2, pal::Purple);
        }
    // The ceiling: dark beams.
    FillRect(b, kLeft, kTop, kWidth, kCeilingBottom - kTop + 1, pal::DarkBrown);
    FillRect(b, kLeft, kTop, kWidth, 2, pal::NearBlack);
    FillRect(b, kLeft, kCeilingBottom - 1, kWidth, 2, pal::Brown);
    for (int x = kLeft + 20; x <= kRight; x += 47) FillRect(b, x, kTop + 2, 3, 10, pal::Brown);
}

void PaintLamp(Bitmap& b, int cx) {
    const int top = kCeilingBottom + 1;
    // Soft glow on the wall around the light.
    for (int y = top + 8; y < top + 40; ++y)
        for (int x = cx - 22; x <= cx + 22; ++x) {
            const int dx = x - cx, dy = y - (top + 18);
            if (dx * dx + dy * dy * 2 < 22 * 22 && ((x + y) & 1)) b.Set(x, y, pal::Purple);
        }
    DrawLine(b, cx, top, cx, top + 8, pal::NearBlack);
    FillPolygon(b, {{cx - 5, top + 8}, {cx + 5, top + 8}, {cx + 11, top + 19}, {cx - 11, top + 19}},
                pal::Outline);
    FillPolygon(b, {{cx - 4, top + 9}, {cx + 4, top + 9}, {cx + 10, top + 18}, {cx - 10, top + 18}},
                pal::Orange);
    DrawLine(b, cx - 3, top + 10, cx - 8, top + 17, pal::Yellow);
    FillRect(b, cx - 11, top + 19, 23, 2, pal::Outline);
    FillEllipse(b, cx, top + 21, 5, 2, pal::Yellow);
    FillEllipse(b, cx, top + 21, 2, 1, pal::White);
}

void PaintNeonSign(Bitmap& b) {
    const std::string text = "DORB BAR";
    const int scale = 3;
    const int w = TinyTextWidth(text, scale);
    const int x = kLeft + (kWidth - w) / 2 + 14;
    const int y = 448;
    // A black board on two chains.
    DrawLine(b, x - 18, kCeilingBottom + 1, x - 18, y - 8, pal::Outline);
    DrawLine(b, x + w + 4, kCeilingBottom + 1, x + w + 4, y - 8, pal::Outline);
    FillRect(b, x - 34, y - 8, w + 44, 31, pal::Outline);
    FillRect(b, x - 33, y - 7, w + 42, 29, pal::NearBlack);
    // Glow, tube and the bright core of the letters.
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
            if (ox || oy) DrawTinyText(b, x + ox, y + oy, text, pal::Purple, scale);
    DrawTinyText(b, x, y, text, pal::Pink, scale);
    // A cyan cocktail glass with an olive at the left of the board.
    const int gx = x - 22, gy = y - 2;
    DrawLine(b, gx - 7, gy, gx + 7, gy, pal::Cyan);
    DrawLine(b, gx - 7, gy, gx, gy + 8, pal::Cyan);
    DrawLine(b, gx + 7, gy, gx, gy + 8, pal::Cyan);
    DrawLine(b, gx, gy + 8, gx, gy + 14, pal::Cyan);
    DrawLine(b, gx - 4, gy + 15, gx + 4, gy + 15, pal::Cyan);
    FillCircle(b, gx + 2, gy + 3, 1, pal::LightGreen);
    DrawLine(b, gx + 2, gy + 3, gx + 6, gy - 4, pal::Ice);
}

void PaintMirror(Bitmap& b) {
    const int x = 636, y = 482, w = 268, h = kCounterTop - 482;
    FillRect(b, x - 4, y - 4, w + 8, h + 4, pal::Outline);
    FillRect(b, x - 3, y - 3, w + 6, h + 2, pal::Ochre);
    FillRect(b, x - 3, y - 3, w + 6, 1, pal::Yellow);
    GradientRect(b, x, y, w, h, pal::SeaBlue, pal::Indigo, 6);
    // Diagonal gleams across the glass.
    for (int i = 0; i < 4; ++i) {
        const int sx = x + 30 + i * 70;
        for (int k = 0; k < 3 - (i % 2); ++k)
            DrawLine(b, sx + k * 2, y + 2, sx + k * 2 - 40, y + h - 2, i % 2 ? pal::SkyBlue : pal::Blue);
    }
    DrawLine(b, x + 230, y + 4, x + 200, y + 60, pal::Ice);
}

void PaintBottle(Bitmap& b, int x, int base, int kind, Colour glass, Colour label) {
    switch (kind % 4) {
        case 0: {  // wine: tall body, long neck
            FillRect(b, x - 1, base - 20, 8, 20, pal::Outline);
            FillRect(b, x, base - 19, 6, 19, glass);
            FillRect(b, x + 1, base - 27, 4, 8, pal::Outline);
            FillRect(b, x + 2, base - 26, 2, 7, glass);
            FillRect(b, x + 2, base - 28, 2, 2, pal::Red);
            FillRect(b, x, base - 13, 6, 6, label);
            b.Set(x + 1, base - 18, pal::Ice);
            b.Set(x + 1, base - 17, pal::Ice);
            break;
        }
        case 1: {  // whisky: square shoulders, short neck
            FillRect(b, x - 1, base - 15, 10, 15, pal::Outline);
            FillRect(b, x, base - 14, 8, 14, glass);
            FillRect(b, x + 2, base - 20, 4, 6, pal::Outline);
            FillRect(b, x + 3, base - 19, 2, 5, glass);
            FillRect(b, x + 2, base - 21, 4, 2, pal::NearBlack);
            FillRect(b, x + 1, base - 10, 6, 5, label);
            DrawLine(b, x + 1, base - 13, x + 1, base - 11, pal::Ice);
            break;
        }
        case 2: {  // round flask
            FillCircle(b, x + 4, base - 6, 6, pal::Outline);
            FillCircle(b, x + 4, base - 6, 5, glass);
            FillRect(b, x + 2, base - 17, 5, 7, pal::Outline);
            FillRect(b, x + 3, base - 16, 3, 6, glass);
            FillRect(b, x + 3, base - 18, 3, 2, pal::Tan);
            b.Set(x + 2, base - 8, pal::Ice);
            b.Set(x + 2, base - 9, pal::Ice);
            FillRect(b, x - 2, base - 1, 13, 1, pal::Outline);
            break;
        }
        default: {  // small liqueur
            FillRect(b, x, base - 11, 6, 11, pal::Outline);
            FillRect(b, x + 1, base - 10, 4, 10, glass);
            FillRect(b, x + 2, base - 14, 2, 4, pal::Outline);
            FillRect(b, x + 1, base - 6, 4, 3, label);
            b.Set(x + 1, base - 9, pal::Ice);
            break;
        }
    }
}

void PaintShelf(Bitmap& b, int y, int seed) {
    const Colour glass[] = {pal::Green,  pal::Brown, pal::Red,   pal::SkyBlue, pal::Ochre,
                            pal::Ice,    pal::Purple, pal::Teal, pal::Orange,  pal::LightGreen};
    const Colour labels[] = {pal::White, pal::Yellow, pal::Skin, pal::Ice};
    int n = seed;
    for (int x = kLeft + 10; x < kRight - 12; x += 11 + (n % 3) * 2) {
        PaintBottle(b, x, y, n, glass[(n * 7 + 3) % 10], labels[(n * 3) % 4]);
        n = (n * 13 + 5) % 97;
    }
    FillRect(b, kLeft, y, kWidth, 5, pal::Outline);
    FillRect(b, kLeft, y + 1, kWidth, 2, pal::Tan);
    FillRect(b, kLeft, y + 3, kWidth, 1, pal::Brown);
    for (int x = kLeft + 30; x < kRight; x += 80) {
        FillPolygon(b, {{x, y + 5}, {x + 6, y + 5}, {x, y + 12}}, pal::Outline);
        FillPolygon(b, {{x + 1, y + 5}, {x + 4, y + 5}, {x + 1, y + 9}}, pal::Ochre);
    }
}

void PaintCounter(Bitmap& b) {
    PaintBarCounterTop(b, kLeft, kCounterTop, kWidth, 0, kBarCounterTopRows);
    // Front panels.
    FillRect(b, kLeft, kCounterFront, kWidth, kFloorTop - kCounterFront, pal::Red);
    for (int x = kLeft + 4; x < kRight - 20; x += 44) {
        DrawRect(b, x, kCounterFront + 1, 38, 9, pal::DeepPurple);
        DrawLine(b, x + 1, kCounterFront + 2, x + 36, kCounterFront + 2, pal::Pink);
    }
    // Brass foot rail and the dark kick plate.
    FillRect(b, kLeft, kCounterFront + 12, kWidth, 3, pal::Outline);
    FillRect(b, kLeft, kCounterFront + 12, kWidth, 1, pal::Yellow);
    FillRect(b, kLeft, kCounterFront + 13, kWidth, 1, pal::Ochre);
    for (int x = kLeft + 25; x < kRight; x += 44) FillRect(b, x, kCounterFront + 10, 2, 5, pal::Ochre);
    FillRect(b, kLeft, kCounterFront + 15, kWidth, kFloorTop - kCounterFront - 15, pal::DeepPurple);
}

void PaintFloor(Bitmap& b) {
    const int h = kTop + kHeight - kFloorTop;
    FillRect(b, kLeft, kFloorTop, kWidth, h, pal::Grey);
    for (int row = 0; row * 5 < h; ++row) {
        const int y = kFloorTop + row * 5;
        for (int x = kLeft - (row % 2) * 8; x <= kRight; x += 16) {
            const int left = std::max(x, kLeft), right = std::min(x + 8, kRight + 1);
            FillRect(b, left, y, right - left, 5, row % 2 ? pal::SteelGrey : pal::DimGrey);
        }
    }
    // The counter's shadow on the first rows of tiles.
    FillRect(b, kLeft, kFloorTop, kWidth, 1, pal::NearBlack);
    DitherRect(b, kLeft, kFloorTop + 1, kWidth, 2, pal::NearBlack, pal::DarkGrey);
}

}  // namespace

void PaintBarCounterTop(Bitmap& b, int x, int y, int w, int first, int rows) {
    // Row by row from the upper edge: the polished top seen from a little
    // above with a reflection, its shadowed front lip, then the bright
    // beading along the top of the front.
    static const Colour kRows[kBarCounterTopRows] = {
        pal::Outline, pal::Pink, pal::Red,       pal::Red,       pal::Red, pal::Pink,
        pal::Red,     pal::Red,  pal::DeepPurple, pal::NearBlack, pal::Red, pal::Pink,
    };
    for (int r = 0; r < rows && first + r < kBarCounterTopRows; ++r) FillRect(b, x, y + r, w, 1, kRows[first + r]);
}

void PaintBar(Bitmap& back) {
    PaintWall(back);
    PaintMirror(back);
    for (int i = 0; i < 6; ++i) PaintLamp(back, kLeft + 31 + 63 * i);
    PaintNeonSign(back);
    PaintShelf(back, 520, 3);
    PaintShelf(back, 556, 11);
    PaintCounter(back);
    PaintFloor(back);
}
