// Reads of the shared sprite sheet with the game's own wall playfield in place.
#include "state/sprite_sheet_view.h"

#include <algorithm>

#include "base/sheet_layout.h"

namespace {

constexpr SheetRect kPlayfield = spritesheet::kWallPlayfield;

void Copy(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy, bool masked) {
    if (masked) CopyBlockMasked(src, sx, sy, w, h, dst, dx, dy);
    else CopyBlock(src, sx, sy, w, h, dst, dx, dy);
}

}  // namespace

Colour SpriteSheetPixel(const Game& g, int x, int y) {
    if (kPlayfield.Contains(x, y) && g.WallPicture.Contains(x - kPlayfield.X, y - kPlayfield.Y))
        return g.WallPicture.At(x - kPlayfield.X, y - kPlayfield.Y);
    return g.SpriteSheet->At(x, y);
}

void CopyFromSpriteSheet(const Game& g, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy,
                         bool masked) {
    const Bitmap& sheet = *g.SpriteSheet;
    // The part of the block on the playfield, in 64 bits: a wild sprite may
    // ask for any block.
    const long long left = std::max<long long>(sx, kPlayfield.X);
    const long long top = std::max<long long>(sy, kPlayfield.Y);
    const long long right = std::min<long long>(1LL * sx + w, kPlayfield.Right());
    const long long bottom = std::min<long long>(1LL * sy + h, kPlayfield.Bottom());
    if (g.WallPicture.Pixels.empty() || left >= right || top >= bottom) {
        Copy(sheet, sx, sy, w, h, dst, dx, dy, masked);
        return;
    }
    // Block and playfield overlap, so every number below is near the sheet.
    const int l = static_cast<int>(left), t = static_cast<int>(top);
    const int r = static_cast<int>(right), b = static_cast<int>(bottom);
    const auto piece = [&](const Bitmap& src, int px, int py, int pw, int ph, int offX, int offY) {
        if (pw > 0 && ph > 0) Copy(src, px - offX, py - offY, pw, ph, dst, dx + px - sx, dy + py - sy, masked);
    };
    // Above, left of, right of and below the playfield part from the sheet;
    // the part itself from the game's playfield.
    piece(sheet, sx, sy, w, t - sy, 0, 0);
    piece(sheet, sx, t, l - sx, b - t, 0, 0);
    piece(sheet, r, t, sx + w - r, b - t, 0, 0);
    piece(sheet, sx, b, w, sy + h - b, 0, 0);
    piece(g.WallPicture, l, t, r - l, b - t, kPlayfield.X, kPlayfield.Y);
}

void ResetWallPicture(Game& g) {
    g.WallPicture = Bitmap(kPlayfield.W, kPlayfield.H);
    CopyBlock(*g.SpriteSheet, kPlayfield.X, kPlayfield.Y, kPlayfield.W, kPlayfield.H, g.WallPicture, 0, 0);
}
