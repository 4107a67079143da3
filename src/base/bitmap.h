// 32-bit bitmaps (0x00RRGGBB, the layout of QImage::Format_RGB32) and the
// clipped block copies every picture of the game is made with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Colour = uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
    return (static_cast<Colour>(r & 255) << 16) | (static_cast<Colour>(g & 255) << 8) |
           static_cast<Colour>(b & 255);
}

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kMagenta = Rgb(255, 0, 255);
constexpr Colour kKeyYellow = Rgb(255, 255, 0);
constexpr Colour kOutlineGrey = Rgb(73, 73, 73);

struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<Colour> Pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Colour fill = kBlack)
        : Width(w), Height(h), Pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    Colour At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    Colour& At(int x, int y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
    // Out-of-range writes are dropped, so painters never need to clip by hand.
    void Set(int x, int y, Colour c) {
        if (Contains(x, y)) At(x, y) = c;
    }
};

// Copies the w x h block of src at (sx, sy) to dst at (dx, dy). Pixels that
// fall outside either bitmap are skipped; nothing outside is read or written.
void CopyBlock(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy);

// As CopyBlock, but pure black source pixels leave the destination unchanged:
// the result of the AND-with-mask, OR-with-sheet pair of raster operations.
void CopyBlockMasked(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy);

// count w x h blocks of src, the i-th at (srcX[i], sy), copied as by
// CopyBlockMasked side by side to dst from (dx, dy): a line of glyphs. Where
// every block lies inside both bitmaps the clipping is done once for all.
void CopyBlocksMaskedInRow(const Bitmap& src, const int* srcX, int count, int sy, int w, int h, Bitmap& dst, int dx,
                           int dy);
