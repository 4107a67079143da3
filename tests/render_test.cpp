// The renderer: the masked copy, cells and texts of the sprite slots, slot
// order, world and screen positions, clipping at every edge, and the
// bedroom's foreground; and the painted font strip itself.
#include <gtest/gtest.h>

#include "own_sheets.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"
#include "base/sheet_layout.h"
#include "game/frame.h"
#include "render/masked_blit.h"
#include "render/render.h"
#include "state/helpers.h"

namespace {

// Each pixel of the test background names its own position (and none is
// pure black), so a screen pixel tells where it was copied from.
Colour CoordColour(int x, int y) {
    return Rgb(x & 255, y & 255, 0x80 | ((x >> 8) & 7) | (((y >> 8) & 3) << 3));
}

Bitmap CoordSheet(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.At(x, y) = CoordColour(x, y);
    return b;
}

// The colour a synthetic glyph block p is filled with.
Colour GlyphColour(int p) { return Rgb(10, 20 + p, 30); }

// A game on synthetic sheets: a coordinate background, a transparent sprite
// sheet whose glyph blocks (p = 0..49, 0 the no-glyph block) are solid
// colours, and a scene without an overlay.
std::unique_ptr<OwnSheetsGame> SyntheticGame() {
    auto g = std::make_unique<OwnSheetsGame>();
    g->OwnBack = CoordSheet(backsheet::kWidth, backsheet::kHeight);
    g->OwnSprites = Bitmap(spritesheet::kWidth, spritesheet::kHeight, kBlack);
    for (int p = 0; p <= 49; ++p) FillRect(g->OwnSprites, 150 + 10 * p, 107, 10, 20, GlyphColour(p));
    SetScene(*g, kSceneTurk, 5);
    g->ViewX = 0;
    g->ViewY = 405;
    return g;
}

Colour Background(const Game& g, int x, int y) { return CoordColour(g.ViewX + x, g.ViewY + y); }

// Fills sprite cell (col, row) with one colour, its separator line included.
void SolidCell(OwnSheetsGame& g, int col, int row, Colour c) { FillRect(g.OwnSprites, 40 * col, 40 * row, 40, 40, c); }

void Show(Game& g, int slot, int x, int y, int col, int row, bool inWorld = false) {
    PlaceSprite(g, slot, {x, y, {col, row}, 1, inWorld});
}

}  // namespace

TEST(MaskedBlit, PureBlackIsTransparentAndEverythingElseIsDrawn) {
    auto g = SyntheticGame();
    Bitmap& s = g->OwnSprites;
    s.At(80, 120) = kOutlineGrey;
    s.At(81, 120) = pal::NearBlack;
    s.At(82, 120) = kBlack;
    s.At(118, 158) = Rgb(1, 0, 0);       // the darkest colour that is not black
    s.At(119, 120) = Rgb(200, 100, 50);  // separator column: never drawn
    s.At(80, 159) = Rgb(200, 100, 50);   // separator row: never drawn
    Show(*g, 5, 100, 50, 2, 3);
    DrawFrame(*g);
    const Bitmap& scr = g->Screen;
    EXPECT_EQ(scr.At(100, 50), kOutlineGrey);
    EXPECT_EQ(scr.At(101, 50), pal::NearBlack);
    EXPECT_EQ(scr.At(102, 50), Background(*g, 102, 50));
    EXPECT_EQ(scr.At(138, 88), Rgb(1, 0, 0));
    EXPECT_EQ(scr.At(139, 50), Background(*g, 139, 50));
    EXPECT_EQ(scr.At(100, 89), Background(*g, 100, 89));
}

TEST(MaskedBlit, EveryWidthAndOffsetMatchesThePixelByPixelRule) {
    // Random pictures with plenty of pure black, blocks of every width from 1
    // to 41 at odd offsets, against the rule applied one pixel at a time;
    // pixels beside the block must stay untouched.
    Rng rng;
    SeedRandom(rng, 12);
    Bitmap sheet(64, 8);
    for (Colour& c : sheet.Pixels) c = RandomBelow(rng, 3) == 0 ? kBlack : static_cast<Colour>(NextRandom(rng) & 0xFFFFFF);
    for (int w = 1; w <= 41; ++w) {
        for (int sx : {0, 3, 64 - w}) {
            Bitmap screen(60, 10);
            for (Colour& c : screen.Pixels) c = static_cast<Colour>(NextRandom(rng) & 0xFFFFFF) | 1;
            Bitmap want = screen;
            const int dx = 7 + w % 5, dy = 1;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < w; ++x)
                    if (want.Contains(dx + x, dy + y) && sheet.At(sx + x, y) != kBlack) want.At(dx + x, dy + y) = sheet.At(sx + x, y);
            CopyBlockMasked(sheet, sx, 0, w, 8, screen, dx, dy);
            ASSERT_EQ(screen.Pixels, want.Pixels) << "width " << w << " from " << sx;
        }
    }
}

TEST(PrepareSpriteSheet, TurnsExactlyTheKeyColourBlack) {
    Bitmap b(4, 2, kKeyYellow);
    b.At(1, 0) = Rgb(255, 255, 1);  // one step off the key stays
    b.At(2, 0) = kOutlineGrey;
    b.At(3, 1) = kBlack;
    PrepareSpriteSheet(b);
    EXPECT_EQ(b.At(0, 0), kBlack);
    EXPECT_EQ(b.At(1, 0), Rgb(255, 255, 1));
    EXPECT_EQ(b.At(2, 0), kOutlineGrey);
    EXPECT_EQ(b.At(0, 1), kBlack);
    EXPECT_EQ(b.At(3, 1), kBlack);
    // The key is whatever the top-left pixel holds.
    Bitmap c(2, 1, Rgb(9, 9, 9));
    c.At(1, 0) = kKeyYellow;
    PrepareSpriteSheet(c);
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(1, 0), kKeyYellow);
}

TEST(RenderFrame, WorldSlotsSubtractTheViewScreenSlotsDoNot) {
    auto g = SyntheticGame();
    g->ViewX = 300;
    g->ViewY = 100;
    SolidCell(*g, 1, 1, Rgb(1, 2, 3));
    SolidCell(*g, 2, 1, Rgb(4, 5, 6));
    Show(*g, 3, 310, 120, 1, 1, true);
    Show(*g, 4, 150, 150, 2, 1, false);
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(10, 20), Rgb(1, 2, 3));
    EXPECT_EQ(g->Screen.At(9, 20), Background(*g, 9, 20));
    EXPECT_EQ(g->Screen.At(10, 19), Background(*g, 10, 19));
    EXPECT_EQ(g->Screen.At(150, 150), Rgb(4, 5, 6));
    EXPECT_EQ(g->Screen.At(149, 150), Background(*g, 149, 150));
}

TEST(RenderFrame, TextsDrawOneGlyphPerCharacterTenPixelsApart) {
    struct Case {
        std::string text;
        std::vector<int> glyphs;  // font position of each character, 0 = no glyph
    } cases[] = {
        {"[]#3", {39, 40, 41, 29}},  // the lives counter: face, times sign, red 3; 40 wide
        {"()#0", {42, 43, 41, 36}},
        {"AZW", {1, 25, 26}},  // W comes after Z in the font
        {"VX", {22, 23}},
        {"1234567890", {27, 28, 29, 30, 31, 32, 33, 34, 35, 36}},
        {".*! \xB0?,&", {37, 38, 44, 45, 46, 47, 48, 49}},
        {"a-:z", {0, 0, 0, 0}},  // lower case and other characters: the no-glyph block
        {std::string("A\0B", 3), {1, 0, 2}},
        {"\xB1\xFF\x01", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto g = SyntheticGame();
        g->Sprites[15].Text = c.text;
        Show(*g, 15, 40, 60, 0, 0);
        DrawFrame(*g);
        const int n = static_cast<int>(c.glyphs.size());
        for (int i = 0; i < n; ++i) {
            const Colour want = GlyphColour(c.glyphs[static_cast<size_t>(i)]);
            EXPECT_EQ(g->Screen.At(40 + 10 * i, 60), want) << c.text << " char " << i;
            EXPECT_EQ(g->Screen.At(49 + 10 * i, 79), want) << c.text << " char " << i;
        }
        EXPECT_EQ(g->Screen.At(40 + 10 * n, 60), Background(*g, 40 + 10 * n, 60)) << c.text;
        EXPECT_EQ(g->Screen.At(40, 80), Background(*g, 40, 80)) << c.text;
        EXPECT_EQ(g->Screen.At(39, 60), Background(*g, 39, 60)) << c.text;
    }
}

TEST(RenderFrame, TextIgnoresTheCellAndAnEmptyTextShowsTheCellAgain) {
    auto g = SyntheticGame();
    SolidCell(*g, 3, 4, Rgb(7, 7, 7));
    g->Sprites[12].Text = "A";
    Show(*g, 12, 100, 100, 3, 4);
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(100, 100), GlyphColour(1));
    EXPECT_EQ(g->Screen.At(115, 100), Background(*g, 115, 100));  // no cell beside the glyph
    g->Sprites[12].Text.clear();
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(100, 100), Rgb(7, 7, 7));
    EXPECT_EQ(g->Screen.At(115, 100), Rgb(7, 7, 7));
}

TEST(RenderFrame, HigherSlotsDrawOverLowerOnesAndSlotsZeroAndThirtyOneNever) {
    auto g = SyntheticGame();
    SolidCell(*g, 1, 2, Rgb(11, 0, 0));
    SolidCell(*g, 2, 2, Rgb(22, 0, 0));
    Show(*g, 13, 50, 50, 1, 2);
    Show(*g, 12, 50, 50, 2, 2);
    Show(*g, 1, 150, 50, 1, 2);
    Show(*g, 30, 150, 50, 2, 2);
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(60, 60), Rgb(11, 0, 0));
    EXPECT_EQ(g->Screen.At(160, 60), Rgb(22, 0, 0));

    auto h = SyntheticGame();
    SolidCell(*h, 1, 2, Rgb(11, 0, 0));
    for (int slot : {0, 31}) {
        Show(*h, slot, 50, 50, 1, 2);
        h->Sprites[static_cast<size_t>(slot)].Visible = 255;
    }
    h->Sprites[31].Text = "AB";
    DrawFrame(*h);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(h->Screen.At(x, y), Background(*h, x, y)) << x << "," << y;
    // Any non-zero Visible draws (the corridor keeps 2 there).
    h->Sprites[5].Visible = 2;
    h->Sprites[5].X = 200;
    h->Sprites[5].Y = 100;
    h->Sprites[5].Col = 1;
    h->Sprites[5].Row = 2;
    DrawFrame(*h);
    EXPECT_EQ(h->Screen.At(200, 100), Rgb(11, 0, 0));
}

TEST(RenderFrame, CellsAreClippedAtEveryEdge) {
    struct Case {
        int x, y;
        int firstX, firstY, lastX, lastY;  // the drawn screen rectangle, inclusive; empty when firstX > lastX
    } cases[] = {
        {-20, -20, 0, 0, 18, 18},       {270, 210, 270, 210, 289, 229}, {-38, 100, 0, 100, 0, 138},
        {289, 100, 289, 100, 289, 138}, {100, 229, 100, 229, 138, 229}, {100, -38, 100, 0, 138, 0},
        {-39, 100, 1, 0, 0, 0},         {290, 100, 1, 0, 0, 0},         {100, 230, 1, 0, 0, 0},
        {100, -39, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto g = SyntheticGame();
        SolidCell(*g, 4, 5, Rgb(0, 99, 0));
        Show(*g, 20, c.x, c.y, 4, 5);
        DrawFrame(*g);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool in = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
                ASSERT_EQ(g->Screen.At(x, y), in ? Rgb(0, 99, 0) : Background(*g, x, y))
                    << "sprite at " << c.x << "," << c.y << " pixel " << x << "," << y;
            }
    }
}

TEST(RenderFrame, WildPositionsCellsAndViewsDrawNothingWrong) {
    const int32_t wild[] = {INT_MIN, INT_MIN + 1, -1000000, -40, 1000000, INT_MAX - 1, INT_MAX};
    auto g = SyntheticGame();
    SolidCell(*g, 4, 5, Rgb(0, 99, 0));
    for (int32_t a : wild) {
        for (int32_t b : wild) {
            for (bool inWorld : {false, true}) {
                ClearSprites(*g);
                g->ViewX = 0;
                g->ViewY = 405;
                Show(*g, 20, a, b, 4, 5, inWorld);
                g->Sprites[21].Text = "HELLO";
                Show(*g, 21, b, a, 0, 0, inWorld);
                DrawFrame(*g);
                for (int y = 0; y < kScreenHeight; y += 3)
                    for (int x = 0; x < kScreenWidth; x += 3)
                        ASSERT_EQ(g->Screen.At(x, y), Background(*g, x, y)) << a << "," << b;
            }
        }
    }
    // Cells named outside the sheet draw nothing (or the part that is on it).
    for (int32_t col : {INT_MIN, -1, 27, 1000, INT_MAX}) {
        ClearSprites(*g);
        g->ViewY = 405;
        Show(*g, 20, 100, 100, col, 2);
        Show(*g, 21, 100, 150, 2, col);
        DrawFrame(*g);
        EXPECT_EQ(g->Screen.At(100, 100), Background(*g, 100, 100)) << col;
        EXPECT_EQ(g->Screen.At(100, 150), Background(*g, 100, 150)) << col;
    }
    // A view off the sheet leaves no pixel of an earlier frame behind.
    for (auto view : {std::pair{INT_MIN, INT_MIN}, std::pair{1200, 500}, std::pair{-100, -100},
                      std::pair{INT_MAX, 0}}) {
        ClearSprites(*g);
        g->Screen = Bitmap(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
        g->ViewX = view.first;
        g->ViewY = view.second;
        DrawFrame(*g);
        for (Colour c : g->Screen.Pixels) ASSERT_NE(c, Rgb(1, 2, 3)) << view.first << "," << view.second;
    }
}

TEST(RenderFrame, LongTextsRunOffBothEdges) {
    auto g = SyntheticGame();
    g->Sprites[14].Text = std::string(50, 'B') + std::string(50, 'C');
    Show(*g, 14, -500, 10, 0, 0);
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(0, 10), GlyphColour(3));  // character 50 lands at x 0
    EXPECT_EQ(g->Screen.At(289, 29), GlyphColour(3));
    g->Sprites[14].X = -495;  // half a glyph off the left edge
    DrawFrame(*g);
    EXPECT_EQ(g->Screen.At(0, 10), GlyphColour(2));
    EXPECT_EQ(g->Screen.At(5, 10), GlyphColour(3));
}

TEST(RenderFrame, TheBedroomsBedCoversTheSleeperFromLine161Down) {
    const Colour bed = Rgb(90, 60, 30), sleeper = Rgb(200, 10, 200);
    for (int32_t scene : {kSceneNightmare, kSceneToilet}) {
        auto g = SyntheticGame();
        g->ViewX = 701;
        g->ViewY = 0;
        FillRect(g->OwnSprites, 801, 80, 68, 88, bed);
        FillRect(g->OwnSprites, 801 + 11, 80 + 50, 2, 10, kBlack);  // a gap in the bed's lower part
        FillRect(g->OwnSprites, 663, 80, 68, 88, bed);              // the toilet, same place
        FillRect(g->OwnSprites, 663 + 11, 80 + 50, 2, 10, kBlack);
        SolidCell(*g, 6, 7, sleeper);
        SetScene(*g, scene, 3);
        Show(*g, 11, 40, 140, 6, 7);
        DrawFrame(*g);
        const Bitmap& scr = g->Screen;
        EXPECT_EQ(scr.At(50, 150), sleeper) << scene;
        EXPECT_EQ(scr.At(50, 160), sleeper) << scene;
        EXPECT_EQ(scr.At(50, 161), scene == kSceneNightmare ? bed : sleeper) << scene;
        EXPECT_EQ(scr.At(78, 178), scene == kSceneNightmare ? bed : sleeper) << scene;
        EXPECT_EQ(scr.At(41, 175), sleeper) << scene;  // seen through the gap
        EXPECT_EQ(scr.At(30, 120), bed) << scene;      // the picture under the sprites
        EXPECT_EQ(scr.At(97, 207), bed) << scene;
        EXPECT_EQ(scr.At(98, 207), Background(*g, 98, 207)) << scene;
        EXPECT_EQ(scr.At(50, 208), Background(*g, 50, 208)) << scene;
    }
}

TEST(RenderFrame, EachFrameStartsFromTheViewAlone) {
    auto g = SyntheticGame();
    g->Screen = Bitmap(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
    g->ViewX = 1015;  // the right-most view that fits the sheet
    g->ViewY = 406;
    DrawFrame(*g);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(g->Screen.At(x, y), Background(*g, x, y));
}

// The painted font strip of the real sprite sheet.
namespace {

const Bitmap& PaintedSprites() { return GetPaintedSheets().Sprites; }

Colour FontPixel(int p, int x, int y) { return PaintedSprites().At(150 + 10 * p + x, 107 + y); }

// Letters are white; digits red with a light top on each stroke.
bool IsBody(Colour c) { return c == pal::White || c == pal::Pink || c == pal::Skin; }

// Rows [top, bottom] of a glyph's body; top > bottom when it has none.
std::pair<int, int> BodyRows(int p) {
    int top = 99, bottom = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            if (IsBody(FontPixel(p, x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

}  // namespace

TEST(FontStrip, LettersWhiteDigitsRedOutlinedOnTheKey) {
    const std::string chars = FontChars;
    ASSERT_EQ(chars.size(), 49u);
    for (int p = 1; p <= 49; ++p) {
        const char ch = chars[static_cast<size_t>(p - 1)];
        if (ch == '[' || ch == ']' || ch == '(' || ch == ')') continue;  // the icons, below
        const bool digit = ch >= '0' && ch <= '9';
        int body = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 10; ++x) {
                const Colour c = FontPixel(p, x, y);
                const bool ownBody = digit ? (c == pal::Pink || c == pal::Skin) : c == pal::White;
                // The edge is near-black, darker than any ground a text stands on.
                ASSERT_TRUE(c == pal::Key || c == pal::NearBlack || ownBody)
                    << "'" << ch << "' pixel " << x << "," << y;
                if (!IsBody(c)) continue;
                ++body;
                // Outlined all round: no body pixel touches the key, even at a corner.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < 10 && ny < 20) {
                            EXPECT_NE(FontPixel(p, nx, ny), pal::Key) << "'" << ch << "' at " << x << "," << y;
                        }
                    }
                EXPECT_TRUE(x > 0 && x < 9 && y > 0 && y < 19) << "'" << ch << "' body on the cell edge";
            }
        if (ch == ' ') EXPECT_EQ(body, 0);
        else EXPECT_GE(body, ch == '.' || ch == '\xB0' || ch == ',' ? 6 : 20) << "'" << ch << "'";
    }
}

TEST(FontStrip, GlyphsAreAllDifferentAndSitOnOneBaseLine) {
    for (int p = 1; p <= 49; ++p)
        for (int q = p + 1; q <= 49; ++q) {
            bool same = true;
            for (int y = 0; y < 20 && same; ++y)
                for (int x = 0; x < 10 && same; ++x) same = FontPixel(p, x, y) == FontPixel(q, x, y);
            EXPECT_FALSE(same) << FontChars[p - 1] << " and " << FontChars[q - 1];
        }
    const auto capital = BodyRows(FontIndex('A'));
    for (char ch : std::string("BEHMWZ0123456789!?&")) EXPECT_EQ(BodyRows(FontIndex(ch)), capital) << ch;
    // The full stop sits on the base line; the comma hangs below it.
    EXPECT_EQ(BodyRows(FontIndex('.')).second, capital.second);
    EXPECT_GT(BodyRows(FontIndex(',')).second, capital.second);
    // The dot and the multiplication sign are centred at mid height.
    const int mid2 = capital.first + capital.second;  // twice the middle row
    for (char ch : {'\xB0', '#'}) {
        const auto rows = BodyRows(FontIndex(ch));
        EXPECT_LE(std::abs(rows.first + rows.second - mid2), 2) << ch;
        EXPECT_LT(rows.second - rows.first, capital.second - capital.first) << ch;
    }
}

TEST(FontStrip, IconsNoGlyphBoxAndKeyAroundThem) {
    const Bitmap& s = PaintedSprites();
    auto countIn = [&](int x0, int w, auto pred) {
        int n = 0;
        for (int y = 107; y < 127; ++y)
            for (int x = x0; x < x0 + w; ++x) n += pred(s.At(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](Colour c) { return ((c >> 16) & 255) > 160 && ((c >> 8) & 255) < 100 && (c & 255) < 110; };
    auto yellowish = [](Colour c) {
        return c != pal::Key && ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 180 && (c & 255) < 120;
    };
    const int face = 150 + 10 * FontIndex('['), smiley = 150 + 10 * FontIndex('(');
    EXPECT_EQ(FontIndex(']'), FontIndex('[') + 1);
    EXPECT_EQ(FontIndex(')'), FontIndex('(') + 1);
    EXPECT_GE(countIn(face, 20, red), 40);            // the red cap
    EXPECT_GE(countIn(smiley, 20, yellowish), 150);   // a round yellow face
    EXPECT_GE(countIn(face, 20, [](Colour c) { return c == pal::Outline; }), 30);
    EXPECT_GE(countIn(smiley, 20, [](Colour c) { return c == pal::Outline; }), 30);
    // The no-glyph block shows something: a grey box, or the pieces of the
    // neighbouring cells (3, 2) and (3, 3), separator lines included, when
    // figures are painted there.
    EXPECT_GE(countIn(150, 10, [](Colour c) { return c != pal::Key; }), 20);
    // Neither magenta nor pure black (which would turn transparent) anywhere among the 49 glyphs.
    EXPECT_EQ(countIn(160, 490, [](Colour c) { return c == pal::Magenta || c == kBlack; }), 0);
}
