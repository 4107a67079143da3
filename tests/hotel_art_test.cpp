// The hotel pictures where they carry rules: each closed door and the closed
// lift of the background are exactly the first frames their animations are
// copied over; the television's screen is exactly the play window; figures
// stand on their cell's bottom row; the logo's background is the colour key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"

namespace {

// Empty when the blocks are equal, else where they first differ.
std::string BlockDifference(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by, int w,
                            int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (a.At(ax + x, ay + y) != b.At(bx + x, by + y))
                return "differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

bool SameBlock(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by, int w, int h) {
    return BlockDifference(a, ax, ay, b, bx, by, w, h).empty();
}

const PaintedSheets& Sheets() { return GetPaintedSheets(); }

}  // namespace

TEST(HotelArt, ClosedDoorsAndLiftsAreTheFirstAnimationFrames) {
    const Bitmap& back = Sheets().Back;
    const Bitmap& sprites = Sheets().Sprites;
    for (int floor = 0; floor < 4; ++floor) {
        for (int k : {0, 1, 2, 4, 5, 6}) {
            EXPECT_EQ(BlockDifference(back, 100 * k + 25, 101 * floor + 20, sprites, 160, 40, 51, 66), "")
                << "door " << k << " floor " << floor;
        }
        EXPECT_EQ(BlockDifference(back, 299, 101 * floor + 8, sprites, 524, 1, 101, 78), "") << floor;
    }
    // The door closes again at the end of its animation; the frames between
    // show it open, and the lift frames open step by step.
    EXPECT_TRUE(SameBlock(sprites, 160, 40, sprites, 160 + 52 * 6, 40, 51, 66));
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(SameBlock(sprites, 160, 40, sprites, 160 + 52 * n, 40, 51, 66)) << n;
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(SameBlock(sprites, 524, 1, sprites, 524 + 102 * n, 1, 101, 78)) << n;
}

TEST(HotelArt, TelevisionScreenIsExactlyThePlayWindow) {
    const Bitmap& back = Sheets().Back;
    // Black inside x 23..212, y 35..174 of the view; not black just outside.
    for (int y = 35; y <= 174; ++y)
        for (int x = 23; x <= 212; ++x) ASSERT_EQ(back.At(x, 405 + y), pal::Black) << x << "," << y;
    for (int y = 35; y <= 174; ++y) {
        EXPECT_NE(back.At(22, 405 + y), pal::Black);
        EXPECT_NE(back.At(213, 405 + y), pal::Black);
    }
    for (int x = 23; x <= 212; ++x) {
        EXPECT_NE(back.At(x, 405 + 34), pal::Black);
        EXPECT_NE(back.At(x, 405 + 175), pal::Black);
    }
}

TEST(HotelArt, FiguresStandOnTheBottomRowOfTheirCells) {
    const Bitmap& sprites = Sheets().Sprites;
    struct Cell {
        int col;
        int row;
    };
    std::vector<Cell> cells;
    for (int col = 0; col < 6; ++col) cells.push_back({col, 0});
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col < 4; ++col) cells.push_back({col, row});
    for (const Cell& c : cells) {
        const int x0 = 40 * c.col, y0 = 40 * c.row;
        int lowest = -1;
        bool pureBlack = false;
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x) {
                const Colour p = sprites.At(x0 + x, y0 + y);
                if (p != pal::Key) lowest = y;
                if (p == pal::Black) pureBlack = true;
            }
        EXPECT_EQ(lowest, 38) << "cell " << c.col << "," << c.row;
        EXPECT_FALSE(pureBlack) << "pure black would be see-through: " << c.col << "," << c.row;
        EXPECT_EQ(sprites.At(x0 + 39, y0 + 10), pal::Magenta);  // separator kept
        EXPECT_EQ(sprites.At(x0 + 10, y0 + 39), pal::Magenta);
    }
}

TEST(HotelArt, LogoHalvesAreBlueLettersOnTheColourKey) {
    const Bitmap& sprites = Sheets().Sprites;
    struct Half {
        int y;
        int h;
        int firstShown;  // the columns the slide shows at its full 276
        int lastShown;
    };
    for (const Half& half : {Half{269, 75, 717, 992}, Half{344, 100, 703, 978}}) {
        int key = 0, blue = 0, outside = 0;
        for (int y = half.y; y < half.y + half.h; ++y)
            for (int x = 703; x <= 992; ++x) {
                const Colour p = sprites.At(x, y);
                if (p == pal::Key) ++key;
                if (p == pal::Blue) ++blue;
                if (p != pal::Key && (x < half.firstShown || x > half.lastShown)) ++outside;
                EXPECT_NE(p, pal::Black);
            }
        EXPECT_GT(key, 290 * half.h / 2) << "mostly see-through";
        EXPECT_GT(blue, 500) << "big blue letters";
        EXPECT_EQ(outside, 0) << "letters cut off by the slide";
    }
}
