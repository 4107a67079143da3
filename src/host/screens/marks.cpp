// The marks over the picture.
#include "host/screens/marks.h"

#include "base/sheet_layout.h"
#include "render/render.h"

void DrawReplayMark(const Game& g, Bitmap& picture, const std::string& text) {
    constexpr int kMargin = 4;
    const int width = spritesheet::kGlyphWidth * static_cast<int>(text.size()) + 2 * kMargin;
    const int height = spritesheet::kGlyphHeight + 2 * kMargin;
    for (int y = 0; y < height && y < picture.Height; ++y)
        for (int x = 0; x < width && x < picture.Width; ++x) picture.Set(x, y, kBlack);
    DrawText(g, picture, kMargin, kMargin, text);
}

void DrawPausedSign(const Game& g, Bitmap& picture) {
    constexpr int kBandHeight = 30;
    const std::string text = "PAUSED";
    const int top = (picture.Height - kBandHeight) / 2;
    for (int y = top; y < top + kBandHeight; ++y)
        for (int x = 0; x < picture.Width; ++x) picture.Set(x, y, kBlack);
    const int width = spritesheet::kGlyphWidth * static_cast<int>(text.size());
    DrawText(g, picture, (picture.Width - width) / 2, top + (kBandHeight - spritesheet::kGlyphHeight) / 2, text);
}

void DrawSpeedMark(const Game& g, Bitmap& picture, int speedPercent) {
    // The speed in small figures would be unreadable; the font's own, on black.
    const std::string text = std::to_string(speedPercent) + " PCT";
    const int width = spritesheet::kGlyphWidth * static_cast<int>(text.size());
    const int x = picture.Width - width - 2;
    for (int y = 0; y < spritesheet::kGlyphHeight + 2; ++y)
        for (int px = x - 2; px < picture.Width; ++px) picture.Set(px, y, kBlack);
    DrawText(g, picture, x, 1, text);
}
