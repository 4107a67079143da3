// The artwork of The Turk, Star Dust, The Reflex, Wild Waffers and Res Q on
// the sprite sheet: every cell these games use is painted, inside the part
// of the cell its collision rules assume; and the Res Q cave, read exactly
// as the game reads it, has open water where the game needs it and rock
// where it must stop the diver.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

struct CellArt {
    int col, row;
    int x0, y0, x1, y1;  // the art's box inside the cell, inclusive
    bool outlined;
};

const CellArt kCells[] = {
    // The Turk: figures in their 28 x 28 boxes; the shelf in its top 18
    // rows; the bin stops at the play window's right edge (x 183 + 29).
    {0, 5, 0, 0, 27, 27, true},  {1, 5, 0, 0, 27, 27, true},  {2, 5, 0, 0, 27, 27, true},
    {3, 5, 0, 0, 38, 17, false}, {4, 5, 0, 0, 38, 17, false}, {5, 5, 0, 0, 38, 17, false},
    {6, 5, 0, 0, 29, 27, true},
    // Star Dust: the ship in rows 9..27, bolts in the top rows.
    {0, 6, 0, 9, 27, 27, true},  {1, 6, 0, 9, 27, 27, true},  {2, 6, 0, 0, 27, 10, true},
    {3, 6, 0, 0, 27, 27, true},  {4, 6, 0, 0, 27, 27, true},  {5, 6, 0, 0, 27, 27, true},
    {6, 6, 0, 0, 27, 27, true},
    // The Reflex: the paddle in the top 6 rows, dumbbells in 13 x 13.
    {0, 7, 0, 0, 27, 5, true},   {1, 7, 0, 0, 12, 12, true},  {2, 7, 0, 0, 12, 12, true},
    {3, 7, 0, 0, 12, 12, true},  {4, 7, 0, 0, 12, 12, true},
    // Star Dust's blue burst in the row's spare cells.
    {5, 7, 0, 0, 27, 27, true},  {6, 7, 0, 0, 27, 27, true},
    // Wild Waffers: the laser at x 11..13, y 0..16.
    {0, 8, 0, 0, 27, 27, true},  {1, 8, 0, 0, 27, 27, true},  {2, 8, 11, 0, 13, 16, false},
    {3, 8, 0, 0, 27, 27, true},  {4, 8, 0, 0, 27, 27, true},  {5, 8, 0, 0, 27, 27, true},
    {6, 8, 0, 0, 27, 27, true},  {7, 8, 0, 0, 27, 27, true},
    // Res Q: the diver inside its rock-test square (x 2..24, y 0..22), so
    // what the player sees touching rock is what the game tests.
    {0, 9, 2, 0, 24, 22, true},  {1, 9, 2, 0, 24, 22, true},  {2, 9, 2, 0, 24, 22, true},
    {3, 9, 2, 0, 24, 22, true},
    // The waving people end at row 26: the museum shows them at Y 124 on a
    // panel whose last row is y 151.
    {4, 9, 0, 0, 29, 26, true},  {5, 9, 0, 0, 29, 26, true},
};

const Bitmap& Painted() { return GetPaintedSheets().Sprites; }

Colour CellPixel(int col, int row, int x, int y) { return Painted().At(40 * col + x, 40 * row + y); }

bool SameCell(int colA, int colB, int row) {
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x)
            if (CellPixel(colA, row, x, y) != CellPixel(colB, row, x, y)) return false;
    return true;
}

// Mean x of the pixels of one colour in a cell.
double MeanX(int col, int row, Colour c) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x)
            if (CellPixel(col, row, x, y) == c) {
                sum += x;
                ++n;
            }
    return n ? sum / n : -1;
}

}  // namespace

TEST(SubgameCellsArt, CellsArePaintedInsideTheirBoxes) {
    for (const CellArt& c : kCells) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.col << ", " << c.row << ")");
        int art = 0, outline = 0, outside = 0, black = 0;
        for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < 39; ++x) {
                const Colour p = CellPixel(c.col, c.row, x, y);
                black += p == pal::Black;
                if (p == pal::Key) continue;
                const bool inBox = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                outside += !inBox;
                art += inBox;
                outline += p == pal::Outline;
            }
        }
        EXPECT_GT(art, 20) << "painted";
        EXPECT_EQ(outside, 0) << "nothing drawn outside the art's box";
        EXPECT_EQ(black, 0) << "pure black would be a hole in the figure";
        if (c.outlined) {
            EXPECT_GT(outline, 10) << "dark grey outline";
        }
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(CellPixel(c.col, c.row, 39, i), pal::Magenta);
            EXPECT_EQ(CellPixel(c.col, c.row, i, 39), pal::Magenta);
        }
    }
}

// Animation frames must differ, and the diver must face the way it flies:
// its visor ahead of its grey pack.
TEST(SubgameCellsArt, FramesDifferAndTheDiverFacesBothWays) {
    const struct {
        int colA, colB, row;
    } pairs[] = {{0, 1, 6}, {3, 4, 6}, {5, 6, 6}, {5, 6, 7}, {1, 2, 7}, {1, 3, 7}, {2, 4, 7}, {0, 1, 8},
                 {3, 4, 8}, {4, 5, 8}, {5, 6, 8}, {6, 7, 8}, {0, 1, 9}, {2, 3, 9}, {4, 5, 9}};
    for (const auto& p : pairs) {
        EXPECT_FALSE(SameCell(p.colA, p.colB, p.row)) << p.colA << "/" << p.colB << "," << p.row;
    }
    for (int col = 0; col <= 3; ++col) {
        const double visor = MeanX(col, 9, pal::Cyan);
        const double pack = MeanX(col, 9, pal::SteelGrey);
        ASSERT_GE(visor, 0);
        ASSERT_GE(pack, 0);
        if (col < 2) {
            EXPECT_LT(visor, pack) << "facing left: cell " << col;
        } else {
            EXPECT_GT(visor, pack) << "facing right: cell " << col;
        }
    }
}

namespace {

constexpr int32_t kStartX = 163;
constexpr int32_t kStartY = 125;

// The diver's rock test, exactly as the game makes it.
bool Free(const Game& g, int32_t x, int32_t y) { return EdgesAllColour(g, x + 260, y + 93, 22, 0); }

// Every place the diver can get to from its start: steps of 2 in any of the
// eight directions, and the 1-pixel sinking.
std::set<std::pair<int32_t, int32_t>> Reachable(const Game& g) {
    std::set<std::pair<int32_t, int32_t>> seen;
    std::queue<std::pair<int32_t, int32_t>> todo;
    seen.insert({kStartX, kStartY});
    todo.push({kStartX, kStartY});
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        std::vector<std::pair<int32_t, int32_t>> next = {{x, y + 1}};
        for (int dx = -2; dx <= 2; dx += 2)
            for (int dy = -2; dy <= 2; dy += 2)
                if (dx != 0 || dy != 0) next.push_back({x + dx, y + dy});
        for (const auto& n : next) {
            if (n.first < -100 || n.first > 400 || n.second < -100 || n.second > 400) continue;
            if (seen.count(n) || !Free(g, n.first, n.second)) continue;
            seen.insert(n);
            todo.push(n);
        }
    }
    return seen;
}

}  // namespace

TEST(ResQCave, StartIsFreeAndTheWaterStaysInItsBounds) {
    auto g = EnterSubgame(kSceneResQ);
    EXPECT_TRUE(Free(*g, kStartX, kStartY));
    const auto reach = Reachable(*g);
    int32_t minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (const auto& [x, y] : reach) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 21);
    EXPECT_EQ(maxX, 187);
    EXPECT_EQ(minY, 35);
    EXPECT_EQ(maxY, 130);
    // Not only the reachable places: no free place at all around the cave
    // lies outside those bounds.
    for (int32_t y = -20; y <= 180; ++y) {
        for (int32_t x = -40; x <= 200; ++x) {
            if (!Free(*g, x, y)) continue;
            ASSERT_TRUE(x >= 21 && x <= 187 && y >= 35 && y <= 130) << x << "," << y;
        }
    }
}

TEST(ResQCave, EveryPersonCanBeReachedAndTwoStandInRock) {
    auto g = EnterSubgame(kSceneResQ);
    const auto reach = Reachable(*g);
    const struct {
        int32_t x, y;
        bool inRock;
    } people[] = {{73, 50, false}, {38, 145, true}, {178, 43, true}, {138, 43, false}};
    const Bitmap& sheet = *g->SpriteSheet;
    for (const auto& p : people) {
        SCOPED_TRACE(testing::Message() << "person at " << p.x << "," << p.y);
        const bool reachable = std::any_of(reach.begin(), reach.end(), [&](const auto& d) {
            return BoxesOverlap({p.x, p.y, 30, 30}, {d.first, d.second, 30, 30}, {2, 2});
        });
        EXPECT_TRUE(reachable);
        EXPECT_EQ(Free(*g, p.x, p.y), !p.inRock);
        // The person's figure over the picture: how much of it covers rock.
        int overRock = 0, overWater = 0;
        for (int y = 0; y < 39; ++y) {
            for (int x = 0; x < 39; ++x) {
                if (CellPixel(4, 9, x, y) == pal::Key) continue;
                const Colour under = sheet.At(p.x + x + 258, p.y + y + 93);
                (under == pal::Black ? overWater : overRock) += 1;
            }
        }
        if (p.inRock) {
            EXPECT_GT(overRock, 20) << "partly in rock";
            EXPECT_GT(overWater, 20) << "but only partly";
        } else {
            EXPECT_EQ(overRock, 0) << "standing in open water";
        }
    }
}

// The picture is black water and rock of oranges and browns, nothing else.
TEST(ResQCave, PictureIsWaterAndOrangeBrownRock) {
    // Rock, and the dark hollows of the two niches, which are rock too.
    const std::set<Colour> rock = {pal::Orange, pal::Tan,       pal::Brown,     pal::DarkBrown,
                                   pal::Skin,   pal::NearBlack, pal::DeepPurple};
    int water = 0;
    for (int y = 128; y <= 267; ++y) {
        for (int x = 281; x <= 470; ++x) {
            const Colour c = Painted().At(x, y);
            if (c == pal::Black) {
                ++water;
            } else {
                ASSERT_TRUE(rock.count(c)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(water, 190 * 140 / 4);
    EXPECT_LT(water, 190 * 140 * 3 / 4);
}
