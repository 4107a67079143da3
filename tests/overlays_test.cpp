// The scene overlays: which picture each scene copies where, frame by frame.
// Both test sheets name the position of every pixel in its colour, so a
// screen pixel tells which sheet pixel was copied there.
#include <gtest/gtest.h>

#include "own_sheets.h"
#include "subgames/subgame_table.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/sheet_layout.h"
#include "game/frame.h"
#include "render/overlays.h"
#include "render/render.h"
#include "state/helpers.h"

namespace {

// Sprite-sheet pixels carry a flag bit the background's do not, so the two
// sheets can be told apart too. Neither is ever pure black.
Colour CoordColour(int x, int y, bool sprites) {
    // Red and green hold the low eight bits of x and y. Blue holds bit 7 as the mark of a sheet
    // pixel, bit 6 for the sprite sheet, bits 0 to 2 for x / 256 and bits 3 to 4 for y / 256.
    // Sprite pixel (992, 269) becomes red 224, green 13, blue 128 + 64 + 8 + 3 = 203. The scheme
    // stays unique for x below 2048 and y below 1024; a larger sheet would repeat colours.
    return Rgb(x & 255, y & 255, 0x80 | (sprites ? 0x40 : 0) | ((x >> 8) & 7) | (((y >> 8) & 3) << 3));
}

struct SheetPoint {
    bool sprites;
    int x, y;
    // An empty optional compares unequal to any SheetPoint, so a screen pixel that decodes to
    // nothing fails an EXPECT_EQ by itself.
    bool operator==(const SheetPoint&) const = default;
};

// GoogleTest prints compared values through this operator, so a failure names the sheet and the
// position instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const SheetPoint& p) {
    return o << (p.sprites ? "sprites" : "back") << "(" << p.x << "," << p.y << ")";
}

// The inverse of CoordColour. A colour without blue bit 7, such as black or the marker Rgb(1, 2,
// 3), gives nullopt. Colours drawn by code can still decode: grey 200 reads as sprites (200, 456)
// and pure blue as sprites (1792, 768). Both carry the sprite bit, so neither can be mistaken for
// a pixel of the background view.
std::optional<SheetPoint> Decode(Colour c) {
    const int b = static_cast<int>(c & 255);
    if (!(b & 0x80)) return std::nullopt;
    return SheetPoint{(b & 0x40) != 0, static_cast<int>((c >> 16) & 255) | ((b & 7) << 8),
                      static_cast<int>((c >> 8) & 255) | (((b >> 3) & 3) << 8)};
}

Bitmap CoordSheet(int w, int h, bool sprites) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.At(x, y) = CoordColour(x, y, sprites);
    return b;
}

// Gives each case a fresh game with both coordinate sheets at full size. The fixed seed makes the
// random star columns the same on each run.
std::unique_ptr<OwnSheetsGame> CoordGame() {
    auto g = std::make_unique<OwnSheetsGame>();
    g->OwnBack = CoordSheet(backsheet::kWidth, backsheet::kHeight, false);
    g->OwnSprites = CoordSheet(spritesheet::kWidth, spritesheet::kHeight, true);
    SeedRandom(g->Random, 5);
    return g;
}

// The sheet pixel a screen pixel came from.
std::optional<SheetPoint> From(const Game& g, int x, int y) { return Decode(g.Screen.At(x, y)); }
SheetPoint Sprites(int x, int y) { return {true, x, y}; }
SheetPoint Back(int x, int y) { return {false, x, y}; }
// The background view's own pixel at a screen position.
SheetPoint View(const Game& g, int x, int y) { return Back(g.ViewX + x, g.ViewY + y); }

// Expects the block of sheet pixels (sx, sy) w x h at screen (dx, dy), and
// the view's own pixels just outside its four sides (where on screen).
void ExpectBlock(const Game& g, bool sprites, int sx, int sy, int w, int h, int dx, int dy,
                 const std::string& what) {
    // Compares the four corners and the centre, then one pixel beyond each side. The corners fix
    // position and size, and the outside pixels show that the block does not run over. Since the
    // outside must be the view's own pixels, this suits blocks drawn straight onto the view.
    const SheetPoint corner{sprites, sx, sy};
    for (auto [ox, oy] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
                          std::pair{w / 2, h / 2}}) {
        // Points off the screen are skipped, so a block that touches a screen edge can be checked
        // too, such as the logo's upper half at (0, 0).
        if (!g.Screen.Contains(dx + ox, dy + oy)) continue;
        EXPECT_EQ(From(g, dx + ox, dy + oy), (SheetPoint{sprites, corner.x + ox, corner.y + oy})) << what;
    }
    for (auto [px, py] : {std::pair{dx - 1, dy}, std::pair{dx + w, dy}, std::pair{dx, dy - 1}, std::pair{dx, dy + h}}) {
        if (!g.Screen.Contains(px, py)) continue;
        EXPECT_EQ(From(g, px, py), View(g, px, py)) << what << " outside at " << px << "," << py;
    }
}

// ASSERT_EQ leaves this helper at the first wrong pixel, which keeps the log short, but the
// calling test goes on afterwards.
void ExpectViewOnly(const Game& g, const std::string& what) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(From(g, x, y), View(g, x, y)) << what << " at " << x << "," << y;
}

}  // namespace

TEST(DoorOpening, FramesFollowTheTickAndLandOnTheHerosDoor) {
    // Each frame lasts two ticks until frame 6, reached at tick 12, which then stays: the frame is
    // min(tick / 2, 6).
    const int frames[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6};  // ticks 0..16
    for (int32_t scene : {kSceneDoorOpening, kSceneReturn}) {
        auto g = CoordGame();
        g->ViewX = 250;
        g->ViewY = 150;
        g->Sprites[1].X = 455;  // section 4, the first door right of the lift
        g->Sprites[1].Y = 230;  // floor 2 (y 202..302)
        for (int tick = 0; tick <= 16; ++tick) {
            SetScene(*g, scene, tick);
            DrawFrame(*g);
            const int n = frames[tick];
            // Frames are 51 wide and 52 apart on the sheet, so frame 6 starts at 160 + 312 = 472.
            // On screen the door stands 25 right of the section's left edge (400) and 20 below the
            // floor's top (202); less the view position, that is (175, 72).
            ExpectBlock(*g, true, 160 + 52 * n, 40, 51, 66, 400 - 250 + 25, 202 - 150 + 20,
                        "scene " + std::to_string(scene) + " tick " + std::to_string(tick));
        }
        // Far past the animation the last frame stays, and a hero far off the
        // hotel draws the door off screen without harm.
        SetScene(*g, scene, INT_MAX);
        // In plain int, taking the view's 250 from INT_MIN would overflow, so these values also
        // try the arithmetic behind the door's position.
        g->Sprites[1].X = INT_MIN;
        g->Sprites[1].Y = INT_MAX;
        DrawFrame(*g);
        ExpectViewOnly(*g, "hero far away");
    }
}

TEST(LiftDoors, OpenAndCloseAtBothFloorsAndNothingWhileTravelling) {
    // One table serves both stops: tick t reads entry t - 1 on departure and t - 119 on arrival,
    // so tick 132 reads the last entry, 13. The doors open to frame 3, hold it for four ticks and
    // close again.
    const int frames[] = {0, 1, 1, 2, 2, 3, 3, 3, 3, 2, 2, 1, 1, 0};  // ticks 1..14, and 119..132
    for (int32_t scene : {kSceneLiftUp, kSceneLiftDown}) {
        auto g = CoordGame();
        g->ViewX = 200;
        g->ViewY = 90;
        g->Sprites[1].X = 330;  // the lift section
        g->Sprites[1].Y = 120;  // floor 1
        for (int tick = 0; tick <= 140; ++tick) {
            SetScene(*g, scene, tick);
            DrawFrame(*g);
            const std::string what = "scene " + std::to_string(scene) + " tick " + std::to_string(tick);
            // Tick 0 shows frame 0 like tick 1. The value stays -1 both during the ride and after
            // tick 132, so the branches below test the ride first to tell the two apart.
            int n = -1;
            if (tick == 0) n = 0;
            else if (tick <= 14) n = frames[tick - 1];
            else if (tick >= 119 && tick <= 132) n = frames[tick - 119];
            if (tick > 14 && tick < 119) {
                ExpectViewOnly(*g, what);
            } else if (n >= 0) {
                // Frame 3, the last, starts at 524 + 306 = 830 and ends at column 930, the upper
                // bound used in the last branch. The screen position works out as (99, 19).
                ExpectBlock(*g, true, 524 + 102 * n, 1, 101, 78, 300 - 200 - 1, 101 - 90 + 8, what);
            } else {
                // Past the closing the doors stay as the first frame: never a
                // block from outside the lift's four frames.
                const auto p = From(*g, 99, 19);
                // Must come before the next line, which dereferences p.
                ASSERT_TRUE(p.has_value());
                EXPECT_TRUE(p->sprites && p->x >= 524 && p->x <= 930 && p->y == 1) << what << " " << *p;
            }
        }
    }
}

TEST(TvWindow, EachSubgamePictureFillsThePlayWindow) {
    struct Case {
        int32_t scene;
        // Corner of the picture on the sprite sheet. The Wall and Wipe Out share one picture.
        int sx, sy;
    } cases[] = {{kSceneResQ, 281, 128},   {kSceneRedBalloons, 472, 128}, {kSceneEggieChuck, 321, 269},
                 {kSceneJayWalk, 512, 269}, {kSceneTheWall, 512, 410},     {kSceneWipeOut, 512, 410},
                 {kSceneScout, 870, 80}};
    for (const Case& c : cases) {
        auto g = CoordGame();
        SetView(*g, 1);
        SetScene(*g, c.scene, 20);
        DrawFrame(*g);
        // The play window is 190 x 140 at (23, 35), so it covers columns 23 to 212 and rows 35 to
        // 174. The tests below use the same bounds.
        ExpectBlock(*g, true, c.sx, c.sy, 190, 140, 23, 35, "scene " + std::to_string(c.scene));
    }
}

TEST(ScrollStrip, WrapsAroundByScrollPos) {
    struct Case {
        int32_t scene;
        int pos;
        // The strip's corner and size on its sheet, then its place on screen. The 290 x 230 strips
        // come from the background sheet and start at the screen's corner; the 190 x 140 ones come
        // from the sprite sheet and fill the play window.
        int sx, sy, width, height, dx, dy;
        bool sprites;
    } cases[] = {
        {kSceneTitle, 0, 291, 405, 290, 230, 0, 0, false},   {kSceneTitle, 289, 291, 405, 290, 230, 0, 0, false},
        {kSceneGameOver, 100, 291, 405, 290, 230, 0, 0, false}, {kSceneBarIntro, 1, 291, 405, 290, 230, 0, 0, false},
        {kSceneBarOver, 200, 291, 405, 290, 230, 0, 0, false},  {kSceneHillsAreAlive, 0, 321, 410, 190, 140, 23, 35, true},
        {kSceneOutland, 50, 321, 410, 190, 140, 23, 35, true},  {kSceneOutland, 189, 321, 410, 190, 140, 23, 35, true},
    };
    for (const Case& c : cases) {
        auto g = CoordGame();
        // A view at (0, 0) shares no pixel with the strip at (291, 405), so a column the strip
        // failed to paint cannot pass for a strip pixel.
        g->ViewX = 0;
        g->ViewY = 0;
        SetScene(*g, c.scene, 3);
        g->ScrollPos = c.pos;
        DrawFrame(*g);
        const std::string what = "scene " + std::to_string(c.scene) + " pos " + std::to_string(c.pos);
        // Screen column dx + i shows strip column (pos + i) mod width.
        for (int i = 0; i < c.width; ++i) {
            // At position 189 a strip 190 wide shows its column 189 first and column 0 right after
            // it, so the seam falls between the first two screen columns.
            const int col = (c.pos + i) % c.width;
            // The first and last rows together show that the strip keeps its full height and moves
            // sideways only.
            for (int row : {0, c.height - 1}) {
                const SheetPoint want{c.sprites, c.sx + col, c.sy + row};
                ASSERT_EQ(From(*g, c.dx + i, c.dy + row), want) << what << " column " << i;
            }
        }
        // The full-screen strips start at column 0 and leave no view around them to compare.
        if (c.dx > 0) {
            EXPECT_EQ(From(*g, c.dx - 1, c.dy), View(*g, c.dx - 1, c.dy)) << what;
            EXPECT_EQ(From(*g, c.dx + c.width, c.dy), View(*g, c.dx + c.width, c.dy)) << what;
            EXPECT_EQ(From(*g, c.dx, c.dy + c.height), View(*g, c.dx, c.dy + c.height)) << what;
        }
    }
    // ScrollPos 289 on the title: the left edge shows the strip's last column.
    auto g = CoordGame();
    SetScene(*g, kSceneTitle, 3);
    g->ScrollPos = 289;
    DrawFrame(*g);
    // 291 + 289 = 580 is the strip's last column, and 405 + 7 = 412 the sheet row behind screen
    // row 7.
    EXPECT_EQ(From(*g, 0, 7), Back(580, 412));
    EXPECT_EQ(From(*g, 1, 7), Back(291, 412));
}

TEST(ScrollStrip, StrayPositionsStayInsideTheStrip) {
    // Values just outside 0 to 289 at both ends, then the extremes, where adding a screen column
    // to INT_MAX would overflow a plain int.
    for (int32_t pos : {-1, 290, 1000, INT_MIN, INT_MAX}) {
        auto g = CoordGame();
        SetScene(*g, kSceneTitle, 3);
        g->ScrollPos = pos;
        DrawFrame(*g);
        for (int x = 0; x < kScreenWidth; x += 7) {
            const auto p = From(*g, x, 100);
            ASSERT_TRUE(p.has_value());
            // Which column a stray position shows is left open here; it must lie within the
            // strip's 291 to 580, on row 405 + 100 = 505.
            EXPECT_TRUE(!p->sprites && p->x >= 291 && p->x <= 580 && p->y == 505) << pos << " at " << x;
        }
    }
}

TEST(Grid, TwentyEightStillColumnsAndTwentyRowsMovingDown) {
    const Colour blue = Rgb(0, 0, 255);
    // Sixteen ticks cover the eight-step movement twice, so the return from step 7 to step 0 is
    // seen as well.
    for (int tick = 0; tick < 16; ++tick) {
        auto g = CoordGame();
        SetView(*g, 1);
        SetScene(*g, kSceneWildWaffers, tick);
        DrawFrame(*g);
        // Rows lie at 35 + tick % 8 + 7k for k from 0 to 19. The final >= 0 is needed because -7 %
        // 7 is also 0: at tick 7, y 35 gives -7 and would otherwise count as a line above the
        // first row.
        auto isRow = [&](int y) { return y >= 35 && (y - 35 - tick % 8) % 7 == 0 && (y - 35 - tick % 8) / 7 < 20 && y - 35 - tick % 8 >= 0; };
        // Columns run from 23 to 212 in steps of 7, which is 189 / 7 + 1 = 28 lines.
        auto isColumn = [](int x) { return x >= 23 && x <= 212 && (x - 23) % 7 == 0; };
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                // Columns end at row 173, while the rows can reach 175.
                const bool line = (isColumn(x) && y >= 35 && y <= 173) || (isRow(y) && x >= 23 && x <= 212);
                if (line) ASSERT_EQ(g->Screen.At(x, y), blue) << "tick " << tick << " at " << x << "," << y;
                else ASSERT_EQ(From(*g, x, y), View(*g, x, y)) << "tick " << tick << " at " << x << "," << y;
            }
        if (tick % 8 == 7) {
            // The lowest line lies just below the play window.
            EXPECT_EQ(g->Screen.At(100, 175), blue);
            // Column 100 is itself a grid line (23 + 11 * 7), so a row 174 that is not blue shows
            // the vertical lines stopping before the lowest row, 35 + 7 + 19 * 7 = 175.
            EXPECT_NE(g->Screen.At(100, 174), blue);
        }
    }
}

TEST(Stars, DrawingNeverMovesThemNorDrawsFromTheGenerator) {
    for (int32_t scene : {kSceneStarDust, kSceneReflex, kSceneRedBalloons, kSceneOutland}) {
        auto g = CoordGame();
        SetView(*g, 1);
        SetScene(*g, scene, 10);
        // Chosen so that one stray move would show whichever way the scene animates: a falling
        // star would pass 175 and jump to the top, and a blinking one would lose its grey.
        for (StarPoint& s : g->Stars) s = StarPoint{40, 172, 200};
        // Copies taken before drawing; comparing against the live game afterwards would prove
        // nothing.
        const auto stars = g->Stars;
        const Rng random = g->Random;
        for (int i = 0; i < 3; ++i) DrawFrame(*g);
        for (size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(g->Stars[i].X, stars[i].X) << scene;
            EXPECT_EQ(g->Stars[i].Y, stars[i].Y) << scene;
            EXPECT_EQ(g->Stars[i].Grey, stars[i].Grey) << scene;
        }
        EXPECT_EQ(g->Random.State, random.State) << scene;
    }
}

// The frame moves the stars (MoveTvStars, after the update), then draws them.
TEST(Stars, FallFourPixelsAndReenterAtTheTopOfThePlayWindow) {
    auto g = CoordGame();
    SetView(*g, 1);
    SetScene(*g, kSceneStarDust, 10);
    for (StarPoint& s : g->Stars) s = StarPoint{100, 100, 200};
    g->Stars[0] = StarPoint{40, 172, 200};  // to 176: past 175, back to the top
    g->Stars[1] = StarPoint{50, 171, 200};  // to 175: stays
    g->Stars[2] = StarPoint{60, 50, 0};     // a dark star is drawn dark
    std::vector<int> columns;
    for (int frame = 0; frame < 30; ++frame) {
        // Put back to 172 each time, so the next move carries the star to 176 and makes it
        // re-enter. Without this it would draw one new column in the loop instead of thirty.
        g->Stars[0].Y = 172;
        MoveTvStars(*g);
        DrawFrame(*g);
        const StarPoint& s = g->Stars[0];
        EXPECT_EQ(s.Y, 35);
        ASSERT_GE(s.X, 23);
        ASSERT_LE(s.X, 212);
        EXPECT_EQ(g->Screen.At(s.X, 35), Rgb(200, 200, 200)) << "drawn where it re-entered, the same frame";
        columns.push_back(s.X);
    }
    std::sort(columns.begin(), columns.end());
    // unique needs the sorted order to gather equal columns. Thirty draws from 190 columns may
    // repeat, so the test asks for more than ten different ones rather than thirty.
    EXPECT_GT(std::unique(columns.begin(), columns.end()) - columns.begin(), 10) << "a new random column each time";
    // A star at 171 falls to 175, still inside, then re-enters.
    auto h = CoordGame();
    SetView(*h, 1);
    // The second scene with falling stars, checked one step at a time.
    SetScene(*h, kSceneReflex, 1);
    h->Stars[1] = StarPoint{50, 171, 200};
    MoveTvStars(*h);
    DrawFrame(*h);
    EXPECT_EQ(h->Stars[1].Y, 175);
    EXPECT_EQ(h->Stars[1].X, 50);
    EXPECT_EQ(h->Screen.At(50, 175), Rgb(200, 200, 200));
    // From 175 the next step would reach 179, so this move takes the star back to row 35.
    MoveTvStars(*h);
    DrawFrame(*h);
    EXPECT_EQ(h->Stars[1].Y, 35);
    h->Stars[2] = StarPoint{60, 50, 0};
    MoveTvStars(*h);
    DrawFrame(*h);
    // The star fell from 50 to 54. Since no sheet pixel is black, black here means the dark star
    // was really painted.
    EXPECT_EQ(h->Screen.At(60, 54), Rgb(0, 0, 0));
}

TEST(Stars, BlinkInPlaceWhenNotMoving) {
    for (int32_t scene : {kSceneRedBalloons, kSceneHillsAreAlive, kSceneOutland}) {
        auto g = CoordGame();
        SetView(*g, 1);
        SetScene(*g, scene, 10);
        // Each star gets its own column and row, so none hides another, and odd ones start lit.
        // With steps of 8, star 22 stands at x 206, while a star 23 would be at 214, past the play
        // window's last column 212.
        for (int i = 0; i < kStarCount; ++i) g->Stars[static_cast<size_t>(i)] = StarPoint{30 + 8 * i, 40 + i, i % 2 ? 200 : 0};
        for (int frame = 0; frame < 3; ++frame) {
            MoveTvStars(*g);
            DrawFrame(*g);
            for (int i = 0; i < kStarCount; ++i) {
                const StarPoint& s = g->Stars[static_cast<size_t>(i)];
                EXPECT_EQ(s.X, 30 + 8 * i);
                EXPECT_EQ(s.Y, 40 + i);
                // Each move swaps 0 and 200. Star 1 starts at 200 and is (1 + 0 + 1) % 2 = 0,
                // dark, after the first move; star 0 is lit then and dark again after the second.
                const int grey = ((i % 2) + frame + 1) % 2 ? 200 : 0;
                EXPECT_EQ(s.Grey, grey) << scene << " star " << i << " frame " << frame;
                EXPECT_EQ(g->Screen.At(s.X, s.Y), Rgb(grey, grey, grey)) << scene << " star " << i;
            }
        }
    }
    // Stars anywhere at all are drawn where they are on screen and nowhere else.
    auto g = CoordGame();
    SetView(*g, 1);
    SetScene(*g, kSceneRedBalloons, 1);
    for (StarPoint& s : g->Stars) s = StarPoint{INT_MIN, INT_MAX, 200};
    // One pixel off the left and right edges. If only a flat index were checked, they would land
    // at the end of row 4 and the start of row 6, where the loop below would find them. The move
    // lights both to 200 before they are drawn.
    g->Stars[3] = StarPoint{-1, 5, 0};
    g->Stars[4] = StarPoint{290, 5, 0};
    MoveTvStars(*g);
    DrawFrame(*g);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (x < 23 || x > 212 || y < 35 || y > 174) {
                ASSERT_EQ(From(*g, x, y), View(*g, x, y)) << x << "," << y;
            }
}

TEST(SideRoomPicture, EachRoomItsPictureAtX30) {
    struct Case {
        int32_t scene;
        // The pictures are 68 wide and stand 69 apart on the sheet.
        int sx;
    } cases[] = {{kSceneToilet, 663}, {kSceneBroomCupboard, 732}, {kSceneNightmare, 801}};
    for (const Case& c : cases) {
        auto g = CoordGame();
        SetView(*g, 3);
        SetScene(*g, c.scene, 5);
        DrawFrame(*g);
        ExpectBlock(*g, true, c.sx, 80, 68, 88, 30, 120, "scene " + std::to_string(c.scene));
    }
    // With a cut of 41 only the lower 47 rows are drawn.
    auto g = CoordGame();
    SetView(*g, 3);
    // The corridor leaves the view bare at this spot, so the picture drawn by hand next is the
    // only one there and the row above the cut can be compared with the view.
    SetScene(*g, kSceneCorridor, 0);
    DrawFrame(*g);
    DrawSideRoomPicture(*g, g->Screen, 801, 80, 41);
    // The cut moves source and target down alike: sheet row 80 + 41 = 121, screen row 120 + 41 =
    // 161, and 88 - 41 = 47 rows remain.
    ExpectBlock(*g, true, 801, 121, 68, 47, 30, 161, "cut 41");
}

TEST(Logo, HalvesSlideInFromBothEdges) {
    auto g = CoordGame();
    SetScene(*g, kSceneTitle, 100);
    SetView(*g, 2);
    g->ScrollPos = 0;
    // 276 is the halves' full width. The upper half enters from the left with its right edge
    // first; the lower half enters from the right with its left edge first, starting at screen
    // column 290 - 276 = 14.
    g->LogoSlide = 276;
    DrawFrame(*g);
    ExpectBlock(*g, true, 717, 269, 276, 75, 0, 0, "upper half");
    EXPECT_EQ(From(*g, 275, 0), Sprites(992, 269));
    EXPECT_EQ(From(*g, 14, 75), Sprites(703, 344));
    // A point inside the lower half: 703 + (150 - 14) = 839 and 344 + (120 - 75) = 389.
    EXPECT_EQ(From(*g, 150, 120), Sprites(839, 389));
    EXPECT_EQ(From(*g, 13, 75), Back(291 + 13, 405 + 75));
    // The lower half covers rows 75 to 174, so row 175 shows the strip again.
    EXPECT_EQ(From(*g, 14, 175), Back(291 + 14, 405 + 175));
    EXPECT_EQ(From(*g, 289, 174), Sprites(978, 443));
    EXPECT_EQ(From(*g, 276, 0), Back(291 + 276, 405));  // the strip shows beside the upper half
    // Nothing of the logo at 0; a sliver at 1.
    g->LogoSlide = 0;
    DrawFrame(*g);
    EXPECT_EQ(From(*g, 0, 0), Back(291, 405));
    EXPECT_EQ(From(*g, 289, 75), Back(580, 480));
    g->LogoSlide = 1;
    DrawFrame(*g);
    // With one column showing, the left edge holds the upper half's last column, 717 + 275 = 992,
    // and the right edge the lower half's first, 703.
    EXPECT_EQ(From(*g, 0, 0), Sprites(992, 269));
    EXPECT_EQ(From(*g, 1, 0), Back(292, 405));
    EXPECT_EQ(From(*g, 289, 75), Sprites(703, 344));
    EXPECT_EQ(From(*g, 288, 75), Back(579, 480));
}

TEST(MuseumPicture, PicturesByPageAndTheSpectrumCheat) {
    struct Pic {
        // Height comes before width here, the other way round from ExpectBlock's arguments.
        int sx, sy, h, w, dx, dy;
    };
    const Pic cover{960, 451, 182, 123, 10, 40}, panel{18, 440, 92, 203, 40, 60};
    struct Case {
        int page;
        // An empty value means the page shows the view alone. Page 13 changes size and place as
        // well as source between the two.
        std::optional<Pic> normal, spectrum;
    } cases[] = {
        {0, {}, {}},
        {1, {}, {}},
        {2, cover, cover},
        {3, Pic{701, 231, 142, 195, 10, 60}, Pic{1084, 376, 142, 195, 10, 60}},
        {4, Pic{898, 231, 144, 202, 10, 60}, Pic{1100, 231, 144, 202, 10, 60}},
        {5, {}, {}},
        {8, {}, {}},
        {9, panel, panel},
        {10, panel, panel},
        {11, panel, panel},
        {12, {}, {}},
        {13, Pic{992, 0, 99, 192, 50, 70}, Pic{992, 100, 115, 168, 60, 70}},
        {14, {}, {}},
        {16, {}, {}},
        {-1, {}, {}},
        {INT_MAX, {}, {}},
    };
    for (const Case& c : cases) {
        // Cheat 3 selects the second set of pictures; the other values must give the normal one.
        for (int32_t cheat : {0, 1, 3, 5}) {
            auto g = CoordGame();
            SetView(*g, 2);
            SetScene(*g, kSceneMuseum, 7);
            g->MuseumPage = c.page;
            g->CheatMode = cheat;
            // The view is not copied under the picture: the picture alone
            // must paint every pixel there.
            g->Screen = Bitmap(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
            // The marker Rgb(1, 2, 3) lacks blue bit 7, so no sheet pixel can equal it, and any
            // place that neither the view nor the picture painted keeps it.
            DrawFrame(*g);
            const auto& pic = cheat == 3 ? c.spectrum : c.normal;
            const std::string what = "page " + std::to_string(c.page) + " cheat " + std::to_string(cheat);
            const ScreenRect skipped = OverlayCoveredRect(*g, TvPictureOf(kSceneMuseum));
            if (pic) {
                EXPECT_EQ(skipped.x, pic->dx) << what;
                EXPECT_EQ(skipped.w * skipped.h, pic->w * pic->h) << what;
            } else {
                // Without a picture nothing may be skipped, or the marker would show through.
                EXPECT_EQ(skipped.w, 0) << what;
            }
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                    ASSERT_NE(g->Screen.At(x, y), Rgb(1, 2, 3)) << what << " at " << x << "," << y;
            if (pic) ExpectBlock(*g, false, pic->sx, pic->sy, pic->w, pic->h, pic->dx, pic->dy, what);
            else ExpectViewOnly(*g, what);
        }
    }
}

TEST(Overlays, ScenesWithoutOneShowTheViewAlone) {
    for (int32_t scene : {0, 1, 3, 4, 12, 101, 500, 602, 18, 99, 106, 504, 604, -7, INT_MAX}) {
        auto g = CoordGame();
        g->ViewX = 120;
        g->ViewY = 200;
        g->Sprites[1].X = 450;
        g->Sprites[1].Y = 250;
        // The state that the other overlays read is filled with values that would show, so a scene
        // wrongly given a logo, strip, museum picture or stars would differ from the view.
        g->LogoSlide = 276;
        g->ScrollPos = 50;
        g->MuseumPage = 3;
        for (StarPoint& s : g->Stars) s = StarPoint{100, 100, 200};
        SetScene(*g, scene, 7);
        MoveTvStars(*g);
        DrawFrame(*g);
        ExpectViewOnly(*g, "scene " + std::to_string(scene));
        // A falling star would now be at 104 and a blinking one at grey 0, so this also shows that
        // MoveTvStars leaves the stars alone in these scenes.
        EXPECT_EQ(g->Stars[0].Y, 100);
        EXPECT_EQ(g->Stars[0].Grey, 200);
    }
}

TEST(Overlays, WhereTheBackgroundIsSkippedTheOverlayPaintsEveryPixel) {
    for (int32_t scene : {8, 9, 10, 11, 13, 14, 15, 16, 17, 100, 102, 600, 601}) {
        // 189 and 289 are the last columns of the narrow and the wide strip. For the narrow one
        // 289 is out of range, and it must still fill its whole window.
        for (int32_t pos : {0, 1, 120, 189, 289}) {
            auto g = CoordGame();
            SetView(*g, scene >= 100 ? 2 : 1);
            SetScene(*g, scene, 2);
            g->ScrollPos = pos;
            // The stars are kept off the screen so that none can paint over a gap in the picture
            // and hide it.
            for (StarPoint& s : g->Stars) s = StarPoint{-5, -5, 0};
            g->Screen = Bitmap(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
            DrawFrame(*g);
            const ScreenRect r = OverlayCoveredRect(scene, TvPictureOf(scene));
            // Without a real area here the scene would skip nothing, and the marker check would
            // not test the overlay.
            EXPECT_GT(r.w * r.h, 0) << scene;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x) {
                    ASSERT_NE(g->Screen.At(x, y), Rgb(1, 2, 3)) << "scene " << scene << " pos " << pos << " at " << x << "," << y;
                    const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    // Outside the rectangle the view must be intact, so an overlay that paints
                    // beyond the area it reports fails here.
                    if (!inside) {
                        ASSERT_EQ(From(*g, x, y), View(*g, x, y)) << scene;
                    }
                }
        }
    }
    // Scenes that must report no covered area, an unknown negative number among them, so the
    // background is copied in full.
    for (int32_t scene : {0, 2, 5, 7, 12, 103, 501, 502, 603, -1}) EXPECT_EQ(OverlayCoveredRect(scene, TvPictureOf(scene)).w, 0) << scene;
}
