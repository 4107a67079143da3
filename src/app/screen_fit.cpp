// Zoom factors, the placement of the screen and the frame pacing rule.
#include "app/screen_fit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/app_options.h"
#include "state/game.h"

int DefaultZoom(int screenPhysicalHeight) {
    // "About half": a factor may overshoot the half by up to a tenth of it,
    // so a 1080-line screen still gets 2x (464 lines) and 1440 lines get 3x.
    const int allowed = screenPhysicalHeight * 11 / 20;
    return std::clamp(allowed / kWindowHeight, kMinZoom, kMaxZoom);
}

int MaxZoom(QSize availablePhysical) {
    const int byWidth = availablePhysical.width() / kWindowWidth;
    const int byHeight = availablePhysical.height() / kWindowHeight;
    return std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
}

int FitZoom(QSize areaPhysical) {
    const int byWidth = areaPhysical.width() / kScreenWidth;
    const int byHeight = areaPhysical.height() / kScreenHeight;
    return std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
}

QRect ScreenTarget(QSize areaPhysical, int zoom) {
    const int w = kScreenWidth * zoom;
    const int h = kScreenHeight * zoom;
    return QRect((areaPhysical.width() - w) / 2, (areaPhysical.height() - h) / 2, w, h);
}

namespace {
// A hair of slack so that an exact ratio never rounds a whole pixel out.
constexpr double kSlack = 1e-6;
}  // namespace

QRect LogicalCover(const QRect& part, const QRect& target, int zoom, qreal dpr) {
    if (part.isEmpty()) return QRect();
    const double x0 = target.x() + part.left() * zoom, x1 = target.x() + (part.right() + 1) * zoom;
    const double y0 = target.y() + part.top() * zoom, y1 = target.y() + (part.bottom() + 1) * zoom;
    const int left = static_cast<int>(std::floor(x0 / dpr + kSlack));
    const int top = static_cast<int>(std::floor(y0 / dpr + kSlack));
    const int right = static_cast<int>(std::ceil(x1 / dpr - kSlack));
    const int bottom = static_cast<int>(std::ceil(y1 / dpr - kSlack));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect ScreenPartUnder(const QRect& logical, const QRect& target, int zoom, qreal dpr) {
    if (logical.isEmpty()) return QRect();
    // The physical pixels the rectangle touches, then the blocks they lie in.
    const int x0 = static_cast<int>(std::floor(logical.left() * dpr + kSlack)) - target.x();
    const int y0 = static_cast<int>(std::floor(logical.top() * dpr + kSlack)) - target.y();
    const int x1 = static_cast<int>(std::ceil((logical.right() + 1) * dpr - kSlack)) - target.x();
    const int y1 = static_cast<int>(std::ceil((logical.bottom() + 1) * dpr - kSlack)) - target.y();
    const int w = target.width() / zoom, h = target.height() / zoom;
    const int left = std::clamp(x0, 0, target.width()) / zoom;
    const int top = std::clamp(y0, 0, target.height()) / zoom;
    const int right = std::min(w, (std::clamp(x1, 0, target.width()) + zoom - 1) / zoom);
    const int bottom = std::min(h, (std::clamp(y1, 0, target.height()) + zoom - 1) / zoom);
    if (left >= right || top >= bottom) return QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// One source row widened by a factor known at compile time, so the inner
// loop is a fixed run of stores. Columns [from, to) of the destination row.
template <int Z>
void WidenRow(const Colour* src, uint32_t* row, int left, int from, int to) {
    int sx = (from - left) / Z;
    int dx = from;
    // A block cut by the left edge.
    for (int k = (from - left) - sx * Z; k > 0 && k < Z && dx < to; ++k) row[dx++] = src[sx] | kOpaque;
    if (dx != from) ++sx;
    while (dx + Z <= to) {
        const uint32_t c = src[sx++] | kOpaque;
        for (int k = 0; k < Z; ++k) row[dx + k] = c;
        dx += Z;
    }
    // A block cut by the right edge.
    if (dx < to) {
        const uint32_t c = src[sx] | kOpaque;
        while (dx < to) row[dx++] = c;
    }
}

using RowWidener = void (*)(const Colour*, uint32_t*, int, int, int);
constexpr RowWidener kWideners[] = {nullptr,       WidenRow<1>, WidenRow<2>, WidenRow<3>,
                                    WidenRow<4>,   WidenRow<5>, WidenRow<6>};

}  // namespace

void DrawZoomed(const Bitmap& screen, uint32_t* pixels, int width, int height, int stride,
                int left, int top, int zoom, const QRect& part) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const QRect drawn = part & QRect(0, 0, screen.Width, screen.Height);
    if (drawn.isEmpty()) return;
    const int x0 = std::max(0, left + drawn.left() * zoom);
    const int x1 = std::min(width, left + (drawn.right() + 1) * zoom);
    const int y0 = std::max(0, top + drawn.top() * zoom);
    const int y1 = std::min(height, top + (drawn.bottom() + 1) * zoom);
    if (x0 >= x1 || y0 >= y1) return;
    const RowWidener widen = kWideners[zoom];
    const size_t rowBytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
    for (int sy = (y0 - top) / zoom; sy < screen.Height; ++sy) {
        const int first = std::max(y0, top + sy * zoom);
        const int end = std::min(y1, top + (sy + 1) * zoom);
        if (first >= end) break;
        uint32_t* row = pixels + static_cast<size_t>(first) * stride;
        widen(&screen.Pixels[static_cast<size_t>(sy) * screen.Width], row, left, x0, x1);
        for (int y = first + 1; y < end; ++y)
            std::memcpy(pixels + static_cast<size_t>(y) * stride + x0, row + x0, rowBytes);
    }
}
