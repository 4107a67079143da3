// The title: the scrolling backdrop on the background sheet (also behind the
// museum, the game-over screen and the bar's cards) and the two halves of
// the sliding logo on the sprite sheet. Both draw their capitals from one
// set of chunky letter shapes, built from bars and slanted strokes so that
// diagonals stay solid at any size.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

// ---- Letter shapes ----

// The proportions of one size of capitals: height, stem width, bar height,
// the width of an ordinary letter, the gap between letters and how deep the
// outer corners of the round letters are cut.
struct LetterSize {
    int h, stem, bar, w, gap, round;
};

int LetterWidth(char c, const LetterSize& s) {
    switch (c) {
        case ' ': return s.w / 2;
        case 'I': return 2 * s.stem + 4;
        case 'M': return s.w + s.w / 4;
        case 'V': return s.w + 2;
        default: return s.w;
    }
}

int WordWidth(const std::string& word, const LetterSize& s) {
    int w = 0;
    for (char c : word) w += LetterWidth(c, s) + s.gap;
    return w - s.gap;
}

// Paints one capital into a mask (white letter on black) with its top-left
// corner at (x, y). Shapes are filled polygons in letter coordinates; a
// shape painted in black cuts a counter out of the one below.
void PaintLetter(Bitmap& m, char c, int x, int y, const LetterSize& s) {
    const int w = LetterWidth(c, s), h = s.h, v = s.stem, b = s.bar;
    const int mid = h / 2;
    auto poly = [&](std::vector<Point> pts, bool ink) {
        for (Point& p : pts) p = {p.x + x, p.y + y};
        FillPolygon(m, pts, ink ? pal::White : pal::Black);
    };
    auto rect = [&](int x0, int y0, int x1, int y1, bool ink) {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, ink);
    };
    // A rectangle with its corners cut: `l` on the left two, `r` on the right two.
    auto cut = [&](int x0, int y0, int x1, int y1, int l, int r, bool ink) {
        // A narrow counter cannot take a deep cut on both sides.
        const int most = std::max(0, (x1 - x0) / 2 - 1);
        l = std::min(l, most);
        r = std::min(r, most);
        poly({{x0 + l, y0}, {x1 - r, y0}, {x1, y0 + r}, {x1, y1 - r}, {x1 - r, y1}, {x0 + l, y1}, {x0, y1 - l},
              {x0, y0 + l}},
             ink);
    };
    const int round = s.round;  // the cut of an outer corner
    const int inner = v / 2;    // the cut of a counter's corner
    switch (c) {
        case 'A':
            cut(0, 0, w, h, round, round, true);
            cut(v, b, w - v, mid, inner, inner, false);
            rect(v, mid + b, w - v, h, false);
            break;
        case 'B':
            // Two bowls, the lower one a little fuller.
            cut(0, 0, w - 2, mid + b / 2, 0, round - 2, true);
            cut(0, mid - b / 2, w, h, 0, round, true);
            cut(v, b, w - 2 - v, mid - b / 2, 0, inner, false);
            cut(v, mid + b / 2, w - v, h - b, 0, inner, false);
            break;
        case 'D':
            // Square on the left, deeply rounded on the right: never an O.
            cut(0, 0, w, h, 0, round + 2, true);
            cut(v, b, w - v, h - b, 0, inner + 1, false);
            break;
        case 'I':
            rect(0, 0, w, b, true);
            rect(0, h - b, w, h, true);
            rect((w - v) / 2, 0, (w + v) / 2, h, true);
            break;
        case 'M': {
            rect(0, 0, v, h, true);
            rect(w - v, 0, w, h, true);
            // Two slanted strokes meeting in a point a little below the middle.
            const int cx = w / 2, low = mid + b;
            poly({{0, 0}, {v + 2, 0}, {cx + 1, low - v - 2}, {cx + 1, low}}, true);
            poly({{w, 0}, {w - v - 2, 0}, {w - cx - 1, low - v - 2}, {w - cx - 1, low}}, true);
            break;
        }
        case 'O': {
            cut(0, 0, w, h, round + 2, round + 2, true);
            // The counter's corners are cut less on a narrow counter, so it
            // stays a tall opening rather than a pointed diamond.
            const int counterCut = std::min(inner + 1, (w - 2 * v) / 3);
            cut(v, b, w - v, h - b, counterCut, counterCut, false);
            break;
        }
        case 'R': {
            rect(0, 0, v, h, true);
            cut(0, 0, w, mid + b / 2, 0, round, true);
            cut(v, b, w - v, mid - b / 2, 0, inner, false);
            // The leg slants from the bowl down to the right-hand corner.
            const int top = mid + b / 2;
            poly({{v + 1, top - 1}, {v + 2 + v, top - 1}, {w, h}, {w - v - 2, h}}, true);
            break;
        }
        case 'T':
            rect(0, 0, w, b, true);
            rect((w - v) / 2, 0, (w + v) / 2 + (w - v) % 2, h, true);
            break;
        case 'U':
            cut(0, 0, w, h, 0, 0, true);
            poly({{0, h - round}, {round, h}, {0, h}}, false);
            poly({{w, h - round}, {w - round, h}, {w, h}}, false);
            cut(v, -1, w - v, h - b, 0, 0, false);
            poly({{v, h - b - inner}, {v + inner, h - b}, {v, h - b}}, true);
            poly({{w - v, h - b - inner}, {w - v - inner, h - b}, {w - v, h - b}}, true);
            break;
        case 'V': {
            // Straight for the upper third, then both strokes slant to a point.
            const int knee = h / 3, cx = w / 2;
            poly({{0, 0}, {v + 1, 0}, {v + 1, knee}, {cx, h - b - v / 2}, {w - v - 1, knee}, {w - v - 1, 0},
                  {w, 0}, {w, knee + 2}, {cx + v / 2 + 1, h}, {cx - v / 2 - 1, h}, {0, knee + 2}},
                 true);
            break;
        }
        case 'Z':
            rect(0, 0, w, b, true);
            rect(0, h - b, w, h, true);
            poly({{w - v - 3, b}, {w, b}, {v + 3, h - b}, {0, h - b}}, true);
            break;
        default:
            break;
    }
}

// Paints a word into a fresh mask of the given size, starting at (left, top).
Bitmap WordMask(int w, int h, const std::string& word, const LetterSize& s, int left, int top) {
    Bitmap m(w, h, pal::Black);
    int x = left;
    for (char c : word) {
        PaintLetter(m, c, x, top, s);
        x += LetterWidth(c, s) + s.gap;
    }
    return m;
}

// ---- The logo ----

// One logo half: a word in chunky blue capitals, light at the top and dark
// at the base with a bright rim along the top of each stroke, a drop shadow
// and an outline, on the yellow colour key. The word is centred on the
// columns the finished slide shows.
void PaintLogoHalf(Bitmap& b, const SheetRect& half, const std::string& word, const LetterSize& s,
                   int firstShown, int top) {
    const int x = half.X, y = half.Y, w = half.W, h = half.H;
    constexpr int kShownWidth = 276;
    constexpr int kShadow = 3;
    const int left = firstShown + (kShownWidth - WordWidth(word, s) - kShadow) / 2;
    const Bitmap letters = WordMask(w, h, word, s, left, top);
    auto ink = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < w && py < h && letters.At(px, py) == pal::White;
    };
    auto shade = [&](int px, int py) { return !ink(px, py) && ink(px - kShadow, py - kShadow); };
    FillRect(b, x, y, w, h, pal::Key);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            if (ink(px, py)) {
                const int row = py - top;
                Colour c = pal::Blue;
                if (row < s.h / 3) c = pal::SkyBlue;
                else if (row >= s.h - s.h / 4) c = pal::SeaBlue;
                if (!ink(px, py - 1)) c = pal::Ice;
                b.Set(x + px, y + py, c);
            } else if (shade(px, py)) {
                b.Set(x + px, y + py, pal::Indigo);
            } else {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        edge = edge || ink(px + dx, py + dy) || shade(px + dx, py + dy);
                if (edge) b.Set(x + px, y + py, pal::Outline);
            }
        }
}

// ---- The backdrop ----

// The backdrop's rows: a band of small text at the top and at the bottom,
// calm dark strips under the texts the game prints there (the score, the
// captions and the museum's first line at screen y 10..29; the best score,
// the lives, the museum's last lines and its guide from y 178 down) and the
// orange middle with the large word.
constexpr int kTopBandEnd = 33;        // first orange row
constexpr int kBottomBandStart = 178;  // first row of the lower dark strip
constexpr int kLowerTextRow = 223;     // the lower line of small text

// A line of small text round the whole strip: the phrases one after the
// other with the space left over shared out evenly between them, a small
// diamond in the middle of each gap, so the strip wraps without a seam.
void PaintTitleLine(Bitmap& b, int x, int y, const std::vector<std::string>& phrases, Colour text,
                    Colour mark) {
    const int n = static_cast<int>(phrases.size());
    int inked = 0;
    for (const std::string& p : phrases) inked += TinyTextWidth(p);
    const int spare = 290 - inked;
    int px = x;
    for (int i = 0; i < n; ++i) {
        const std::string& p = phrases[static_cast<size_t>(i)];
        DrawTinyText(b, px, y, p, text);
        const int gap = (i + 1) * spare / n - i * spare / n;
        const int mx = x + (px - x + TinyTextWidth(p) + gap / 2) % 290;
        FillRect(b, mx - 1, y + 2, 3, 1, mark);
        FillRect(b, mx, y + 1, 1, 3, mark);
        px += TinyTextWidth(p) + gap;
    }
}

void PaintTitlePicture(Bitmap& b) {
    const int ox = backsheet::kTitleBackdrop.X, oy = backsheet::kTitleBackdrop.Y;
    constexpr int kW = 290, kH = 231;
    FillRect(b, ox, oy, kW, kH, pal::Orange);
    // Upper band: a line of small text, then a calm strip.
    FillRect(b, ox, oy, kW, kTopBandEnd - 1, pal::DarkBrown);
    PaintTitleLine(b, ox + 2, oy + 2, {"DORB TUMBO ZUZIVA", "FOUR FLOORS", "DORB TUMBO ZUZIVA", "24 DOORS"},
                   pal::Ochre, pal::Brown);
    FillRect(b, ox, oy + 8, kW, 1, pal::Brown);
    FillRect(b, ox, oy + kTopBandEnd - 2, kW, 1, pal::Brown);
    FillRect(b, ox, oy + kTopBandEnd - 1, kW, 1, pal::Yellow);
    // Lower band: a calm strip, then a line of small text at the very bottom.
    FillRect(b, ox, oy + kBottomBandStart, kW, 1, pal::Yellow);
    FillRect(b, ox, oy + kBottomBandStart + 1, kW, kH - kBottomBandStart - 1, pal::DarkBrown);
    FillRect(b, ox, oy + kBottomBandStart + 1, kW, 1, pal::Brown);
    FillRect(b, ox, oy + kLowerTextRow - 2, kW, 1, pal::Brown);
    PaintTitleLine(b, ox + 3, oy + kLowerTextRow + 1,
                   {"FOURTEEN GAMES", "ONE BAR", "A MUSEUM", "FOURTEEN GAMES", "ONE BAR", "A MUSEUM"}, pal::Ochre,
                   pal::Brown);

    // The large word across the middle: flat and one shade off the orange,
    // so that it reads as the ground every text and the logo stand on.
    const LetterSize big{104, 18, 16, 52, 10, 18};
    const std::string word = "DORB";
    const int wx = (kW - WordWidth(word, big)) / 2;
    const int wy = kTopBandEnd + (kBottomBandStart - kTopBandEnd - big.h) / 2;
    const Bitmap letters = WordMask(kW, kH, word, big, wx, wy);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (letters.At(x, y) == pal::White) b.Set(ox + x, oy + y, pal::Tan);
        }
}

}  // namespace

void PaintTitleArt(Bitmap& back, Bitmap& sprites) {
    PaintTitlePicture(back);
    // The upper half shows its right 276 columns once slid in, the lower
    // half its left 276; each word is centred on those columns.
    PaintLogoHalf(sprites, spritesheet::kLogoUpper, "DORB TUMBO", LetterSize{36, 6, 6, 22, 4, 9}, 14, 30);
    PaintLogoHalf(sprites, spritesheet::kLogoLower, "ZUZIVA", LetterSize{50, 9, 8, 36, 6, 13}, 0, 22);
}
