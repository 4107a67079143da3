// The tile playfield of The Wall and Wipe Out.
#include "subgames/wall_grid.h"

#include "state/sprite_sheet_view.h"

#include "base/sheet_layout.h"

namespace {

bool InGrid(int col, int row) {
    return col >= 0 && col < kWallColumns && row >= 0 && row < kWallRows;
}

size_t CellIndex(int col, int row) { return static_cast<size_t>(kWallRows * col + row); }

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
    // The tiles live in the prepared sheet, so the copy keeps its colours;
    // the playfield is the game's own, standing in for its part of the sheet.
    const int size = spritesheet::kWallTileSize;
    CopyFromSpriteSheet(g, spritesheet::kWallTiles.X + size * tileCol, spritesheet::kWallTiles.Y + size * tileRow,
                        size, size, g.WallPicture, size * col, size * row, false);
}

uint8_t WallCellAt(const Game& g, int col, int row) {
    return InGrid(col, row) ? g.WallGrid[CellIndex(col, row)] : 0;
}
