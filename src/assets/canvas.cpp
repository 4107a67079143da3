// The painting toolkit.
#include "assets/canvas.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/sheet_layout.h"

// Clips once to the half-open range x0..x1, y0..y1, so the loop can write through At without
// testing each pixel. With x = -3 and w = 5 only columns 0 and 1 are painted; a zero or negative
// size, or a rectangle wholly outside, gives an empty range.
void FillRect(Bitmap& b, int x, int y, int w, int h, Colour c) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, b.Width), y1 = std::min(y + h, b.Height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) b.At(px, py) = c;
}

void DrawRect(Bitmap& b, int x, int y, int w, int h, Colour c) {
    // Without this test a width of 0 would still paint a column at x - 1, because the edges below
    // are one pixel thick whatever the size.
    if (w <= 0 || h <= 0) return;
    FillRect(b, x, y, w, 1, c);
    FillRect(b, x, y + h - 1, w, 1, c);
    FillRect(b, x, y, 1, h, c);
    FillRect(b, x + w - 1, y, 1, h, c);
}

// Bresenham's line: dx is kept positive and dy negative, and err holds the balance between them.
// From (0, 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1). Equal
// end points paint a single pixel.
void DrawLine(Bitmap& b, int x0, int y0, int x1, int y1, Colour c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        b.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests must use the error from before either step; when both pass, the line moves
        // diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Paints one centred row per dy, widening span while the next pixel still meets the ellipse
// inequality. With both radii 2 the limit is 16 + 2 + 2 = 20, which gives rows of 3, 5, 5, 5 and 3
// pixels; a radius of 0 leaves a straight line or one pixel.
void FillEllipse(Bitmap& b, int cx, int cy, int rx, int ry, Colour c) {
    if (rx < 0 || ry < 0) return;
    // The inequality multiplies squares by squares, so it is worked in 64 bits to keep larger
    // radii from overflowing int.
    const long long rx2 = static_cast<long long>(rx) * rx, ry2 = static_cast<long long>(ry) * ry;
    for (int dy = -ry; dy <= ry; ++dy) {
        // Widest dx with dx^2/rx^2 + dy^2/ry^2 <= 1 (a little slack rounds the shape).
        int span = 0;
        if (ry == 0) span = rx;
        else
            while (span + 1 <= rx &&
                   (span + 1LL) * (span + 1) * ry2 + 1LL * dy * dy * rx2 <= rx2 * ry2 + rx2 / 2 + ry2 / 2)
                ++span;
        FillRect(b, cx - span, cy + dy, 2 * span + 1, 1, c);
    }
}

void FillCircle(Bitmap& b, int cx, int cy, int r, Colour c) { FillEllipse(b, cx, cy, r, r, c); }

// Uses the same inequality as FillEllipse, so the ring stays within that shape and can be laid
// over it. With both radii 2 it marks 12 pixels.
void DrawEllipse(Bitmap& b, int cx, int cy, int rx, int ry, Colour c) {
    if (rx < 0 || ry < 0) return;
    // Mark ellipse pixels whose 4-neighbourhood leaves the filled shape.
    auto inside = [&](int dx, int dy) {
        if (rx == 0 || ry == 0) return std::abs(dx) <= rx && std::abs(dy) <= ry;
        const long long rx2 = 1LL * rx * rx, ry2 = 1LL * ry * ry;
        return 1LL * dx * dx * ry2 + 1LL * dy * dy * rx2 <= rx2 * ry2 + rx2 / 2 + ry2 / 2;
    };
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (inside(dx, dy) && (!inside(dx + 1, dy) || !inside(dx - 1, dy) ||
                                   !inside(dx, dy + 1) || !inside(dx, dy - 1)))
                b.Set(cx + dx, cy + dy, c);
}

void DrawCircle(Bitmap& b, int cx, int cy, int r, Colour c) { DrawEllipse(b, cx, cy, r, r, c); }

// For each row, finds where the edges cross its centre line and fills between pairs of crossings.
// The right and bottom boundaries are left out: corners (0, 0), (4, 0), (4, 3), (0, 3) fill
// columns 0 to 3 of rows 0 to 2.
void FillPolygon(Bitmap& b, const std::vector<Point>& points, Colour c) {
    if (points.size() < 3) return;
    int minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<int> xs;
    for (int y = minY; y <= maxY; ++y) {
        xs.clear();
        // Vertices have whole coordinates, so a line at y + 0.5 never passes through one. Each
        // crossing is therefore counted once, and horizontal edges give none.
        const double sy = y + 0.5;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& d = points[(i + 1) % points.size()];
            if ((a.y <= sy && d.y > sy) || (d.y <= sy && a.y > sy)) {
                const double t = (sy - a.y) / static_cast<double>(d.y - a.y);
                xs.push_back(static_cast<int>(a.x + t * (d.x - a.x) + 0.5));
            }
        }
        // Crossings arrive in the order of the points, not from left to right, and must be sorted
        // before they are paired.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) FillRect(b, xs[i], y, xs[i + 1] - xs[i], 1, c);
    }
}

void GradientRect(Bitmap& b, int x, int y, int w, int h, Colour top, Colour bottom, int bands) {
    if (h <= 0) return;
    // More bands than rows would keep the last row from reaching the final band, and so the full
    // bottom colour.
    bands = std::max(1, std::min(bands, h));
    // The steps between the two colours are ordered dithers of them, so a
    // gradient stays within the palette.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int row = 0; row < h; ++row) {
        const int band = row * bands / h;
        // With 6 bands the shares are 0, 3, 6, 9, 12 and 16 of every 16 pixels. A single band has
        // share 0 and is all top colour.
        const int share = band * 16 / std::max(bands - 1, 1);  // 0: all top, 16: all bottom
        for (int col = 0; col < w; ++col) {
            const int px = x + col, py = y + row;
            // The remainder of a negative number is negative in C++, so 4 is added to keep the
            // index in 0..3: -1 becomes 3. Using bitmap coordinates lets the patterns of
            // neighbouring gradients join.
            b.Set(px, py, kBayer[((py % 4) + 4) % 4][((px % 4) + 4) % 4] < share ? bottom : top);
        }
    }
}

// Colour a goes where px + py is even. The parity comes from bitmap coordinates, so adjoining
// areas continue the same checkerboard.
void DitherRect(Bitmap& b, int x, int y, int w, int h, Colour a, Colour c) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) b.Set(px, py, ((px + py) & 1) ? c : a);
}

void DrawPixelMap(Bitmap& b, int x, int y, const std::vector<std::string>& rows,
                  const PixelPalette& palette) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            const char ch = row[i];
            // Skipped before the lookup, so a palette entry for either character has no effect.
            if (ch == '.' || ch == ' ') continue;
            // The match is case-sensitive, so 'p' and 'P' can be different colours; the first
            // matching entry wins.
            for (const auto& entry : palette) {
                if (entry.first == ch) {
                    b.Set(x + static_cast<int>(i), y + static_cast<int>(r), entry.second);
                    break;
                }
            }
        }
    }
}

void DrawPixelMap(Bitmap& b, int x, int y, std::initializer_list<const char*> rows,
                  const PixelPalette& palette) {
    DrawPixelMap(b, x, y, std::vector<std::string>(rows.begin(), rows.end()), palette);
}

std::vector<std::string> MirrorRows(const std::vector<std::string>& rows) {
    size_t width = 0;
    for (const std::string& r : rows) width = std::max(width, r.size());
    std::vector<std::string> out;
    for (std::string r : rows) {
        // Short rows are padded before the reversal, or they would lose their place: in a width of
        // 4, "ab" becomes "..ba".
        r.resize(width, '.');
        std::reverse(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

void CopyRect(const Bitmap& src, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy,
              bool mirror) {
    if (!mirror) {
        // Through a temporary, so a copy within one bitmap may overlap itself.
        Bitmap tmp(w, h);
        CopyBlock(src, sx, sy, w, h, tmp, 0, 0);
        CopyBlock(tmp, 0, 0, w, h, dst, dx, dy);
        return;
    }
    // Source column col lands in column w - 1 - col of the target. Pixels are written straight to
    // dst with no temporary, so a mirrored copy needs blocks that do not overlap; source pixels
    // outside src leave the target as it was.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (src.Contains(sx + col, sy + row))
                dst.Set(dx + w - 1 - col, dy + row, src.At(sx + col, sy + row));
}

void OutlineFigure(Bitmap& b, int x, int y, int w, int h) {
    auto figure = [&](int px, int py) {
        if (px < x || py < y || px >= x + w || py >= y + h || !b.Contains(px, py)) return false;
        const Colour c = b.At(px, py);
        // Existing outline does not count as figure, so a sprite drawn with its own border gains
        // no second ring around it.
        return c != pal::Key && c != pal::Outline;
    };
    std::vector<Point> ring;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            if (!b.Contains(px, py) || b.At(px, py) != pal::Key) continue;
            // Diagonal neighbours are not tested: a lone figure pixel gets four outline pixels and
            // its corners stay key.
            if (figure(px - 1, py) || figure(px + 1, py) || figure(px, py - 1) || figure(px, py + 1))
                ring.push_back({px, py});
        }
    for (const Point& p : ring) b.At(p.x, p.y) = pal::Outline;
}

namespace {

// 3 x 5 glyphs, one 15-character string per glyph, rows top to bottom.
const char* TinyGlyph(char c) {
    // Lower case shares the capitals' glyphs. The cast is needed because toupper is undefined for
    // negative char values.
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A': return ".#.#.#####.##.#";
        case 'B': return "##.#.###.#.###.";
        case 'C': return ".###..#..#...##";
        case 'D': return "##.#.##.##.###.";
        case 'E': return "####..##.#..###";
        case 'F': return "####..##.#..#..";
        case 'G': return ".###..#.##.#.##";
        case 'H': return "#.##.#####.##.#";
        case 'I': return "###.#..#..#.###";
        case 'J': return "..#..#..##.#.#.";
        case 'K': return "#.##.###.#.##.#";
        case 'L': return "#..#..#..#..###";
        case 'M': return "#.########.##.#";
        case 'N': return "##.#.##.##.##.#";
        case 'O': return ".#.#.##.##.#.#.";
        case 'P': return "##.#.###.#..#..";
        case 'Q': return ".#.#.##.###..##";
        case 'R': return "##.#.###.#.##.#";
        case 'S': return ".###...#...###.";
        case 'T': return "###.#..#..#..#.";
        case 'U': return "#.##.##.##.####";
        case 'V': return "#.##.##.##.#.#.";
        case 'W': return "#.##.########.#";
        case 'X': return "#.##.#.#.#.##.#";
        case 'Y': return "#.##.#.#..#..#.";
        case 'Z': return "###..#.#.#..###";
        case '0': return "####.##.##.####";
        case '1': return ".#.##..#..#.###";
        case '2': return "###..#####..###";
        case '3': return "###..#.##..####";
        case '4': return "#.##.####..#..#";
        case '5': return "####..###..####";
        case '6': return "####..####.####";
        case '7': return "###..#.#..#..#.";
        case '8': return "####.#####.####";
        case '9': return "####.####..####";
        case '.': return ".............#.";
        case ',': return "..........#.#..";
        case ':': return "....#.....#....";
        case '-': return "......###......";
        case '!': return ".#..#..#.....#.";
        case '?': return "###..#.#.....#.";
        case '/': return "..#..#.#.#..#..";
        case '\'': return ".#..#..........";
        case '(': return ".#.#..#..#...#.";
        case ')': return ".#...#..#..#.#.";
        case '+': return "....#.###.#....";
        case '&': return ".#.#.#.#.#.#.##";
        // A space or a character without a glyph is blank but still takes up its advance in
        // DrawTinyText.
        default: return "...............";
    }
}

}  // namespace

void DrawTinyText(Bitmap& b, int x, int y, const std::string& text, Colour c, int scale) {
    scale = std::max(scale, 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char* glyph = TinyGlyph(text[i]);
        const int gx = x + static_cast<int>(i) * 4 * scale;
        // Index k is column k % 3 of row k / 3, and each '#' becomes a block of scale x scale
        // pixels.
        for (int k = 0; k < 15 && glyph[k]; ++k)
            if (glyph[k] == '#') FillRect(b, gx + (k % 3) * scale, y + (k / 3) * scale, scale, scale, c);
    }
}

int TinyTextWidth(const std::string& text, int scale) {
    // The gap after the last character is not counted: 8 characters at scale 3 are 8 * 12 - 3 = 93
    // pixels wide. Scale is raised to at least 1 as in DrawTinyText, so both agree.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * std::max(scale, 1) - std::max(scale, 1);
}

void PrepareCell(Bitmap& sprites, int col, int row) {
    const SheetRect cell = spritesheet::Cell(col, row);
    // The separator colour covers the whole pitch first and the key then covers the cell itself,
    // leaving only the border strip magenta. This wipes earlier artwork, so it must come before
    // any painting in the cell.
    FillRect(sprites, cell.X, cell.Y, spritesheet::kCellPitch, spritesheet::kCellPitch, pal::Magenta);
    FillRect(sprites, cell.X, cell.Y, cell.W, cell.H, pal::Key);
}
