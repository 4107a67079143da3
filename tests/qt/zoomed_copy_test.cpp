// The zoomed copy of the screen into a window's pixels, against a plain
// pixel-by-pixel reference, clipped at every edge; and the largest zoom a
// screen's available area takes.
#include <gtest/gtest.h>

#include <vector>

#include "app/screen_fit.h"

namespace {

TEST(ZoomedCopy, EveryPixelBecomesAnOpaqueBlockClippedToThePicture) {
    Bitmap screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen.At(x, y) = Rgb(x, y, x ^ y);
    const struct {
        int width, height, left, top;
    } places[] = {
        {0, 0, 0, 0},          // exactly the zoomed size (filled in below)
        {1000, 800, 7, 5},     // inside a larger picture
        {300, 200, -13, -9},   // cut on every side, mid-block at the top left
        {120, 90, 50, 40},     // cut right and bottom
        {100, 100, 200, 300},  // wholly outside: nothing written
    };
    for (int z = 1; z <= 6; ++z) {
        for (auto p : places) {
            if (p.width == 0) {
                p.width = kScreenWidth * z;
                p.height = kScreenHeight * z;
            }
            const int stride = p.width + 3;  // rows with padding after them
            const uint32_t untouched = 0x12345678;
            std::vector<uint32_t> pixels(static_cast<size_t>(stride) * p.height, untouched);
            DrawZoomed(screen, pixels.data(), p.width, p.height, stride, p.left, p.top, z);
            int wrong = 0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < stride; ++x) {
                    const int sx = x - p.left, sy = y - p.top;
                    const bool covered = x < p.width && sx >= 0 && sy >= 0 &&
                                         sx < kScreenWidth * z && sy < kScreenHeight * z;
                    const uint32_t want =
                        covered ? (0xFF000000u | screen.At(sx / z, sy / z)) : untouched;
                    if (pixels[static_cast<size_t>(y) * stride + x] != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "zoom " << z << " at " << p.left << "," << p.top << " in "
                                << p.width << "x" << p.height;
        }
    }
}

TEST(Zoom, NeverLargerThanTheScreensAvailableArea) {
    const struct {
        int w, h, zoom;
    } cases[] = {
        {1920, 1080, 4},  // 5x would be 1160 lines: cut off on a 1080-line screen
        {1920, 1040, 4},  // less a panel
        {1366, 728, 3},
        {2560, 1400, 6},
        {3840, 2160, 6},  // never beyond 6
        {1751, 2000, 5},  // the width decides
        {800, 600, 2},
        {200, 150, 1},    // too small for any: still 1
    };
    for (const auto& c : cases) EXPECT_EQ(MaxZoom(QSize(c.w, c.h)), c.zoom) << c.w << "x" << c.h;
}

}  // namespace
