// Finding the changed bands of the screen and keeping the shown copy.
#include "app/screen_changes.h"

#include <algorithm>
#include <cstring>

// Compares two bitmaps of one size row by row and gathers differing rows into rectangles, closing
// a band once a later changed row lies too far below it. CopyPart brings the shown copy up to date
// afterwards; a part not copied is reported again while it still differs.
void FindChangedBands(const Bitmap& screen, const Bitmap& shown, std::vector<QRect>& bands) {
    bands.clear();
    const int w = screen.Width;
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(Colour);
    int top = -1, bottom = -1, left = w, right = -1;  // the band being gathered
    for (int y = 0; y < screen.Height; ++y) {
        const Colour* now = &screen.Pixels[static_cast<size_t>(y) * w];
        const Colour* was = &shown.Pixels[static_cast<size_t>(y) * w];
        if (std::memcmp(now, was, rowBytes) == 0) continue;
        // Neither scan needs a bounds check: the rows differ, so each stops at a differing pixel.
        int first = 0, last = w - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        // With a limit of 2, changed rows 10 and 12 share a band, while 10 and 13 are split.
        if (top >= 0 && y - bottom > kBandJoinRows) {
            bands.push_back(QRect(QPoint(left, top), QPoint(right, bottom)));
            left = w;
            right = -1;
            top = -1;
        }
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // The loop closes a band only on meeting a later one, so the last is still open here.
    if (top >= 0) bands.push_back(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void CopyPart(const Bitmap& screen, Bitmap& shown, const QRect& part) {
    const QRect copied = part & QRect(0, 0, screen.Width, screen.Height);
    if (copied.isEmpty()) return;
    const size_t bytes = static_cast<size_t>(copied.width()) * sizeof(Colour);
    for (int y = copied.top(); y <= copied.bottom(); ++y) {
        const size_t at = static_cast<size_t>(y) * screen.Width + copied.left();
        std::memcpy(&shown.Pixels[at], &screen.Pixels[at], bytes);
    }
}
