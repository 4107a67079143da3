// The tile playfield of The Wall and Wipe Out.
#include "subgames/wall_grid.h"

#include "state/sprite_sheet_view.h"

#include "base/sheet_layout.h"

namespace {

bool InGrid(int col, int row) {
    return col >= 0 && col < kWallColumns && row >= 0 && row < kWallRows;
}

size_t CellIndex(int col, int row) { return static_cast<size_t>(kWallRows * col + row); }

static_assert(spritesheet::kWallTiles.W == kWallTileColumns * spritesheet::kWallTileSize &&
              spritesheet::kWallTiles.H == kWallTileRows * spritesheet::kWallTileSize);

// Draws a square of the picture: the tile named (1 + column + 4 * row), or
// for 0 the sheet's own square.
void DrawSquare(Game& g, int col, int row, uint8_t tile) {
    const int size = spritesheet::kWallTileSize;
    if (tile == 0) {
        CopyBlock(*g.SpriteSheet, spritesheet::kWallPlayfield.X + size * col, spritesheet::kWallPlayfield.Y + size * row,
                  size, size, g.WallPicture, size * col, size * row);
        return;
    }
    const int tileCol = (tile - 1) % kWallTileColumns, tileRow = (tile - 1) / kWallTileColumns;
    // The tiles live in the prepared sheet, so the copy keeps its colours;
    // the playfield is the game's own, standing in for its part of the sheet.
    CopyFromSpriteSheet(g, spritesheet::kWallTiles.X + size * tileCol, spritesheet::kWallTiles.Y + size * tileRow,
                        size, size, g.WallPicture, size * col, size * row, false);
}

// The grid is one column and one row larger than the picture the television
// shows; the squares of that last column and row lie outside the picture,
// on other artwork of the sheet (the title logo), so they keep their state
// but are never painted.
bool SquareShown(int col, int row) {
    const int size = spritesheet::kWallTileSize;
    return size * (col + 1) <= spritesheet::kWallPlayfield.W &&
           size * (row + 1) <= spritesheet::kWallPlayfield.H;
}

}  // namespace

void SetWallCell(Game& g, int col, int row, int tileCol, int tileRow, uint8_t state) {
    if (!InGrid(col, row)) return;
    g.WallGrid[CellIndex(col, row)] = state;
    if (!SquareShown(col, row)) return;
    // A tile off the tile sheet copies whatever lies there; only the tiles
    // the subgames name are ever asked for.
    if (tileCol < 0 || tileCol >= kWallTileColumns || tileRow < 0 || tileRow >= kWallTileRows) return;
    const uint8_t tile = static_cast<uint8_t>(1 + tileCol + kWallTileColumns * tileRow);
    g.WallTiles[CellIndex(col, row)] = tile;
    DrawSquare(g, col, row, tile);
}

void RedrawWallPicture(Game& g, const decltype(Game::WallTiles)& shown) {
    if (g.WallPicture.Width != spritesheet::kWallPlayfield.W || g.WallPicture.Height != spritesheet::kWallPlayfield.H)
        return;
    for (int col = 0; col < kWallColumns; ++col)
        for (int row = 0; row < kWallRows; ++row) {
            const size_t i = CellIndex(col, row);
            if (SquareShown(col, row) && g.WallTiles[i] != shown[i]) DrawSquare(g, col, row, g.WallTiles[i]);
        }
}

uint8_t WallCellAt(const Game& g, int col, int row) {
    return InGrid(col, row) ? g.WallGrid[CellIndex(col, row)] : 0;
}
