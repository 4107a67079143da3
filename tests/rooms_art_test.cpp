// The bar, side-room and museum artwork: painted exactly inside its regions
// of both sheets and nowhere else, and the bed's blanket hiding the
// sleeping hero when the bed is drawn over him.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/sheets.h"
#include "base/sheet_layout.h"
#include "state/game.h"

namespace {

struct Rect {
    int x0, y0, x1, y1;  // both corners included
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The regions of the background sheet these painters own.
const Rect kBackRegions[] = {
    {582, 405, 958, 635},                                                  // the bar
    {992, 0, 1183, 98},     {992, 100, 1159, 214},                         // two computers
    {701, 231, 895, 372},   {1084, 376, 1278, 517},                        // in-game screens
    {898, 231, 1099, 374},  {1100, 231, 1301, 374},                        // title screens
    {960, 451, 1082, 632},                                                 // cassette cover
};

// Their regions of the sprite sheet: the side-room pictures and the cells.
const Rect kPictureRegions[] = {{663, 80, 730, 167}, {732, 80, 799, 167}, {801, 80, 868, 167}};
const int kCells[][2] = {{6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {4, 4}, {5, 4}};

struct Painted {
    Bitmap Back{backsheet::kWidth, backsheet::kHeight, pal::Magenta};
    Bitmap Sprites{spritesheet::kWidth, spritesheet::kHeight, pal::Magenta};
};

std::unique_ptr<Painted> PaintOnlyRooms() {
    auto p = std::make_unique<Painted>();
    PaintRoomFigures(p->Sprites);
    PaintSideRoomPictures(p->Sprites);
    PaintBar(p->Back);
    PaintMuseumPictures(p->Back);
    return p;
}

}  // namespace

TEST(RoomsArt, BackgroundPicturesFillTheirRegionsAndNothingElse) {
    auto p = PaintOnlyRooms();
    int strays = 0, holes = 0;
    for (int y = 0; y < backsheet::kHeight; ++y)
        for (int x = 0; x < backsheet::kWidth; ++x) {
            bool inside = false;
            for (const Rect& r : kBackRegions) inside = inside || r.Contains(x, y);
            const bool magenta = p->Back.At(x, y) == pal::Magenta;
            if (!inside && !magenta && strays++ < 5) ADD_FAILURE() << "painted outside at " << x << "," << y;
            if (inside && magenta && holes++ < 5) ADD_FAILURE() << "unpainted at " << x << "," << y;
        }
    EXPECT_EQ(strays, 0);
    EXPECT_EQ(holes, 0);
}

TEST(RoomsArt, SpriteCellsAndRoomPicturesStayInTheirPlaces) {
    auto p = PaintOnlyRooms();
    auto inCell = [](int x, int y, int& col, int& row) {
        for (const auto& c : kCells)
            if (x >= 40 * c[0] && x < 40 * c[0] + 40 && y >= 40 * c[1] && y < 40 * c[1] + 40) {
                col = c[0];
                row = c[1];
                return true;
            }
        return false;
    };
    int strays = 0;
    for (int y = 0; y < spritesheet::kHeight; ++y)
        for (int x = 0; x < spritesheet::kWidth; ++x) {
            int col = 0, row = 0;
            bool picture = false;
            for (const Rect& r : kPictureRegions) picture = picture || r.Contains(x, y);
            const Colour c = p->Sprites.At(x, y);
            if (inCell(x, y, col, row)) {
                // A cell: key background and figure inside, magenta separator.
                const bool separator = x == 40 * col + 39 || y == 40 * row + 39;
                EXPECT_EQ(c == pal::Magenta, separator) << "cell " << col << "," << row << " at " << x << "," << y;
                EXPECT_NE(c, pal::Black) << "pure black would be a hole in the figure";
            } else if (picture) {
                EXPECT_NE(c, pal::Magenta) << x << "," << y;
                EXPECT_NE(c, pal::Black) << x << "," << y;
            } else if (c != pal::Magenta && strays++ < 5) {
                ADD_FAILURE() << "painted outside at " << x << "," << y;
            }
        }
    EXPECT_EQ(strays, 0);
    // Every cell and picture has a figure in it, not just the key colour.
    for (const auto& cell : kCells) {
        int figure = 0;
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x) figure += p->Sprites.At(40 * cell[0] + x, 40 * cell[1] + y) != pal::Key;
        EXPECT_GT(figure, 20) << "cell " << cell[0] << "," << cell[1];
    }
    for (const Rect& r : kPictureRegions) {
        int figure = 0;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) figure += p->Sprites.At(x, y) != pal::Key;
        // The fixtures stand in scale with the hero, so they fill less than
        // the whole picture; still far more than a stray mark.
        EXPECT_GT(figure, 68 * 88 / 16) << "picture at " << r.x0;
    }
}

TEST(RoomsArt, BlanketCoversTheSleepingHero) {
    // The hero sleeps at screen (48, 138) in cell (11, 0); the bed picture
    // stands at screen (30, 120) and its rows from 41 down (screen y 161 on)
    // are drawn again over him. Wherever he shows below y 161, the blanket
    // must be solid, or he would show through it.
    auto p = PaintOnlyRooms();
    const int heroX = 48, heroY = 138, bedX = 30, bedY = 120, cut = 41;
    int covered = 0;
    for (int cy = 0; cy < 39; ++cy)
        for (int cx = 0; cx < 39; ++cx) {
            if (p->Sprites.At(40 * 11 + cx, cy) == pal::Key) continue;
            const int sx = heroX + cx, sy = heroY + cy;
            if (sy < bedY + cut) continue;
            const int px = 801 + sx - bedX, py = 80 + sy - bedY;
            ASSERT_LT(sx - bedX, 68) << "the sleeper sticks out of the bed at " << sx;
            EXPECT_NE(p->Sprites.At(px, py), pal::Key) << "hero shows through the blanket at " << sx << "," << sy;
            ++covered;
        }
    EXPECT_GT(covered, 20) << "the blanket hides the body under it";
    // His head stays on the pillow above the blanket.
    int head = 0;
    for (int cy = 0; cy < cut - (heroY - bedY); ++cy)
        for (int cx = 0; cx < 39; ++cx) head += p->Sprites.At(40 * 11 + cx, cy) != pal::Key;
    EXPECT_GT(head, 100);
}

TEST(RoomsArt, HeroFaceOnIsBuiltLikeHisCorridorViews) {
    // The side rooms show the hero face on in cell (9, 0); the corridor shows
    // him from behind in (5, 0). Both stand on the cell's floor line with the
    // same build, or he would change size walking through a door.
    const Bitmap& s = GetPaintedSheets().Sprites;
    struct Box {
        int left = 99, right = -1, top = 99, bottom = -1;
    };
    const auto bounds = [&](int col, int row) {
        Box b;
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x)
                if (s.At(40 * col + x, 40 * row + y) != pal::Key) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    };
    const Box front = bounds(9, 0), back = bounds(5, 0);
    EXPECT_EQ(front.right - front.left, back.right - back.left) << "width";
    EXPECT_EQ(front.bottom, back.bottom) << "feet";
    EXPECT_EQ(front.top, back.top) << "cap";
}
