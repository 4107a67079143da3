// The tile playfield shared by The Wall and Wipe Out: a 20 x 15 grid of cell
// states (WallGrid) and its picture of 10 x 10 tiles inside the sprite sheet,
// which the television window shows.
#pragma once

#include <cstdint>

#include "base/sheet_layout.h"
#include "state/game.h"

// The playfield picture's top-left corner in the sprite sheet; cell (c, r)
// is the 10 x 10 square at (kWallPictureX + 10c, kWallPictureY + 10r).
constexpr int kWallPictureX = spritesheet::kWallPlayfield.X;
constexpr int kWallPictureY = spritesheet::kWallPlayfield.Y;
// Tile (tc, tr) is the 10 x 10 square at (kWallTilesX + 10tc, kWallTilesY + 10tr).
constexpr int kWallTilesX = spritesheet::kWallTiles.X;
constexpr int kWallTilesY = spritesheet::kWallTiles.Y;

// Sets the state of grid cell (col, row) and copies tile (tileCol, tileRow)
// onto the cell's square of the playfield picture. Cells outside the grid
// are left alone.
void SetWallCell(Game& g, int col, int row, int tileCol, int tileRow, uint8_t state);

// The state of grid cell (col, row); anything outside the grid reads as free.
uint8_t WallCellAt(const Game& g, int col, int row);

// Makes the playfield picture again from the tiles the game record names
// (WallTiles), redrawing only the squares where those differ from `shown`,
// the tiles the picture holds now (a save state loaded over it).
void RedrawWallPicture(Game& g, const decltype(Game::WallTiles)& shown);
