// The television room, the title picture, the side-room wall and the two
// halves of the title logo.
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "render/sheet_layout.h"

namespace {

// The television room: a big yellow set on an olive wall. Its black screen
// is exactly the subgames' play window (view x 23..212, y 35..174); below the
// set the hero stands at view y 185 and the lives counter sits at y 200.
void PaintTelevisionRoom(Bitmap& b) {
    const int ox = backsheet::kTelevisionRoom.X, oy = backsheet::kTelevisionRoom.Y;  // view origin on the sheet
    FillRect(b, ox, oy, 290, 231, pal::Olive);
    for (int x = 0; x < 290; x += 16) {
        FillRect(b, ox + x, oy, 1, 214, pal::DarkOlive);
        for (int y = 6 + (x / 16 % 2) * 8; y < 210; y += 16) {
            b.Set(ox + x + 8, oy + y, pal::Khaki);
            b.Set(ox + x + 7, oy + y + 1, pal::Khaki);
            b.Set(ox + x + 9, oy + y + 1, pal::Khaki);
            b.Set(ox + x + 8, oy + y + 2, pal::Khaki);
        }
    }
    // Skirting and floorboards under the hero's feet (view y 223).
    FillRect(b, ox, oy + 214, 290, 10, pal::DarkOlive);
    FillRect(b, ox, oy + 214, 290, 1, pal::Khaki);
    FillRect(b, ox, oy + 224, 290, 7, pal::DarkBrown);
    FillRect(b, ox, oy + 224, 290, 1, pal::NearBlack);
    for (int x = 0; x < 290; x += 23) FillRect(b, ox + x, oy + 225, 1, 6, pal::DeepPurple);

    // The set: a rounded yellow cabinet on two short feet.
    const int tx = ox + 8, ty = oy + 18, tw = 252, th = 164;
    FillRect(b, tx + 14, ty + th, 14, 5, pal::NearBlack);
    FillRect(b, tx + tw - 28, ty + th, 14, 5, pal::NearBlack);
    FillRect(b, tx + 3, ty + 4, tw, th, pal::SlateGreen);  // its shadow on the wall
    FillRect(b, tx + 2, ty, tw - 4, th, pal::Outline);
    FillRect(b, tx, ty + 2, tw, th - 4, pal::Outline);
    FillRect(b, tx + 2, ty + 1, tw - 4, th - 2, pal::Yellow);
    FillRect(b, tx + 1, ty + 2, tw - 2, th - 4, pal::Yellow);
    FillRect(b, tx + 3, ty + 2, tw - 6, 1, pal::White);
    FillRect(b, tx + 2, ty + 3, 1, th - 8, pal::White);
    FillRect(b, tx + 2, ty + th - 5, tw - 4, 3, pal::Orange);
    FillRect(b, tx + tw - 4, ty + 4, 2, th - 8, pal::Orange);
    // The screen's rim, then the screen itself.
    FillRect(b, ox + 19, oy + 31, 198, 148, pal::Ochre);
    FillRect(b, ox + 20, oy + 32, 196, 146, pal::DarkGrey);
    FillRect(b, ox + 21, oy + 33, 194, 144, pal::SlateGreen);
    FillRect(b, ox + 23, oy + 35, 190, 140, pal::Black);
    DrawLine(b, ox + 20, oy + 177, ox + 215, oy + 177, pal::Tan);
    // Controls: speaker grille, two knobs, buttons and a lamp.
    const int cx = ox + 224;
    // The brand name sits on the control panel, below the reach of the
    // subgames' captions, which end at view y 29.
    DrawTinyText(b, cx + (28 - TinyTextWidth("DORBO")) / 2, oy + 37, "DORBO", pal::Ochre);
    DrawTinyText(b, cx + (28 - TinyTextWidth("VISION")) / 2, oy + 44, "VISION", pal::Ochre);
    for (int y = 56; y < 96; y += 4) FillRect(b, cx, oy + y, 28, 2, pal::Ochre);
    for (int k = 0; k < 2; ++k) {
        const int ky = oy + 112 + 24 * k;
        FillCircle(b, cx + 14, ky, 9, pal::Outline);
        FillCircle(b, cx + 14, ky, 8, pal::DimGrey);
        FillCircle(b, cx + 13, ky - 1, 6, pal::SteelGrey);
        DrawLine(b, cx + 14, ky, cx + 14 + (k ? 5 : -4), ky - 5, pal::NearBlack);
    }
    for (int k = 0; k < 3; ++k) {
        FillRect(b, cx + 2 + 9 * k, oy + 152, 7, 6, pal::Outline);
        FillRect(b, cx + 3 + 9 * k, oy + 153, 5, 4, k == 0 ? pal::Red : pal::SteelGrey);
    }
    FillCircle(b, cx + 14, oy + 168, 2, pal::PureRed);
}

// A text line of the title picture: the phrase repeated to exactly 72
// characters (288 pixels), so the scrolling strip wraps without a seam.
void PaintTitleLine(Bitmap& b, int x, int y, const std::string& phrase, Colour c) {
    std::string line;
    while (line.size() < 72) line += phrase;
    line.resize(72);
    DrawTinyText(b, x + 1, y, line, c);
}

// The title picture: a big word on orange between lines of small text. It
// scrolls round horizontally, so nothing in it may break at its left and
// right edges: the bands run across, the word stands clear of the edges.
void PaintTitlePicture(Bitmap& b) {
    const int ox = backsheet::kTitleBackdrop.X, oy = backsheet::kTitleBackdrop.Y;
    GradientRect(b, ox, oy, 290, 115, pal::Brown, pal::Orange, 6);
    GradientRect(b, ox, oy + 115, 290, 116, pal::Orange, pal::Brown, 6);
    // Framing rules and text lines above and below.
    FillRect(b, ox, oy + 2, 290, 1, pal::Yellow);
    FillRect(b, ox, oy + 3, 290, 25, pal::DarkBrown);
    FillRect(b, ox, oy + 28, 290, 1, pal::Yellow);
    PaintTitleLine(b, ox, oy + 6, "DORB TUMBO ZUZIVA ", pal::Yellow);
    PaintTitleLine(b, ox, oy + 13, "FOUR FLOORS, 24 DOORS - ", pal::Tan);
    PaintTitleLine(b, ox, oy + 20, "FOURTEEN GAMES - ONE BAR - A MUSEUM ", pal::Skin);
    FillRect(b, ox, oy + 188, 290, 1, pal::Yellow);
    FillRect(b, ox, oy + 189, 290, 39, pal::DarkBrown);
    FillRect(b, ox, oy + 228, 290, 1, pal::Yellow);
    PaintTitleLine(b, ox, oy + 192, "PUSH FIRE ! ", pal::Orange);
    PaintTitleLine(b, ox, oy + 201, "FOURTEEN GAMES - ONE BAR - A MUSEUM ", pal::Skin);
    PaintTitleLine(b, ox, oy + 210, "FOUR FLOORS, 24 DOORS - ", pal::Tan);
    PaintTitleLine(b, ox, oy + 219, "DORB TUMBO ZUZIVA ", pal::Yellow);
    // Thin stripes through the middle band.
    for (int y = oy + 34; y < oy + 186; y += 6) FillRect(b, ox, y, 290, 1, pal::Tan);
    // The big word, pressed into the backdrop, for the logo to stand out on.
    const std::string word = "DORB";
    const int scale = 14;
    const int wx = ox + (290 - TinyTextWidth(word, scale)) / 2, wy = oy + 80;
    DrawTinyText(b, wx + 3, wy + 3, word, pal::Tan, scale);
    DrawTinyText(b, wx, wy, word, pal::DarkBrown, scale);
    DrawTinyText(b, wx - 2, wy - 2, word, pal::Brown, scale);
}

// The side rooms' wall: plain olive with a dark floor line near the bottom.
void PaintRoomWall(Bitmap& b) {
    const int ox = backsheet::kSideRoomWall.X, oy = backsheet::kSideRoomWall.Y;
    FillRect(b, ox, oy, 290, 230, pal::Olive);
    for (int x = 0; x < 290; x += 24) FillRect(b, ox + x, oy, 1, 206, pal::DarkOlive);
    FillRect(b, ox, oy + 200, 290, 8, pal::DarkOlive);
    FillRect(b, ox, oy + 200, 290, 1, pal::Khaki);
    FillRect(b, ox, oy + 208, 290, 2, pal::NearBlack);
    FillRect(b, ox, oy + 210, 290, 20, pal::DarkBrown);
    for (int x = 11; x < 290; x += 37) FillRect(b, ox + x, oy + 211, 1, 19, pal::DeepPurple);
}

// The big letters of the logo, 5 x 7 each.
const char* LogoGlyph(char c) {
    switch (c) {
        case 'A': return ".###.#...##...#######...##...##...#";
        case 'B': return "####.#...##...#####.#...##...#####.";
        case 'D': return "####.#...##...##...##...##...#####.";
        case 'I': return "#####..#....#....#....#....#..#####";
        case 'M': return "#...###.###.#.##.#.##...##...##...#";
        case 'O': return ".###.#...##...##...##...##...#.###.";
        case 'R': return "####.#...##...#####.#.#..#..#.#...#";
        case 'T': return "#####..#....#....#....#....#....#..";
        case 'U': return "#...##...##...##...##...##...#.###.";
        case 'V': return "#...##...##...##...#.#.#..#.#...#..";
        case 'Z': return "#####....#...#...#...#...#....#####";
        default: return nullptr;
    }
}

// One logo half: a word in chunky blue capitals with a light top, a dark
// base, a drop shadow and an outline, on the yellow colour key.
void PaintLogoHalf(Bitmap& b, const SheetRect& half, const std::string& word, int scale, int left,
                   int top) {
    const int x = half.X, y = half.Y, w = half.W, h = half.H;
    FillRect(b, x, y, w, h, pal::Key);
    std::vector<uint8_t> mask(static_cast<size_t>(w * h), 0);  // 1 letter, 2 shadow
    auto at = [&](int px, int py) -> uint8_t& { return mask[static_cast<size_t>(py * w + px)]; };
    auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < w && py < h; };
    int cursor = left;
    for (char c : word) {
        const char* glyph = LogoGlyph(c);
        if (glyph) {
            for (int k = 0; k < 35; ++k) {
                if (glyph[k] != '#') continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = cursor + (k % 5) * scale + dx, py = top + (k / 5) * scale + dy;
                        if (inside(px, py)) at(px, py) = 1;
                    }
            }
            cursor += 6 * scale - 1;
        } else {
            cursor += 2 * scale;
        }
    }
    // Heavier strokes: every letter pixel spreads a little to the right.
    const int bold = scale / 4;
    for (int py = 0; py < h; ++py)
        for (int px = w - 1; px >= 0; --px)
            for (int d = 1; d <= bold && at(px, py) == 0; ++d)
                if (px - d >= 0 && at(px - d, py) == 1) at(px, py) = 3;
    for (uint8_t& m : mask)
        if (m == 3) m = 1;
    const int shadow = 3;
    for (int py = h - 1; py >= 0; --py)
        for (int px = w - 1; px >= 0; --px)
            if (at(px, py) == 1 && inside(px + shadow, py + shadow) && at(px + shadow, py + shadow) == 0)
                at(px + shadow, py + shadow) = 2;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            const uint8_t m = at(px, py);
            if (m == 0) {
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inside(px + dx, py + dy) && at(px + dx, py + dy) != 0) edge = true;
                if (edge) b.Set(x + px, y + py, pal::Outline);
                continue;
            }
            if (m == 2) {
                b.Set(x + px, y + py, pal::Indigo);
                continue;
            }
            const int row = (py - top) % (7 * scale);
            Colour c = pal::Blue;
            if (row < 2 * scale) c = pal::SkyBlue;
            else if (row >= 5 * scale) c = pal::SeaBlue;
            const bool lit = !inside(px, py - 1) || at(px, py - 1) != 1 || !inside(px - 1, py) ||
                             at(px - 1, py) != 1;
            if (lit) c = pal::Ice;
            b.Set(x + px, y + py, c);
        }
    }
}

}  // namespace

void PaintHotelBackdrops(Bitmap& back, Bitmap& sprites) {
    PaintTelevisionRoom(back);
    PaintTitlePicture(back);
    PaintRoomWall(back);
    // The upper half shows its right 276 columns, the lower half its left
    // 276, once slid in; both words are centred on the screen then.
    PaintLogoHalf(sprites, spritesheet::kLogoUpper, "DORB TUMBO", 5, 17, 31);
    PaintLogoHalf(sprites, spritesheet::kLogoLower, "ZUZIVA", 7, 15, 22);
}
