// The museum pictures on the background sheet, each one of our own drawing:
// two home computers, the old game's cassette cover, and an in-game screen
// and a title screen for each of its two 8-bit versions (one with a pale
// blue border and grey loading stripes, one on black with bright colours).
#include <algorithm>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "assets/room_figures.h"
#include "base/sheet_layout.h"

namespace {

// A pixel map with every pixel drawn as an sx x sy block.
void DrawScaledMap(Bitmap& b, int x, int y, const std::vector<std::string>& rows, int sx, int sy) {
    const PixelPalette& palette = RoomsPalette();
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const char ch = rows[r][i];
            for (const auto& entry : palette)
                if (entry.first == ch) {
                    FillRect(b, x + static_cast<int>(i) * sx, y + static_cast<int>(r) * sy, sx, sy, entry.second);
                    break;
                }
        }
}

// Text with a one-pixel drop shadow.
void ShadowText(Bitmap& b, int x, int y, const std::string& text, Colour c, Colour shadow, int scale) {
    DrawTinyText(b, x + scale / 2 + 1, y + scale / 2 + 1, text, shadow, scale);
    DrawTinyText(b, x, y, text, c, scale);
}

void CentredText(Bitmap& b, int cx, int y, const std::string& text, Colour c, int scale = 1) {
    DrawTinyText(b, cx - TinyTextWidth(text, scale) / 2, y, text, c, scale);
}

// The little hero of the old game, and its hotel enemy, as the 8-bit
// versions drew them.
const std::vector<std::string> kOldHero = {
    "..rrr.", ".rrrrr", "..sss.", "..sss.", ".bbbb.", "bbbbbb", "s.bb.s", "..BB..", ".B..B.", ".n..n.",
};
const std::vector<std::string> kOldEnemy = {
    ".nnnn.", "nnnnnn", "..ss..", "..ss..", ".wrwr.", "wrwrwr", "s.wr.s", "..BB..", ".B..B.", ".n..n.",
};
// The same figures in one colour each, as on the black version.
std::vector<std::string> OneColour(const std::vector<std::string>& rows, char c) {
    std::vector<std::string> out = rows;
    for (std::string& r : out)
        for (char& ch : r)
            if (ch != '.') ch = c;
    return out;
}

// ---- The keyboard computer in its box (192 x 99). ----

void PaintKeys(Bitmap& b, int x, int y, int cols, int rows, int kw, int kh, Colour key, Colour top, int stagger) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int kx = x + c * (kw + 1) + r * stagger, ky = y + r * (kh + 1);
            FillRect(b, kx, ky, kw, kh, key);
            FillRect(b, kx, ky, kw, 1, top);
        }
}

void PaintBoxedComputer(Bitmap& b, int ox, int oy) {
    const int w = 192, h = 99;
    GradientRect(b, ox, oy, w, h, pal::SeaBlue, pal::Indigo, 8);
    FillRect(b, ox, oy + 84, w, h - 84, pal::DarkBrown);
    FillRect(b, ox, oy + 84, w, 1, pal::Brown);
    // The lid standing open behind, printed with rainbow stripes and the name.
    FillRect(b, ox + 22, oy + 4, 150, 46, pal::Outline);
    FillRect(b, ox + 23, oy + 5, 148, 44, pal::NearBlack);
    const Colour stripes[] = {pal::Red, pal::Orange, pal::Yellow, pal::Green, pal::SkyBlue};
    for (int i = 0; i < 5; ++i)
        FillPolygon(b, {{ox + 118 + i * 6, oy + 5}, {ox + 124 + i * 6, oy + 5}, {ox + 100 + i * 6, oy + 49},
                        {ox + 94 + i * 6, oy + 49}},
                    stripes[i]);
    ShadowText(b, ox + 30, oy + 10, "KEYLARK", pal::White, pal::DimGrey, 2);
    DrawTinyText(b, ox + 30, oy + 24, "HOME COMPUTER", pal::SkyBlue);
    DrawTinyText(b, ox + 30, oy + 31, "64K COLOUR SOUND", pal::SteelGrey);
    // The tray: styrofoam and the computer in it.
    FillPolygon(b, {{ox + 14, oy + 46}, {ox + 178, oy + 46}, {ox + 186, oy + 60}, {ox + 6, oy + 60}}, pal::Ice);
    FillPolygon(b, {{ox + 14, oy + 46}, {ox + 178, oy + 46}, {ox + 180, oy + 49}, {ox + 12, oy + 49}}, pal::White);
    // The computer: a wedge-shaped beige case with brown keys.
    FillPolygon(b, {{ox + 30, oy + 40}, {ox + 162, oy + 40}, {ox + 170, oy + 58}, {ox + 22, oy + 58}}, pal::Outline);
    FillPolygon(b, {{ox + 31, oy + 41}, {ox + 161, oy + 41}, {ox + 168, oy + 57}, {ox + 24, oy + 57}}, pal::Skin);
    FillRect(b, ox + 31, oy + 41, 130, 1, pal::White);
    PaintKeys(b, ox + 38, oy + 43, 16, 3, 6, 2, pal::DarkBrown, pal::Brown, 1);
    FillRect(b, ox + 60, oy + 53, 56, 2, pal::DarkBrown);
    FillRect(b, ox + 60, oy + 53, 56, 1, pal::Brown);
    for (int i = 0; i < 4; ++i) FillRect(b, ox + 150, oy + 43 + i * 3, 8, 2, pal::Tan);
    FillRect(b, ox + 28, oy + 55, 3, 1, pal::PureRed);
    // The front of the tray: cardboard with a printed band.
    FillRect(b, ox + 6, oy + 60, 181, 32, pal::Outline);
    FillRect(b, ox + 7, oy + 61, 179, 30, pal::Tan);
    FillRect(b, ox + 7, oy + 61, 179, 2, pal::Skin);
    FillRect(b, ox + 7, oy + 70, 179, 12, pal::NearBlack);
    for (int i = 0; i < 5; ++i) FillRect(b, ox + 150 + i * 6, oy + 70, 4, 12, stripes[i]);
    DrawTinyText(b, ox + 14, oy + 72, "KEYLARK", pal::White, 1);
    DrawTinyText(b, ox + 52, oy + 73, "HOME COMPUTER", pal::Yellow, 1);
    FillRect(b, ox + 7, oy + 89, 179, 2, pal::Brown);
    // Studio shine on the lid.
    DrawLine(b, ox + 160, oy + 6, ox + 150, oy + 24, pal::Ice);
}

// ---- The rubber-key computer (168 x 115). ----

void PaintRubberKeyComputer(Bitmap& b, int ox, int oy) {
    const int w = 168, h = 115;
    GradientRect(b, ox, oy, w, h, pal::DimGrey, pal::DarkGrey, 6);
    FillRect(b, ox, oy + 88, w, h - 88, pal::Brown);
    FillRect(b, ox, oy + 88, w, 1, pal::Tan);
    for (int y = oy + 94; y < oy + h; y += 7) DrawLine(b, ox, y, ox + w - 1, y + 2, pal::DarkBrown);
    // The dark case seen from above, with its shadow on the desk.
    FillPolygon(b, {{ox + 22, oy + 28}, {ox + 146, oy + 28}, {ox + 160, oy + 92}, {ox + 8, oy + 92}}, pal::DarkBrown);
    FillPolygon(b, {{ox + 20, oy + 24}, {ox + 148, oy + 24}, {ox + 160, oy + 86}, {ox + 8, oy + 86}}, pal::Outline);
    FillPolygon(b, {{ox + 21, oy + 25}, {ox + 147, oy + 25}, {ox + 158, oy + 84}, {ox + 10, oy + 84}}, pal::NearBlack);
    FillRect(b, ox + 9, oy + 84, 150, 4, pal::Outline);
    FillRect(b, ox + 21, oy + 25, 127, 1, pal::DimGrey);
    // Four rows of grey rubber keys, widening towards the front.
    for (int r = 0; r < 4; ++r) {
        const int y = oy + 36 + r * 11;
        const int left = ox + 26 - r * 3 + (r % 2) * 3, kw = 10 + (r + 1) / 2;
        for (int c = 0; c < 10; ++c) {
            const int x = left + c * (kw + 2);
            FillRect(b, x, y, kw, 7, pal::Grey);
            FillRect(b, x, y, kw, 2, pal::SteelGrey);
            FillRect(b, x + 1, y + 7, kw - 1, 1, pal::Outline);
            b.Set(x + 2, y + 4, pal::White);
        }
    }
    // Its name on the left and a pair of coloured stripes in the right
    // corner of the strip above the keys, clear of them.
    DrawTinyText(b, ox + 26, oy + 28, "TORVEX", pal::SteelGrey);
    DrawTinyText(b, ox + 52, oy + 28, "48", pal::White);
    FillPolygon(b, {{ox + 127, oy + 27}, {ox + 131, oy + 27}, {ox + 134, oy + 34}, {ox + 130, oy + 34}}, pal::SkyBlue);
    FillPolygon(b, {{ox + 132, oy + 27}, {ox + 136, oy + 27}, {ox + 139, oy + 34}, {ox + 135, oy + 34}}, pal::Teal);
    // Cable to the back.
    DrawLine(b, ox + 150, oy + 26, ox + 166, oy + 8, pal::NearBlack);
    DrawLine(b, ox + 151, oy + 26, ox + 167, oy + 9, pal::Outline);
}

// ---- In-game screens of the two versions (195 x 142). ----

// The hotel corridor with `floors` floors of doors and a lift, on either
// version; `bright` picks the black version's flat bright colours.
void PaintCorridorScreen(Bitmap& b, int x0, int y0, int w, int h, bool bright) {
    const int floors = 3;
    const int floorH = h / floors;
    for (int f = 0; f < floors; ++f) {
        const int fy = y0 + f * floorH;
        if (!bright) {
            FillRect(b, x0, fy, w, floorH - 4, pal::Indigo);
            DitherRect(b, x0, fy + 2, w, 2, pal::Indigo, pal::Blue);
            FillRect(b, x0, fy + floorH - 4, w, 4, pal::Red);
            for (int x = x0 + (f % 2) * 4; x < x0 + w; x += 8) FillRect(b, x, fy + floorH - 4, 1, 2, pal::DeepPurple);
        } else {
            for (int x = x0; x < x0 + w; x += 4) FillRect(b, x, fy + floorH - 2, 2, 2, pal::Cyan);
        }
        // Doors left and right of the lift.
        for (int d = 0; d < 6; ++d) {
            const int dx = x0 + 6 + d * (w - 12) / 6 + (d >= 3 ? 16 : 0) - (d >= 3 ? 8 : 0);
            const int dw = 12, dh = floorH - 12, dy = fy + floorH - 4 - dh;
            if (d == 3) continue;
            if (bright) {
                FillRect(b, dx, dy, dw, dh, pal::Rose);
                DrawRect(b, dx, dy, dw, dh, pal::White);
                FillRect(b, dx + 8, dy + dh / 2, 2, 2, pal::Yellow);
            } else {
                FillRect(b, dx - 1, dy - 1, dw + 2, dh + 1, pal::Orange);
                FillRect(b, dx, dy, dw, dh, pal::Red);
                FillRect(b, dx + 2, dy + 2, dw - 4, dh / 2 - 3, pal::DeepPurple);
                FillRect(b, dx + 8, dy + dh / 2, 2, 2, pal::Yellow);
            }
        }
        // The lift in the middle with the floor number above it.
        const int lx = x0 + w / 2 - 10, lw = 20, lh = floorH - 10, ly = fy + floorH - 4 - lh;
        if (bright) {
            FillRect(b, lx, ly, lw, lh, pal::PureBlue);
            DrawLine(b, lx + lw / 2, ly, lx + lw / 2, ly + lh - 1, pal::White);
            DrawTinyText(b, lx + 8, ly - 7, std::to_string(3 - f), pal::Yellow);
        } else {
            FillRect(b, lx - 1, ly - 1, lw + 2, lh + 1, pal::SteelGrey);
            FillRect(b, lx, ly, lw, lh, pal::SkyBlue);
            DrawLine(b, lx + lw / 2, ly, lx + lw / 2, ly + lh - 1, pal::Blue);
            DrawTinyText(b, lx + 8, ly - 7, std::to_string(3 - f), pal::White);
        }
    }
}

void PaintOldGameScreenPale(Bitmap& b, int ox, int oy) {
    const int w = 195, h = 142;
    FillRect(b, ox, oy, w, h, pal::SkyBlue);
    const int sx = ox + 12, sy = oy + 14, sw = 171, sh = 114;
    FillRect(b, sx, sy, sw, sh, pal::Indigo);
    FillRect(b, sx, sy, sw, 9, pal::NearBlack);
    DrawTinyText(b, sx + 3, sy + 2, "SCORE 000120", pal::White);
    DrawTinyText(b, sx + 110, sy + 2, "MEN 3", pal::LightGreen);
    PaintCorridorScreen(b, sx, sy + 9, sw, sh - 9, false);
    const int floorH = (sh - 9) / 3;
    DrawScaledMap(b, sx + 40, sy + 9 + 2 * floorH - 4 - 20, kOldHero, 2, 2);
    DrawScaledMap(b, sx + 120, sy + 9 + floorH - 4 - 20, kOldEnemy, 2, 2);
    DrawScaledMap(b, sx + 20, sy + 9 + 3 * floorH - 4 - 20, MirrorRows(kOldEnemy), 2, 2);
}

void PaintOldGameScreenBlack(Bitmap& b, int ox, int oy) {
    const int w = 195, h = 142;
    FillRect(b, ox, oy, w, h, pal::Black);
    const int sx = ox + 8, sy = oy + 8, sw = 179, sh = 112;
    PaintCorridorScreen(b, sx, sy, sw, sh, true);
    const int floorH = sh / 3;
    DrawScaledMap(b, sx + 128, sy + 2 * floorH - 2 - 20, OneColour(kOldHero, 'w'), 2, 2);
    DrawScaledMap(b, sx + 30, sy + floorH - 2 - 20, OneColour(kOldEnemy, 'y'), 2, 2);
    DrawScaledMap(b, sx + 90, sy + 3 * floorH - 2 - 20, OneColour(kOldEnemy, 'l'), 2, 2);
    DrawTinyText(b, ox + 8, oy + 126, "SCORE 00340", pal::Yellow);
    DrawTinyText(b, ox + 112, oy + 126, "LIVES", pal::Cyan);
    for (int i = 0; i < 3; ++i) DrawScaledMap(b, ox + 134 + i * 9, oy + 122, OneColour(kOldHero, 'p'), 1, 1);
}

// ---- Title screens of the two versions (202 x 144). ----

void PaintTitleGrey(Bitmap& b, int ox, int oy) {
    const int w = 202, h = 144;
    // Loading stripes of greys across the border.
    const Colour greys[] = {pal::DimGrey, pal::SteelGrey, pal::DarkGrey, pal::Grey, pal::Ice};
    int n = 7;
    for (int y = oy; y < oy + h;) {
        const int band = std::min(2 + n % 5, oy + h - y);
        FillRect(b, ox, y, w, band, greys[n % 5]);
        y += band;
        n = (n * 17 + 3) % 61;
    }
    // The picture: a grey night over the hotel, the name in big letters.
    const int px = ox + 16, py = oy + 14, pw = 170, ph = 116;
    GradientRect(b, px, py, pw, ph, pal::DarkGrey, pal::Grey, 7);
    FillCircle(b, px + 146, py + 16, 8, pal::Ice);
    FillCircle(b, px + 150, py + 13, 7, pal::Grey);
    ShadowText(b, px + 10, py + 8, "DORB", pal::White, pal::DimGrey, 5);
    ShadowText(b, px + 40, py + 38, "TUMBO", pal::Ice, pal::DimGrey, 5);
    // The hotel: four floors of windows.
    FillRect(b, px + 30, py + 70, 110, 46, pal::DimGrey);
    FillRect(b, px + 26, py + 66, 118, 4, pal::SteelGrey);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c) {
            const bool lit = (r * 5 + c * 3) % 4 != 0;
            FillRect(b, px + 36 + c * 11, py + 73 + r * 10, 6, 6, lit ? pal::Ice : pal::DarkGrey);
        }
    FillRect(b, px + 78, py + 104, 14, 12, pal::DarkGrey);
    DrawTinyText(b, px + 4, py + ph - 7, "QUILLFROST", pal::White);
}

void PaintTitleBlack(Bitmap& b, int ox, int oy) {
    const int w = 202, h = 144;
    FillRect(b, ox, oy, w, h, pal::Black);
    ShadowText(b, ox + 12, oy + 10, "DORB TUMBO", pal::Yellow, pal::PureRed, 4);
    DrawLine(b, ox + 10, oy + 34, ox + w - 10, oy + 34, pal::Cyan);
    // The hero, big, between two rows of twinkles.
    DrawScaledMap(b, ox + 20, oy + 44, OneColour(kOldHero, 'w'), 4, 4);
    DrawScaledMap(b, ox + 20, oy + 44, {"..rrr.", ".rrrrr"}, 4, 4);
    DrawTinyText(b, ox + 60, oy + 48, "1 KEYBOARD", pal::White);
    DrawTinyText(b, ox + 60, oy + 58, "2 JOYSTICK", pal::White);
    DrawTinyText(b, ox + 60, oy + 68, "3 REDEFINE KEYS", pal::White);
    DrawTinyText(b, ox + 60, oy + 82, "0 START GAME", pal::LightGreen);
    const Colour twinkle[] = {pal::Rose, pal::Cyan, pal::Yellow, pal::LightGreen, pal::White};
    for (int i = 0; i < 24; ++i) b.Set(ox + 8 + i * 8, oy + 100 + (i * 7) % 5, twinkle[i % 5]);
    DrawTinyText(b, ox + 12, oy + 112, "(C) 1984 QUILLFROST", pal::Cyan);
    DrawTinyText(b, ox + 12, oy + 122, "CODE AND MUSIC O.BRENDLE", pal::Rose);
    DrawLine(b, ox + 10, oy + 134, ox + w - 10, oy + 134, pal::Cyan);
}

// ---- The cassette box cover (123 x 182). ----

void PaintCover(Bitmap& b, int ox, int oy) {
    const int w = 123, h = 182;
    // The clear plastic case: a plain dark hinge band at the top, grey edges.
    FillRect(b, ox, oy, w, h, pal::Outline);
    FillRect(b, ox + 1, oy + 1, w - 2, 11, pal::NearBlack);
    FillRect(b, ox + 1, oy + 12, w - 2, h - 13, pal::SteelGrey);
    // The inlay: a night sky over the hotel.
    const int ix = ox + 5, iy = oy + 14, iw = w - 10, ih = h - 19;
    GradientRect(b, ix, iy, iw, ih, pal::NearBlack, pal::Purple, 8);
    for (int i = 0; i < 16; ++i) b.Set(ix + (i * 37) % iw, iy + 40 + (i * 23) % 40, pal::White);
    FillCircle(b, ix + 104, iy + 60, 5, pal::Yellow);
    FillCircle(b, ix + 106, iy + 58, 4, pal::NearBlack);
    // Title in two lines.
    ShadowText(b, ix + (iw - TinyTextWidth("DORB", 5)) / 2, iy + 4, "DORB", pal::Yellow, pal::Orange, 5);
    ShadowText(b, ix + (iw - TinyTextWidth("TUMBO", 4)) / 2, iy + 32, "TUMBO", pal::Cyan, pal::SeaBlue, 4);
    // The hotel front: four floors of lit windows and a red door.
    const int hx = ix + 22, hy = iy + 70, hw = 76, hh = 68;
    FillRect(b, hx - 3, hy - 4, hw + 6, 4, pal::DarkBrown);
    FillRect(b, hx, hy, hw, hh, pal::Brown);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const bool lit = (r * 3 + c) % 3 != 1;
            FillRect(b, hx + 5 + c * 14, hy + 5 + r * 14, 8, 9, pal::DarkBrown);
            FillRect(b, hx + 6 + c * 14, hy + 6 + r * 14, 6, 7, lit ? pal::Yellow : pal::Indigo);
        }
    FillRect(b, hx + 31, hy + hh - 12, 14, 12, pal::Red);
    DrawTinyText(b, hx + 28, hy - 11, "HOTEL", pal::Pink);
    // The hero out front, waving.
    DrawScaledMap(b, ix + 6, iy + ih - 40, kOldHero, 3, 3);
    // The banner at the bottom.
    FillRect(b, ix, iy + ih - 10, iw, 10, pal::Red);
    CentredText(b, ix + iw / 2, iy + ih - 8, "14 GAMES IN 1!", pal::White);
    // The publisher's name under the hotel: the museum prints its card's
    // second line over the plain hinge band at the top.
    CentredText(b, ix + iw / 2 + 8, iy + ih - 18, "QUILLFROST", pal::SteelGrey);
    // A glint on the plastic.
    DrawLine(b, ox + 100, oy + 16, ox + 116, oy + 40, pal::White);
}

}  // namespace

void PaintMuseumPictures(Bitmap& back) {
    PaintBoxedComputer(back, backsheet::kBoxedComputer.X, backsheet::kBoxedComputer.Y);
    PaintRubberKeyComputer(back, backsheet::kRubberKeyComputer.X, backsheet::kRubberKeyComputer.Y);
    PaintOldGameScreenPale(back, backsheet::kOldGameScreenPale.X, backsheet::kOldGameScreenPale.Y);
    PaintOldGameScreenBlack(back, backsheet::kOldGameScreenBlack.X, backsheet::kOldGameScreenBlack.Y);
    PaintTitleGrey(back, backsheet::kTitleScreenGrey.X, backsheet::kTitleScreenGrey.Y);
    PaintTitleBlack(back, backsheet::kTitleScreenBlack.X, backsheet::kTitleScreenBlack.Y);
    PaintCover(back, backsheet::kBoxCover.X, backsheet::kBoxCover.Y);
}
