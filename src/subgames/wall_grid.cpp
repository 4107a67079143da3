// The tile playfield of The Wall and Wipe Out.
#include "subgames/wall_grid.h"

namespace {

bool InGrid(int col, int row) {
    return col >= 0 && col < kWallColumns && row >= 0 && row < kWallRows;
}

size_t CellIndex(int col, int row) { return static_cast<size_t>(kWallRows * col + row); }

}  // namespace

void SetWallCell(Game& g, int col, int row, int tileCol, int tileRow, uint8_t state) {
    if (!InGrid(col, row)) return;
    g.WallGrid[CellIndex(col, row)] = state;
    // The tiles live in the same prepared sheet, so the copy keeps its colours.
    CopyBlock(g.SpriteSheet, kWallTilesX + 10 * tileCol, kWallTilesY + 10 * tileRow, 10, 10,
              g.SpriteSheet, kWallPictureX + 10 * col, kWallPictureY + 10 * row);
}

uint8_t WallCellAt(const Game& g, int col, int row) {
    return InGrid(col, row) ? g.WallGrid[CellIndex(col, row)] : 0;
}
