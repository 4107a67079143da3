// Wipe Out: a wall of bricks on the left, a paddle on the right and a ball
// that breaks bricks only after the paddle has charged it.
#include "state/helpers.h"
#include "subgames/subgame_frame.h"
#include "subgames/subgames.h"
#include "subgames/wall_grid.h"

namespace {

constexpr int kPaddle = 11;
constexpr int kBall = 12;

// Ball state in SceneFlags.
constexpr size_t kDirX = 0;
constexpr size_t kDirY = 1;
constexpr size_t kBallX = 2;
constexpr size_t kBallY = 3;
constexpr size_t kLastX = 4;  // X before this frame's move, window-relative
constexpr size_t kLastY = 5;  // Y before this frame's move, window-relative
constexpr size_t kCharge = 6;

// Ball positions are on the screen; the grid counts from the play window's corner.
constexpr int kWindowX = screen::kPlayWindow.X;
constexpr int kWindowY = screen::kPlayWindow.Y;

// The grid cell under a window-relative point; outside the grid is free.
bool Blocked(const Game& g, int x, int y) { return WallCellAt(g, x / 10, y / 10) != 0; }

}  // namespace

void WipeOutSetUp(Game& g) {
    for (int col = 0; col < kWallColumns; ++col) {
        for (int row = 0; row < kWallRows; ++row) {
            // Two columns each of red, yellow, green and blue blocks.
            if (col < 8) SetWallCell(g, col, row, col / 2, 2, 1);
            else SetWallCell(g, col, row, 2, 0, 0);
        }
    }
    g.SceneFlags[kDirX] = 1;
    g.SceneFlags[kDirY] = 1;
    g.SceneFlags[kBallX] = 150;
    g.SceneFlags[kBallY] = 150;
    g.SceneFlags[kCharge] = 0;
    PlaceSprite(g, kPaddle, {193, 135, cells::wipe_out::kPaddle});
}

void WipeOutPlay(Game& g) {
    Sprite& paddle = g.Sprites[kPaddle];
    auto& f = g.SceneFlags;

    paddle.Y += g.VelY;

    const int x0 = f[kBallX];
    const int y0 = f[kBallY];
    f[kLastX] = x0 - kWindowX;
    f[kLastY] = y0 - kWindowY;
    const int x1 = x0 + 3 * f[kDirX];
    const int y1 = y0 + 3 * f[kDirY];
    f[kBallX] = x1;
    f[kBallY] = y1;

    if (Blocked(g, x1 - kWindowX, y1 - kWindowY)) {
        RaiseEvent(g, f[kCharge] != 0 ? GameEvent::WipeOutBrick : GameEvent::WipeOutBounce);
        if (Blocked(g, f[kLastX], y1 - kWindowY)) f[kDirY] = -f[kDirY];
        if (Blocked(g, x1 - kWindowX, f[kLastY])) f[kDirX] = -f[kDirX];
        if (f[kCharge] != 0) {
            SetWallCell(g, (x1 - kWindowX) / 10, (y1 - kWindowY) / 10, 2, 0, 0);
            SetScore(g, g.Score + 10);
        }
        // The ball is not moved back: it may sit inside the brick's cell.
    }

    PlaceSprite(g, kBall, {x1, y1, cells::wipe_out::kBall.Right(f[kCharge])});

    // The window's edges send the ball back inside, whatever a brick did to
    // its direction in this frame; behind the paddle it loses its charge.
    if (x1 > 211) {
        if (f[kDirX] == 1 && f[kCharge] != 0) RaiseEvent(g, GameEvent::WipeOutUncharged);
        if (f[kDirX] == 1) f[kCharge] = 0;
        f[kDirX] = -1;
    } else if (x1 < 25) {
        f[kDirX] = 1;
    }
    if (y1 > 173) f[kDirY] = -1;
    else if (y1 < 37) f[kDirY] = 1;

    if (BoxesOverlap({paddle.X, paddle.Y, 5, 22}, {x1, y1, 4, 4}) && f[kDirX] == 1) {
        f[kDirX] = -1;
        f[kCharge] = 1;
        RaiseEvent(g, GameEvent::WipeOutPaddle);
    }

    ClampToPlayWindow(paddle.X, paddle.Y, 28, 24);
}

void WipeOutInput(Game& g) {
    if (g.KeyUp) g.VelY = -4;
    else if (g.KeyDown) g.VelY = 4;
    else g.VelY = 0;
}
