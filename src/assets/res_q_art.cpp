// Res Q's artwork: the diver facing left and right and the waving people
// (row 9), and the cave picture.
//
// The cave picture of Res Q, 190 x 140 at (281, 128) of the sprite sheet:
// black water passages through orange and brown rock. The game finds the
// rock by reading this picture (black is free, everything else is rock), so
// its shape is part of the rules:
//  - the passages never come lower than picture row 117 and never reach its
//    last column, so the diver's free positions stay within X 21..187 and
//    Y 35..130 of the play window;
//  - the passages open through the top edge (the way the diver is hauled
//    out) and through the left edge near the bottom;
//  - the diver's start (163, 125) lies in open water, every person can be
//    reached, and the people at (38, 145) and (178, 43) stand half in rock.

#include <algorithm>
#include <string>
#include <array>
#include <cstdint>
#include <vector>

#include "assets/canvas.h"
#include "assets/cave_rock.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

using spritesheet::CellX;
using spritesheet::CellY;
using namespace cells::res_q;

const std::vector<std::string> kDiverLeft = {
    "................w......",
    "..............w...w....",
    "................w......",
    "......bbbbb..GGgGG.....",
    ".....bBBBBBb..ggg......",
    "....bccCBBBBbgGGGg.....",
    "....bcCCBBBBbgGGGg.....",
    "....bccccBBBbgGGGg.....",
    ".....bbbbBBbbgGGGg.....",
    "......bbbbbb.gGGGg.....",
    ".....bBBBBBBBgGGGg.....",
    "..SS.bBBBBBBBgGGGg.....",
    ".SSSBBBBBBBBbgGGGg.....",
    "..SSbbbbBBBBbgdddg.....",
    ".....bBBBBBBb.ddd......",
    ".....bBBBBBBb..o.......",
    "......bbbbbb..oyo......",
    "......iii.iii..o.......",
    ".....iii...iii.........",
    ".....ii.....ii.........",
    "....iii.....iii........",
    "...nnnn.....nnnn.......",
    ".......................",
};

void PaintDiver(Bitmap& s, int col) {
    const int x = CellX(col), y = CellY(spritesheet::kResQRow);
    PrepareCell(s, col, spritesheet::kResQRow);
    const PixelPalette palette = {
        {'b', pal::Blue},     {'B', pal::SkyBlue},  {'c', pal::Cyan},   {'C', pal::Ice},
        {'g', pal::DimGrey},  {'G', pal::SteelGrey}, {'d', pal::DarkGrey}, {'n', pal::NearBlack},
        {'S', pal::White},    {'i', pal::Blue},   {'w', pal::Ice},    {'o', pal::Orange},
        {'y', pal::Yellow},
    };
    std::vector<std::string> rows = kDiverLeft;
    if (col % 2 == 1) {
        // Second frame: the bubbles have risen and drifted.
        rows[0] = "..............w...w....";
        rows[1] = "................w......";
        rows[2] = "...............w.......";
        rows[15] = ".....bBBBBBBb..y.......";
        rows[16] = "......bbbbbb..oyo......";
        rows[17] = "......iii.iii.o.o......";
    }
    if (col >= kDiverRight.Col) rows = MirrorRows(rows);
    DrawPixelMap(s, x + 2, y, rows, palette);
    OutlineFigure(s, x + 2, y, 23, 23);
}

// A waving person: red suit, cyan visor, one arm up (the left one in the
// first frame, the right one in the second).
void PaintPerson(Bitmap& s, int col) {
    const int x = CellX(col), y = CellY(spritesheet::kResQRow);
    PrepareCell(s, col, spritesheet::kResQRow);
    const bool leftUp = col == kPerson.Col;
    FillCircle(s, x + 13, y + 7, 5, pal::Red);
    FillRect(s, x + 10, y + 5, 7, 3, pal::Cyan);
    FillRect(s, x + 11, y + 5, 2, 1, pal::Ice);
    FillRect(s, x + 9, y + 12, 9, 9, pal::Red);
    FillRect(s, x + 9, y + 12, 2, 9, pal::Pink);
    FillRect(s, x + 9, y + 17, 9, 1, pal::DarkBrown);
    // Short legs: with the outline the figure ends at the cell's row 26, so
    // the museum, which stands two of them at Y 124 on a dark panel ending
    // at y 151, keeps their shoes on the panel.
    FillRect(s, x + 9, y + 21, 3, 3, pal::Red);
    FillRect(s, x + 15, y + 21, 3, 3, pal::Red);
    FillRect(s, x + 8, y + 24, 4, 2, pal::NearBlack);
    FillRect(s, x + 15, y + 24, 4, 2, pal::NearBlack);
    // Arms: one waving up, one hanging down.
    const int upSide = leftUp ? -1 : 1;
    const int upShoulder = leftUp ? 8 : 18, downShoulder = leftUp ? 18 : 8;
    DrawLine(s, x + upShoulder, y + 13, x + upShoulder + 4 * upSide, y + 4, pal::Red);
    DrawLine(s, x + upShoulder, y + 14, x + upShoulder + 4 * upSide, y + 5, pal::Red);
    FillCircle(s, x + upShoulder + 4 * upSide, y + 3, 1, pal::Skin);
    DrawLine(s, x + downShoulder, y + 13, x + downShoulder - 2 * upSide, y + 19, pal::Red);
    DrawLine(s, x + downShoulder - upSide, y + 13, x + downShoulder - 3 * upSide, y + 19, pal::Red);
    s.Set(x + downShoulder - 2 * upSide, y + 20, pal::Skin);
    OutlineFigure(s, x, y, 28, 29);
}

constexpr int kLeft = spritesheet::kResQCave.X;
constexpr int kTop = spritesheet::kResQCave.Y;
constexpr int kWidth = spritesheet::kResQCave.W;
constexpr int kHeight = spritesheet::kResQCave.H;
// Lowest picture row and last picture column that may be open water.
constexpr int kLowestOpenRow = 117;
constexpr int kLastOpenColumn = 188;

struct Chamber {  // an ellipse of open water, in picture coordinates
    int cx, cy, rx, ry;
};
struct Passage {  // a tube of open water from one point to another
    int x0, y0, x1, y1, r;
};

constexpr Chamber kChambers[] = {
    {165, 100, 40, 25},  // where the diver starts
    {135, 24, 36, 22},   // under the roof, right
    {62, 28, 30, 22},    // under the roof, left
    {30, 100, 34, 24},   // bottom left
};
constexpr Passage kPassages[] = {
    {120, -12, 120, 18, 16},  // chimney out through the roof
    {153, 30, 153, 95, 19},   // shaft straight up from the start to the roof
    {90, 80, 140, 95, 17},    // middle tunnel
    {70, 40, 85, 80, 18},     // down from the left roof chamber
    {45, 95, 90, 82, 17},     // to the bottom-left chamber
    {-10, 100, 30, 100, 16},  // out through the left edge
};

bool InChamber(const Chamber& c, int x, int y) {
    const long long dx = x - c.cx, dy = y - c.cy;
    return dx * dx * c.ry * c.ry + dy * dy * c.rx * c.rx <=
           static_cast<long long>(c.rx) * c.rx * c.ry * c.ry;
}

bool InPassage(const Passage& p, int x, int y) {
    const double vx = p.x1 - p.x0, vy = p.y1 - p.y0;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((x - p.x0) * vx + (y - p.y0) * vy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x0 + t * vx - x, ey = p.y0 + t * vy - y;
    return ex * ex + ey * ey <= static_cast<double>(p.r) * p.r;
}

bool Open(int x, int y) {
    if (x < 0 || y < 0 || x > kLastOpenColumn || y > kLowestOpenRow) return false;
    for (const Chamber& c : kChambers)
        if (InChamber(c, x, y)) return true;
    for (const Passage& p : kPassages)
        if (InPassage(p, x, y)) return true;
    return false;
}

// The two people who stand half in rock (at window (38, 145) and (178, 43))
// stand in niches: dark hollows cut into the rock around them. A niche is
// still rock to the game (only pure black is water), so the rules stay.
struct Niche {
    int left, top, width, height;  // picture pixels; the top is a round arch
};
constexpr Niche kNiches[] = {{12, 104, 30, 36}, {151, 2, 30, 36}};

// 0 outside every niche, 1 on a niche's rim, 2 inside it.
int NicheAt(int x, int y) {
    for (const Niche& n : kNiches) {
        const int r = n.width / 2, cx = n.left + r, archY = n.top + r;
        auto inside = [&](int px, int py, int shrink) {
            if (px < n.left + shrink || px >= n.left + n.width - shrink || py >= n.top + n.height) return false;
            if (py >= archY) return true;
            const int dx = px - cx, dy = py - archY, rr = r - shrink;
            return dx * dx + dy * dy <= rr * rr;
        };
        if (inside(x, y, 1)) return 2;
        if (inside(x, y, 0)) return 1;
    }
    return 0;
}

void PaintResQCave(Bitmap& sprites) {
    std::vector<uint8_t> open(static_cast<size_t>(kWidth) * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            open[static_cast<size_t>(y) * kWidth + x] = Open(x, y) ? 1 : 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool water = open[static_cast<size_t>(y) * kWidth + x] != 0;
            Colour c = water ? pal::Black : CaveRockColour(x, y, [&](int px, int py) {
                return px >= 0 && py >= 0 && px < kWidth && py < kHeight &&
                       open[static_cast<size_t>(py) * kWidth + px] != 0;
            });
            if (!water) {
                const int niche = NicheAt(x, y);
                if (niche == 1) c = pal::DarkBrown;
                if (niche == 2) c = ((x + y) % 2 != 0 && y % 3 == 0) ? pal::DeepPurple : pal::NearBlack;
            }
            sprites.Set(kLeft + x, kTop + y, c);
        }
    }
}

}  // namespace

void PaintResQArt(Bitmap& sprites) {
    for (int col = cells::res_q::kDiverLeft.Col; col < kDiverRight.Col + 2; ++col) PaintDiver(sprites, col);
    PaintPerson(sprites, kPerson.Col);
    PaintPerson(sprites, kPerson.Col + 1);
    PaintResQCave(sprites);
}
