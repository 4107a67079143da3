// Clipped block copies.
#include "render/bitmap.h"

#include <algorithm>
#include <cstring>

namespace {

// Narrows a copy so that both the source and the destination rectangles lie
// inside their bitmaps. Returns false when nothing is left to copy.
bool ClipCopy(const Bitmap& src, int& sx, int& sy, int& w, int& h, const Bitmap& dst, int& dx,
              int& dy) {
    if (w <= 0 || h <= 0) return false;
    // Work in 64 bits: callers may pass anything a cheat or a wild sprite holds.
    long long lsx = sx, lsy = sy, ldx = dx, ldy = dy, lw = w, lh = h;
    auto trimLeft = [&](long long& a, long long& b, long long& size) {
        if (a < 0) {
            b -= a;
            size += a;
            a = 0;
        }
    };
    trimLeft(lsx, ldx, lw);
    trimLeft(lsy, ldy, lh);
    trimLeft(ldx, lsx, lw);
    trimLeft(ldy, lsy, lh);
    lw = std::min({lw, src.Width - lsx, dst.Width - ldx});
    lh = std::min({lh, src.Height - lsy, dst.Height - ldy});
    if (lw <= 0 || lh <= 0) return false;
    sx = static_cast<int>(lsx);
    sy = static_cast<int>(lsy);
    dx = static_cast<int>(ldx);
    dy = static_cast<int>(ldy);
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

}  // namespace

void CopyBlock(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy) {
    if (!ClipCopy(src, sx, sy, w, h, dst, dx, dy)) return;
    for (int row = 0; row < h; ++row) {
        const Colour* from = &src.Pixels[static_cast<size_t>(sy + row) * src.Width + sx];
        Colour* to = &dst.Pixels[static_cast<size_t>(dy + row) * dst.Width + dx];
        std::memmove(to, from, static_cast<size_t>(w) * sizeof(Colour));
    }
}

void CopyBlockMasked(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx,
                     int dy) {
    if (!ClipCopy(src, sx, sy, w, h, dst, dx, dy)) return;
    for (int row = 0; row < h; ++row) {
        const Colour* from = &src.Pixels[static_cast<size_t>(sy + row) * src.Width + sx];
        Colour* to = &dst.Pixels[static_cast<size_t>(dy + row) * dst.Width + dx];
        for (int i = 0; i < w; ++i) {
            const Colour c = from[i];
            if (c != kBlack) to[i] = c;
        }
    }
}
