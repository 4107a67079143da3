// Clipped block copies.
#include "base/bitmap.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#endif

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

namespace {

// The masked copy of a clipped block, row by row: where the sheet is pure
// black the destination stays, elsewhere it takes the sheet's colour. This
// is the AND-with-mask, OR-with-sheet pair of raster operations: the mask
// is all ones where the sheet is black and zero elsewhere.
using MaskedRows = void (*)(const Colour* from, size_t fromStride, Colour* to, size_t toStride, int w,
                            int h);

void MaskedRowsPortable(const Colour* from, size_t fromStride, Colour* to, size_t toStride, int w,
                        int h) {
    for (int row = 0; row < h; ++row, from += fromStride, to += toStride) {
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= w; i += 4) {
            const __m128i sheet = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            const __m128i mask = _mm_cmpeq_epi32(sheet, zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(_mm_and_si128(mask, under), sheet));
        }
#endif
        for (; i < w; ++i) {
            const Colour c = from[i];
            if (c != kBlack) to[i] = c;
        }
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Eight pixels at a time on processors that have AVX2.
__attribute__((target("avx2"))) void MaskedRowsAvx2(const Colour* from, size_t fromStride, Colour* to,
                                                     size_t toStride, int w, int h) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // The last 1..7 pixels of a row are read and written through a lane
    // mask, so no pixel past the block is touched.
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(w % 8), lanes);
    const int whole = w - w % 8;
    for (int row = 0; row < h; ++row, from += fromStride, to += toStride) {
        for (int i = 0; i < whole; i += 8) {
            // Only the lanes that are not black are stored: the screen
            // under the others is never even read.
            const __m256i sheet = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
            // Eight black pixels (a glyph's empty rows, a cell's margins)
            // store nothing at all: the masked store is the dear part.
            if (_mm256_testz_si256(sheet, sheet)) continue;
            const __m256i drawn = _mm256_xor_si256(_mm256_cmpeq_epi32(sheet, zero), ones);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(to + i), drawn, sheet);
        }
        if (whole < w) {
            const __m256i sheet = _mm256_maskload_epi32(reinterpret_cast<const int*>(from + whole), tail);
            if (_mm256_testz_si256(sheet, sheet)) continue;
            const __m256i drawn = _mm256_andnot_si256(_mm256_cmpeq_epi32(sheet, zero), tail);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(to + whole), drawn, sheet);
        }
    }
}

MaskedRows ChooseMaskedRows() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? MaskedRowsAvx2 : MaskedRowsPortable;
}
#else
MaskedRows ChooseMaskedRows() { return MaskedRowsPortable; }
#endif

}  // namespace

namespace {
MaskedRows ChosenMaskedRows() {
    static const MaskedRows rows = ChooseMaskedRows();
    return rows;
}
}  // namespace

void CopyBlockMasked(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx,
                     int dy) {
    if (!ClipCopy(src, sx, sy, w, h, dst, dx, dy)) return;
    const MaskedRows rows = ChosenMaskedRows();
    rows(&src.Pixels[static_cast<size_t>(sy) * src.Width + sx], static_cast<size_t>(src.Width),
         &dst.Pixels[static_cast<size_t>(dy) * dst.Width + dx], static_cast<size_t>(dst.Width), w, h);
}

void CopyBlocksMaskedInRow(const Bitmap& src, const int* srcX, int count, int sy, int w, int h, Bitmap& dst, int dx,
                           int dy) {
    if (count <= 0 || w <= 0 || h <= 0) return;
    bool inside = sy >= 0 && 1LL * sy + h <= src.Height && dx >= 0 && dy >= 0 && 1LL * dy + h <= dst.Height &&
                  1LL * dx + 1LL * w * count <= dst.Width;
    for (int i = 0; inside && i < count; ++i) inside = srcX[i] >= 0 && 1LL * srcX[i] + w <= src.Width;
    if (!inside) {
        for (int i = 0; i < count; ++i) CopyBlockMasked(src, srcX[i], sy, w, h, dst, static_cast<int>(dx + 1LL * w * i), dy);
        return;
    }
    const MaskedRows rows = ChosenMaskedRows();
    const size_t fromRow = static_cast<size_t>(sy) * src.Width;
    Colour* to = &dst.Pixels[static_cast<size_t>(dy) * dst.Width + dx];
    for (int i = 0; i < count; ++i, to += w)
        rows(&src.Pixels[fromRow + srcX[i]], static_cast<size_t>(src.Width), to, static_cast<size_t>(dst.Width), w, h);
}
