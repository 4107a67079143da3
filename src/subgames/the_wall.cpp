// The Wall: an arrow head runs through a grid of cells, a step every five
// frames, and leaves a brick behind; running into a brick, a cactus or off
// the grid ends the game.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

// The head's cell lives in SceneFlags[0] (column) and SceneFlags[1] (row).
constexpr size_t kHeadCol = 0;
constexpr size_t kHeadRow = 1;

}  // namespace

void TheWallSetUp(Game& g) {
    for (int col = 0; col < kWallColumns; ++col)
        for (int row = 0; row < kWallRows; ++row) SetWallCell(g, col, row, 2, 0, 0);
    for (int i = 0; i < 11; ++i) {
        const int row = Random(g, 14);
        const int col = Random(g, 19);
        SetWallCell(g, col, row, 1, 0, 1);
    }
    g.SceneFlags[kHeadCol] = 9;
    g.SceneFlags[kHeadRow] = 7;
    // A clear run upwards, and a brick below so that going down at once fails.
    SetWallCell(g, 9, 5, 2, 0, 0);
    SetWallCell(g, 9, 6, 2, 0, 0);
    SetWallCell(g, 9, 8, 0, 0, 1);
    SetWallCell(g, 9, 7, 0, 1, 0);
}

void TheWallPlay(Game& g) {
    if (g.SceneTick % 5 != 0 || g.VelX + g.VelY == 0) return;
    int col = g.SceneFlags[kHeadCol];
    int row = g.SceneFlags[kHeadRow];
    SetWallCell(g, col, row, 0, 0, 1);

    int arrow = 0;  // the arrow tile: up, right, down, left
    if (g.VelY == -1) arrow = 0;
    else if (g.VelY == 1) arrow = 2;
    else if (g.VelX == 1) arrow = 1;
    else if (g.VelX == -1) arrow = 3;

    col += g.VelX;
    row += g.VelY;
    g.SceneFlags[kHeadCol] = col;
    g.SceneFlags[kHeadRow] = row;
    const bool outside = col < 0 || col >= kWallColumns || row < 0 || row >= kWallRows;
    if (outside || WallCellAt(g, col, row) != 0) {
        RaiseEvent(g, GameEvent::WallCrash);
        EndSubgameEarly(g);
        return;
    }
    RaiseEvent(g, GameEvent::WallStep);
    SetScore(g, g.Score + 10);
    SetWallCell(g, col, row, arrow, 1, 0);
}

void TheWallInput(Game& g) {
    if (g.KeyUp) { g.VelY = -1; g.VelX = 0; }
    if (g.KeyDown) { g.VelY = 1; g.VelX = 0; }
    if (g.KeyLeft) { g.VelX = -1; g.VelY = 0; }
    if (g.KeyRight) { g.VelX = 1; g.VelY = 0; }
}
