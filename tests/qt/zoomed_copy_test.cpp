// The zoomed copy of the screen into a window's pixels, against a plain
// pixel-by-pixel reference, clipped at every edge and to a part of the
// screen; the changed bands of a frame and the window rectangles that
// repaint them; and the largest zoom a screen's available area takes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/screen_changes.h"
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

TEST(ZoomedCopy, APartWritesItsBlocksAndNothingElse) {
    Bitmap screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen.At(x, y) = Rgb(x, y, 3 * x + y);
    const QRect parts[] = {QRect(0, 0, 1, 1), QRect(17, 40, 5, 1), QRect(0, 100, kScreenWidth, 30),
                           QRect(280, 220, 40, 40), QRect(-5, -5, 10, 300), QRect(10, 300, 5, 5)};
    const int left = 3, top = 2;
    for (int z = 1; z <= 6; ++z) {
        const int width = kScreenWidth * z + 6, height = kScreenHeight * z + 4;
        for (const QRect& part : parts) {
            const uint32_t untouched = 0x12345678;
            std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, untouched);
            DrawZoomed(screen, pixels.data(), width, height, width, left, top, z, part);
            const QRect blocks(left + part.x() * z, top + part.y() * z, part.width() * z,
                               part.height() * z);
            const QRect picture(left, top, kScreenWidth * z, kScreenHeight * z);
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool written = blocks.contains(x, y) && picture.contains(x, y);
                    const uint32_t want =
                        written ? 0xFF000000u | screen.At((x - left) / z, (y - top) / z) : untouched;
                    if (pixels[static_cast<size_t>(y) * width + x] != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "zoom " << z << ", part at " << part.x() << "," << part.y();
        }
    }
}

TEST(ChangedBands, RunsOfChangedRowsWithTheirColumnsJoinedAcrossOneUnchangedRow) {
    Bitmap shown(kScreenWidth, kScreenHeight, Rgb(10, 20, 30));
    std::vector<QRect> bands;
    FindChangedBands(shown, shown, bands);
    EXPECT_TRUE(bands.empty()) << "nothing changed";

    Bitmap screen = shown;
    screen.At(5, 3) = screen.At(7, 3) = kBlack;  // rows 3 and 4: one band
    screen.At(100, 4) = kBlack;
    screen.At(0, 10) = kBlack;                   // rows 10 and 12: one unchanged row apart
    screen.At(3, 12) = kBlack;
    screen.At(50, 15) = kBlack;                  // two unchanged rows apart: a band of its own
    for (int y = 200; y < kScreenHeight; ++y) screen.At(kScreenWidth - 1, y) = kBlack;
    FindChangedBands(screen, shown, bands);
    const std::vector<QRect> want = {QRect(5, 3, 96, 2), QRect(0, 10, 4, 3), QRect(50, 15, 1, 1),
                                     QRect(kScreenWidth - 1, 200, 1, 30)};
    EXPECT_EQ(bands, want);

    // Once the changes are copied, nothing differs; the list keeps its room.
    const size_t room = bands.capacity();
    for (const QRect& band : bands) CopyPart(screen, shown, band);
    EXPECT_EQ(shown.Pixels, screen.Pixels);
    FindChangedBands(screen, shown, bands);
    EXPECT_TRUE(bands.empty());
    EXPECT_EQ(bands.capacity(), room);
}

TEST(ChangedBands, TheWindowRectangleCoversEveryPhysicalPixelOfTheBlocksAndMapsBack) {
    // Every single row and column, and a few blocks.
    std::vector<QRect> parts = {QRect(17, 41, 1, 1), QRect(0, 100, kScreenWidth, 30),
                                QRect(133, 7, 9, 2), QRect(kScreenWidth - 1, kScreenHeight - 1, 1, 1)};
    for (int y = 0; y < kScreenHeight; ++y) parts.push_back(QRect(0, y, kScreenWidth, 1));
    for (int x = 0; x < kScreenWidth; ++x) parts.push_back(QRect(x, 0, 1, kScreenHeight));
    for (const qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int z = 1; z <= 6; ++z) {
            const QRect target = ScreenTarget(QSize(kWindowWidth * z, kWindowHeight * z), z);
            for (const QRect& part : parts) {
                const QRect logical = LogicalCover(part, target, z, dpr);
                const QRect blocks(target.x() + part.x() * z, target.y() + part.y() * z,
                                   part.width() * z, part.height() * z);
                // Where the window system may put the logical rectangle:
                // its corner and size each rounded to physical pixels, or
                // its two corners rounded.
                const QRect bySize(QPoint(qRound(logical.x() * dpr), qRound(logical.y() * dpr)),
                                   QSize(qRound(logical.width() * dpr),
                                         qRound(logical.height() * dpr)));
                const QRect byCorners(
                    QPoint(qRound(logical.x() * dpr), qRound(logical.y() * dpr)),
                    QPoint(qRound((logical.right() + 1) * dpr) - 1,
                           qRound((logical.bottom() + 1) * dpr) - 1));
                EXPECT_TRUE(bySize.contains(blocks) && byCorners.contains(blocks))
                    << "ratio " << dpr << ", zoom " << z << ", part at " << part.x() << ","
                    << part.y();
                // The paint of that rectangle draws at least the part, and
                // beyond it only the blocks its rounding reaches.
                const QRect back = ScreenPartUnder(logical, target, z, dpr);
                const int reach = static_cast<int>(std::ceil(2 * dpr)) / z + 1;
                EXPECT_TRUE(back.contains(part)) << "ratio " << dpr << ", zoom " << z;
                EXPECT_TRUE(part.adjusted(-reach, -reach, reach, reach).contains(back))
                    << "ratio " << dpr << ", zoom " << z;
            }
            EXPECT_TRUE(ScreenPartUnder(QRect(-10, -10, 5, 5), target, z, dpr).isEmpty())
                << "outside the window";
            EXPECT_EQ(ScreenPartUnder(QRect(0, 0, 5000, 5000), target, z, dpr), kWholeScreen);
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
