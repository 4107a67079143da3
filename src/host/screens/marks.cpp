// The marks over the picture.
#include "host/screens/marks.h"

#include <algorithm>
#include <vector>

#include "base/sheet_layout.h"
#include "render/render.h"
#include "state/slots.h"

namespace {

struct MarkBox {
    int x, y, w, h;
    bool Meets(const MarkBox& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Where a shown sprite lies on the screen: a text by its glyphs, a figure
// by its cell; with a gap of two pixels round it, so a mark never touches it.
MarkBox SpriteBox(const Sprite& s) {
    constexpr int kGap = 2;
    const long long w = s.Text.empty() ? spritesheet::kCellSize
                                       : 1LL * spritesheet::kGlyphWidth * static_cast<long long>(s.Text.size());
    const long long h = s.Text.empty() ? spritesheet::kCellSize : spritesheet::kGlyphHeight;
    const auto fit = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -100000, 100000)); };
    return {fit(s.X - kGap), fit(s.Y - kGap), fit(w + 2 * kGap), fit(h + 2 * kGap)};
}

}  // namespace

void DrawReplayMark(const Game& g, Bitmap& picture, const std::string& text) {
    constexpr int kMargin = 4;
    const int width = spritesheet::kGlyphWidth * static_cast<int>(text.size()) + 2 * kMargin;
    const int height = spritesheet::kGlyphHeight + 2 * kMargin;
    // The mark keeps clear of the score and the lives, and where it can of
    // the time, the caption and the hero in front of the television too: the
    // first place along the top edge, then the bottom edge, from the right,
    // that meets none of them; failing that, one that meets neither the
    // score nor the lives; failing that, the top left.
    const auto shown = [&g](int slot) { return g.Sprites[static_cast<size_t>(slot)].Visible != 0; };
    std::vector<MarkBox> counters, others;
    for (int slot : {kScoreSlot, kLivesSlot})
        if (shown(slot)) counters.push_back(SpriteBox(g.Sprites[static_cast<size_t>(slot)]));
    for (int slot : {kTimerSlot, kCaptionSlot, kTvHeroSlot})
        if (shown(slot)) others.push_back(SpriteBox(g.Sprites[static_cast<size_t>(slot)]));
    const auto clear = [](const MarkBox& m, const std::vector<MarkBox>& boxes) {
        return std::none_of(boxes.begin(), boxes.end(), [&m](const MarkBox& b) { return m.Meets(b); });
    };
    MarkBox at{0, 0, width, height};
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass)
        for (int y : {0, picture.Height - height}) {
            for (int x = picture.Width - width; x >= 0 && !found; --x) {
                const MarkBox m{x, y, width, height};
                if (clear(m, counters) && (pass == 1 || clear(m, others))) {
                    at = m;
                    found = true;
                }
            }
            if (found) break;
        }
    for (int y = at.y; y < at.y + height && y < picture.Height; ++y)
        for (int x = at.x; x < at.x + width && x < picture.Width; ++x) picture.Set(x, y, kBlack);
    DrawText(g, picture, at.x + kMargin, at.y + kMargin, text);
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
