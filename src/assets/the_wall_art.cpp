// The Wall's artwork: the tiles of rows 0 and 1 (brick, cactus, empty, the
// arrow head in four turns) and the empty playfield, which the game fills
// tile by tile as it plays (Wipe Out lays its bricks in it too).

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/subgame_art.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kPicW = screen::kPlayWindow.W;
constexpr int kPicH = screen::kPlayWindow.H;

// Tile (tc, tr) of the playfield.
int TileX(int tc) { return spritesheet::kWallTiles.X + spritesheet::kWallTileSize * tc; }
int TileY(int tr) { return spritesheet::kWallTiles.Y + spritesheet::kWallTileSize * tr; }

// The up arrow; the other three are its turns.
const char* const kArrowUp[10] = {
    "....oo....", "...oyyo...", "..oyyyyo..", ".oyyyyyyo.", "ooooyyoooo",
    "...oyyo...", "...oyyo...", "...oyyo...", "...oyyo...", "...oooo...",
};

void PaintArrow(Bitmap& s, int x, int y, int turns) {
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // Turn the tile clockwise `turns` times.
            int sr = r, sc = c;
            for (int t = 0; t < turns; ++t) {
                const int nr = 9 - sc;
                sc = sr;
                sr = nr;
            }
            const char ch = kArrowUp[sr][sc];
            s.Set(x + c, y + r, ch == 'y' ? pal::Orange : ch == 'o' ? pal::Brown : pal::Black);
        }
    }
}

}  // namespace

void PaintTheWallArt(Bitmap& s) {
    // (0, 0): an orange brick with grey mortar, laid in stretcher bond.
    {
        const int x = TileX(0), y = TileY(0);
        FillRect(s, x, y, 10, 10, pal::Orange);
        FillRect(s, x, y + 4, 10, 1, pal::DimGrey);
        FillRect(s, x, y + 9, 10, 1, pal::DimGrey);
        FillRect(s, x + 6, y, 1, 4, pal::DimGrey);
        FillRect(s, x + 1, y + 5, 1, 4, pal::DimGrey);
        FillRect(s, x, y, 6, 1, pal::Tan);
        FillRect(s, x + 7, y, 3, 1, pal::Tan);
        FillRect(s, x + 2, y + 5, 8, 1, pal::Tan);
        FillRect(s, x, y + 3, 6, 1, pal::Brown);
        FillRect(s, x + 2, y + 8, 8, 1, pal::Brown);
    }
    // (1, 0): a green cactus on black.
    {
        const int x = TileX(1), y = TileY(0);
        FillRect(s, x, y, 10, 10, pal::Black);
        DrawPixelMap(s, x, y,
                     {"....gg....", "...glLg...", ".g.glLg...", "gLggldg.g.", "gldgldggLg",
                      ".ggglddgdg", "...glddgg.", "...glddg..", "...gldgg..", "..ooooooo."},
                     {{'g', pal::Teal}, {'l', pal::LightGreen}, {'L', pal::White},
                      {'d', pal::Green}, {'o', pal::Ochre}});
    }
    // (2, 0): plain black, an empty cell.
    FillRect(s, TileX(2), TileY(0), 10, 10, pal::Black);
    // (0..3, 1): the head's arrow pointing up, right, down and left.
    for (int t = 0; t < 4; ++t) PaintArrow(s, TileX(t), TileY(1), t);
    // The playfield starts empty.
    FillRect(s, spritesheet::kWallPlayfield.X, spritesheet::kWallPlayfield.Y, kPicW, kPicH, pal::Black);
}
