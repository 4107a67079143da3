// Wipe Out's artwork: the upright paddle and the two balls (row 14), and the
// four coloured bricks of the tile row 2.

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kRow = spritesheet::kSpaceRow;
int CellX(int col) { return spritesheet::CellX(col); }
int CellY() { return spritesheet::CellY(kRow); }

// Tile (tc, tr) of the playfield.
int TileX(int tc) { return spritesheet::kWallTiles.X + spritesheet::kWallTileSize * tc; }
int TileY(int tr) { return spritesheet::kWallTiles.Y + spritesheet::kWallTileSize * tr; }

// A block with a light top-left bevel and a dark bottom-right one.
void PaintBlock(Bitmap& s, int x, int y, Colour light, Colour body, Colour dark) {
    FillRect(s, x, y, 10, 10, dark);
    FillRect(s, x, y, 9, 9, light);
    FillRect(s, x + 1, y + 1, 8, 8, dark);
    FillRect(s, x + 1, y + 1, 7, 7, body);
    s.Set(x + 2, y + 2, light);
}

// The upright paddle: a blue bar, 8 x 22, with red and grey end caps.
void PaintPaddle(Bitmap& s, int col) {
    PrepareCell(s, col, kRow);
    const int x = CellX(col), y = CellY();
    DrawRect(s, x, y, 8, 22, pal::Outline);
    FillRect(s, x + 1, y + 1, 6, 20, pal::Blue);
    FillRect(s, x + 1, y + 5, 2, 12, pal::SkyBlue);
    FillRect(s, x + 5, y + 5, 2, 12, pal::Indigo);
    for (int end = 0; end < 2; ++end) {
        const int cy = end == 0 ? y + 1 : y + 17;
        FillRect(s, x + 1, cy, 6, 4, pal::Red);
        FillRect(s, x + 1, cy, 6, 1, pal::Pink);
        FillRect(s, x + 1, end == 0 ? cy + 3 : cy, 6, 1, pal::SteelGrey);
    }
    s.Set(x, y, pal::Key);
    s.Set(x + 7, y, pal::Key);
    s.Set(x, y + 21, pal::Key);
    s.Set(x + 7, y + 21, pal::Key);
}

// The 4 x 4 ball, round and shaded.
void PaintBall(Bitmap& s, int col, Colour light, Colour body, Colour shade) {
    PrepareCell(s, col, kRow);
    DrawPixelMap(s, CellX(col), CellY(), {".lb.", "lbbs", "bbss", ".ss."},
                 {{'l', light}, {'b', body}, {'s', shade}});
}

}  // namespace

void PaintWipeOutArt(Bitmap& s) {
    using namespace cells::wipe_out;
    PaintPaddle(s, kPaddle.Col);
    PaintBall(s, kBall.Col, pal::White, pal::Ice, pal::SteelGrey);
    PaintBall(s, kBall.Col + 1, pal::Pink, pal::Pink, pal::Red);
    // (0..3, 2): red, yellow, green and blue blocks.
    PaintBlock(s, TileX(0), TileY(2), pal::Pink, pal::Red, pal::DeepPurple);
    PaintBlock(s, TileX(1), TileY(2), pal::White, pal::Yellow, pal::Ochre);
    PaintBlock(s, TileX(2), TileY(2), pal::LightGreen, pal::Green, pal::Olive);
    PaintBlock(s, TileX(3), TileY(2), pal::SkyBlue, pal::Blue, pal::Indigo);
}
