// The bitmap font: 49 glyphs of 10 x 20 in one strip of the sprite sheet,
// letters white and digits red, each with a dark edge on the yellow key,
// plus the two 20 x 20 icons (the hero's face for lives, a smiley for the
// score) and the grey "no glyph" box shown for unknown characters.
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/painters.h"
#include "base/sheet_layout.h"

namespace {

constexpr int kStripX = spritesheet::kFontStrip.X;  // the no-glyph block; glyph p starts at 150 + 10p
constexpr int kStripY = spritesheet::kFontStrip.Y;
constexpr int kGlyphW = 10;
constexpr int kGlyphH = 20;
// Where a glyph's body starts inside its cell: one column for the left
// outline, two rows above the capitals (outline on the third). The capital
// height is 14 rows, so the base line is row 16 of the cell.
constexpr int kBodyX = 1;
constexpr int kBodyY = 3;

// One glyph body, 7 columns wide. Seven rows are doubled in height (the bold
// 2 x 2 stroke of the capitals and digits); any other number of rows is used
// as it stands, from the top of the capitals down (up to 16 rows, so the
// comma may hang below the base line).
struct GlyphArt {
    char Ch;
    std::vector<const char*> Rows;
};

const std::vector<GlyphArt>& Glyphs() {
    static const std::vector<GlyphArt> glyphs = {
        {'A', {".#####.", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"}},
        {'B', {"######.", "##...##", "##...##", "######.", "##...##", "##...##", "######."}},
        {'C', {".#####.", "##...##", "##.....", "##.....", "##.....", "##...##", ".#####."}},
        {'D', {"#####..", "##..##.", "##...##", "##...##", "##...##", "##..##.", "#####.."}},
        {'E', {"#######", "##.....", "##.....", "#####..", "##.....", "##.....", "#######"}},
        {'F', {"#######", "##.....", "##.....", "#####..", "##.....", "##.....", "##....."}},
        {'G', {".#####.", "##...##", "##.....", "##.####", "##...##", "##...##", ".######"}},
        {'H', {"##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"}},
        {'I', {".#####.", "..###..", "..###..", "..###..", "..###..", "..###..", ".#####."}},
        {'J', {"..#####", "....##.", "....##.", "....##.", "##..##.", "##..##.", ".####.."}},
        {'K', {"##...##", "##..##.", "##.##..", "####...", "##.##..", "##..##.", "##...##"}},
        {'L', {"##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######"}},
        {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
        {'N', {"##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##"}},
        // O is round on all four corners and D square on its left, so the two
        // never read alike.
        {'O', {"..###..", ".##.##.", "##...##", "##...##", "##...##", ".##.##.", "..###.."}},
        {'P', {"######.", "##...##", "##...##", "######.", "##.....", "##.....", "##....."}},
        {'Q', {"..###..", ".##.##.", "##...##", "##...##", "##.#.##", ".##.##.", "..##.##"}},
        {'R', {"######.", "##...##", "##...##", "######.", "##.##..", "##..##.", "##...##"}},
        {'S', {".#####.", "##...##", "##.....", ".#####.", ".....##", "##...##", ".#####."}},
        {'T', {"#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###.."}},
        {'U', {"##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."}},
        {'V', {"##...##", "##...##", "##...##", "##...##", ".##.##.", "..###..", "...#..."}},
        {'X', {"##...##", "##...##", ".##.##.", "..###..", ".##.##.", "##...##", "##...##"}},
        {'Y', {"##...##", "##...##", ".##.##.", "..###..", "..###..", "..###..", "..###.."}},
        {'Z', {"#######", ".....##", "....##.", "...##..", "..##...", ".##....", "#######"}},
        {'W', {"##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"}},
        {'1', {"..###..", ".####..", "..###..", "..###..", "..###..", "..###..", "#######"}},
        {'2', {".#####.", "##...##", ".....##", "..####.", ".##....", "##.....", "#######"}},
        {'3', {".#####.", "##...##", ".....##", "..####.", ".....##", "##...##", ".#####."}},
        {'4', {"...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "....##."}},
        {'5', {"#######", "##.....", "######.", ".....##", ".....##", "##...##", ".#####."}},
        {'6', {".#####.", "##.....", "##.....", "######.", "##...##", "##...##", ".#####."}},
        {'7', {"#######", ".....##", "....##.", "...##..", "..##...", "..##...", "..##..."}},
        {'8', {".#####.", "##...##", "##...##", ".#####.", "##...##", "##...##", ".#####."}},
        {'9', {".#####.", "##...##", "##...##", ".######", ".....##", ".....##", ".#####."}},
        {'0', {".#####.", "##...##", "##..###", "##.#.##", "###..##", "##...##", ".#####."}},
        // A short mark sitting on the base line.
        {'.', {".......", ".......", ".......", ".......", ".......", ".......", "..###.."}},
        {'*',
         {".......", ".......", "...#...", "...#...", "#..#..#", ".#####.", "..###..", ".#####.",
          "#..#..#", "...#...", "...#...", ".......", ".......", "......."}},
        // The multiplication sign of the counters, smaller than a capital and
        // centred at mid height.
        {'#',
         {".......", ".......", ".......", ".#...#.", "###.###", ".#####.", "..###..", ".#####.",
          "###.###", ".#...#.", ".......", ".......", ".......", "......."}},
        {'!', {"..###..", "..###..", "..###..", "..###..", "...#...", ".......", "..###.."}},
        {' ', {}},
        // The mid-height dot, used as a hyphen and a bullet.
        {'\xB0',
         {".......", ".......", ".......", ".......", ".......", "..###..", "..###..", "..###..",
          ".......", ".......", ".......", ".......", ".......", "......."}},
        {'?', {".#####.", "##...##", ".....##", "...###.", "..##...", ".......", "..##..."}},
        // The comma hangs two rows below the base line.
        {',',
         {".......", ".......", ".......", ".......", ".......", ".......", ".......", ".......",
          ".......", ".......", "...###.", "...###.", "...###.", "...###.", "..##...", ".##...."}},
        {'&', {".###...", "##.##..", "##.##..", ".###...", "##.##.#", "##..##.", ".###.##"}},
    };
    return glyphs;
}

// The left half of a left-right symmetric picture, mirrored into a full row.
std::string Sym(const std::string& left) { return left + std::string(left.rbegin(), left.rend()); }

// The hero's face in his red cap for the lives counter "[]": 16 x 16 at the
// bottom of the 20 x 20 pair, so that the counter hides as little as it can
// of an enemy walking behind it at the bottom right of the screen.
std::vector<std::string> HeroFace() {
    std::vector<std::string> rows = {
        Sym(".........."), Sym(".........."), Sym(".........."), Sym(".........."),
        Sym("......kkkk"), Sym("....kkrrrr"), Sym("...krrrrrr"), Sym("...krrrrrr"),
        Sym("..kkrrrrrr"), Sym("..kddddddd"), Sym("..kkkkkkkk"), Sym("...khhssss"),
        Sym("..ksssenss"), Sym("..ksssnnss"), Sym("..kssssssS"), Sym("..ksppssss"),
        Sym("...ksssmss"), Sym("...kssssmm"), Sym("....kkssss"), Sym("......kkkk"),
    };
    // A shine on the cap's crown, on the left only.
    rows[6][7] = 'w';
    rows[6][8] = 'w';
    rows[7][6] = 'w';
    return rows;
}

// A round smiling face, 20 x 20, for the score counter "()".
std::vector<std::string> Smiley() {
    std::vector<std::string> rows = {
        Sym("......kkkk"), Sym("....kkyyyy"), Sym("...kyyyyyy"), Sym("..kyyyyyyy"),
        Sym(".kyyyyyyyy"), Sym(".kyyyyyyyy"), Sym("kyyyynyyyy"), Sym("kyyynnyyyy"),
        Sym("kyyynnyyyy"), Sym("kyyyyyyyyy"), Sym("kyyyyyyyyy"), Sym("kynyyyyyyy"),
        Sym("kyynyyyyyy"), Sym("kyyynnyyyy"), Sym(".kyyyynnnn"), Sym(".koyyyyyyy"),
        Sym("..kooyyyyy"), Sym("...kooooyy"), Sym("....kkoooo"), Sym("......kkkk"),
    };
    // Light from the top left: a highlight there, shade stays on the lower rim.
    rows[2][6] = 'w';
    rows[2][7] = 'w';
    rows[3][5] = 'w';
    rows[4][4] = 'w';
    return rows;
}

// The block drawn for a character the font does not have: a small grey box,
// so a stray character shows on screen instead of vanishing. The block lies
// in the corner of the sprite cells (3, 2) and (3, 3); figures painted into
// those cells afterwards take it over, and then a stray character shows
// pieces of them instead, still visible.
void PaintNoGlyph(Bitmap& sprites) {
    FillRect(sprites, kStripX + 1, kStripY + 4, 8, 12, pal::Outline);
    FillRect(sprites, kStripX + 2, kStripY + 5, 6, 10, pal::Grey);
    FillRect(sprites, kStripX + 2, kStripY + 5, 6, 1, pal::SteelGrey);
}

// Paints one glyph body in `fill`, the top of its strokes in `light`, with a
// one-pixel edge all round, including the corners, into the 10 x 20 cell at
// (cx, cy). The edge is the palette's darkest colour rather than the figures'
// outline grey: that grey is as bright as the red doors, carpets and counter
// and as the brown bands, so texts and counters over them would lose their
// edge; a near-black one keeps them readable over any ground.
void PaintGlyph(Bitmap& sprites, int cx, int cy, const GlyphArt& art, Colour fill, Colour light) {
    bool body[kGlyphH][kGlyphW] = {};
    const bool doubled = art.Rows.size() == 7;
    int y = kBodyY;
    for (const char* row : art.Rows) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy, ++y) {
            for (int i = 0; row[i] != '\0'; ++i)
                if (row[i] == '#' && y < kGlyphH && kBodyX + i < kGlyphW) body[y][kBodyX + i] = true;
        }
    }
    for (int py = 0; py < kGlyphH; ++py) {
        for (int px = 0; px < kGlyphW; ++px) {
            if (body[py][px]) {
                // The top of every stroke catches the light.
                const bool lit = py == 0 || !body[py - 1][px];
                sprites.Set(cx + px, cy + py, lit ? light : fill);
                continue;
            }
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    edge = nx >= 0 && ny >= 0 && nx < kGlyphW && ny < kGlyphH && body[ny][nx];
                }
            if (edge) sprites.Set(cx + px, cy + py, pal::NearBlack);
        }
    }
}

}  // namespace

void PaintFont(Bitmap& sprites) {
    // The whole strip, the no-glyph block included, starts as key yellow.
    FillRect(sprites, kStripX, kStripY, 50 * kGlyphW, kGlyphH, pal::Key);
    PaintNoGlyph(sprites);

    const std::string order = "ABCDEFGHIJKLMNOPQRSTUVXYZW1234567890.*[]#()! \xB0?,&";
    for (const GlyphArt& art : Glyphs()) {
        const size_t p = order.find(art.Ch) + 1;
        const bool digit = art.Ch >= '0' && art.Ch <= '9';
        // Digits are the palette's brightest red with a light top, so that
        // counters stay readable on the red doors and carpets.
        PaintGlyph(sprites, kStripX + kGlyphW * static_cast<int>(p), kStripY, art,
                   digit ? pal::Pink : pal::White, digit ? pal::Skin : pal::White);
    }

    // The two icons span the glyph pairs "[" "]" and "(" ")".
    const PixelPalette heroColours = {
        {'k', pal::Outline}, {'r', pal::Pink},    {'d', pal::Red},      {'w', pal::Skin},
        {'h', pal::Brown},   {'s', pal::Skin},    {'S', pal::Tan},      {'p', pal::Rose},
        {'n', pal::NearBlack}, {'e', pal::White}, {'m', pal::DarkBrown}};
    DrawPixelMap(sprites, kStripX + kGlyphW * static_cast<int>(order.find('[') + 1), kStripY,
                 HeroFace(), heroColours);
    const PixelPalette smileyColours = {{'k', pal::Outline}, {'y', pal::Yellow}, {'o', pal::Orange},
                                        {'w', pal::White},   {'n', pal::NearBlack}};
    DrawPixelMap(sprites, kStripX + kGlyphW * static_cast<int>(order.find('(') + 1), kStripY,
                 Smiley(), smileyColours);
}
