// The staging of figures against the pictures: where the rules put a figure
// close to the edge of a picture or in front of a piece of furniture, the
// artwork is drawn so that the figure stays where it belongs (inside the
// play window, on the museum's panel, behind the bar counter) and hides no
// lettering; and the title backdrop keeps calm ground under the texts the
// game prints on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "assets/palette.h"
#include "assets/sheets.h"
#include "base/sheet_layout.h"
#include "museum/museum_pages.h"
#include "subgame_fixture.h"

using namespace subgame_fixture;

namespace {

// Calls f(x, y) for every pixel a visible cell sprite paints on the screen.
template <typename F>
void ForEachPaintedPixel(const Game& g, const Sprite& s, F f) {
    const SheetRect cell = spritesheet::Cell(s.Col, s.Row);
    for (int y = 0; y < cell.H; ++y)
        for (int x = 0; x < cell.W; ++x)
            if (g.SpriteSheet->At(cell.X + x, cell.Y + y) != pal::Black) f(s.X + x, s.Y + y);
}

}  // namespace

// Figures whose rules take them to the window's edge: Eggie Chuck's birds
// turn at X 21, two pixels left of the window, and 99 Red Balloons' new
// balloon starts at Y 156, 19 rows above its bottom edge. Their pictures
// are drawn so that no pixel of them lands on the television's rim.
TEST(ArtworkStaging, FiguresAtTheWindowEdgeStayInsideIt) {
    struct Case {
        const char* what;
        int32_t scene;
        int firstSlot, lastSlot;
        int frames;
        // The edge positions the run must reach: the smallest X (INT_MAX when
        // the left edge does not matter) and the largest Y.
        int leftmostX, lowestY;
    };
    const Case cases[] = {
        {"Eggie Chuck's birds", kSceneEggieChuck, 23, 26, 400, 21, 152},
        {"a new red balloon", kSceneRedBalloons, 12, 12, 400, INT_MAX, 156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = StartSubgame(c.scene);
        int leftmostX = INT_MAX, lowestY = INT_MIN, outside = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            StepFrame(*g, kNone);
            for (int slot = c.firstSlot; slot <= c.lastSlot; ++slot) {
                const Sprite& s = Slot(*g, slot);
                if (!s.Visible) continue;
                leftmostX = std::min(leftmostX, s.X);
                lowestY = std::max(lowestY, s.Y);
                ForEachPaintedPixel(*g, s, [&](int x, int y) {
                    if (!screen::kPlayWindow.Contains(x, y) && outside++ < 5)
                        ADD_FAILURE() << "slot " << slot << " at " << s.X << "," << s.Y << " paints " << x << "," << y;
                });
            }
        }
        if (c.leftmostX != INT_MAX) {
            EXPECT_EQ(leftmostX, c.leftmostX);
        }
        EXPECT_EQ(lowestY, c.lowestY);
        EXPECT_EQ(outside, 0);
    }
}

// Outland's set-up frame launches the saucer at Y 35 and an X of up to 212,
// up to half over the television's control panel; the brand name there
// stays readable whatever the X.
TEST(ArtworkStaging, OutlandSetUpSaucerLeavesTheBrandNameClear) {
    // The panel's rows of lettering: Ochre on some of its columns but not on
    // all of them, as the speaker grille's bars are.
    constexpr int kPanelLeft = 224, kPanelWidth = 28;
    const SheetRect& room = backsheet::kTelevisionRoom;
    const Bitmap& back = GetPaintedSheets().Back;
    std::set<int> letterRows;
    for (int y = 0; y < 230; ++y) {
        int ochre = 0;
        for (int x = kPanelLeft; x < kPanelLeft + kPanelWidth; ++x)
            ochre += back.At(room.X + x, room.Y + y) == pal::Ochre;
        if (ochre > 0 && ochre < kPanelWidth) letterRows.insert(y);
    }
    ASSERT_GE(letterRows.size(), 8u) << "two lines of lettering";
    int seedsOnPanel = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        auto g = StartSubgame(kSceneOutland, seed);
        const Sprite& saucer = Slot(*g, 12);
        ASSERT_TRUE(saucer.Visible);
        int onPanel = 0, onLetters = 0;
        ForEachPaintedPixel(*g, saucer, [&](int x, int y) {
            if (x < kPanelLeft) return;
            ++onPanel;
            onLetters += letterRows.count(y) > 0;
        });
        seedsOnPanel += onPanel > 0;
        EXPECT_EQ(onLetters, 0) << "saucer at X " << saucer.X;
    }
    EXPECT_GT(seedsOnPanel, 0) << "some saucer does reach the panel";
}

// The barman walks along the counter at the height his rules give him; the
// lower rows of his cells are the counter itself, so wherever he walks, in
// either direction, he stands behind it and shows only his head and chest.
TEST(ArtworkStaging, BarmanStandsBehindTheCounter) {
    const PaintedSheets& sheets = GetPaintedSheets();
    auto g = NewGame();
    SetScene(*g, kSceneBar, 0);
    const Sprite& barman = Slot(*g, 11);
    int hidden = spritesheet::kCellSize, shown = spritesheet::kCellSize;
    std::set<int> cols;
    for (int frame = 0; frame < 300; ++frame) {
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneBar);
        cols.insert(barman.Col);
        const SheetRect cell = spritesheet::Cell(barman.Col, barman.Row);
        // Rows counted from the cell's bottom that paint exactly the bar
        // picture behind them, all the way across.
        int same = 0;
        for (int y = cell.H - 1; y >= 0; --y) {
            bool rowSame = true;
            for (int x = 0; x < cell.W && rowSame; ++x)
                rowSame = sheets.Sprites.At(cell.X + x, cell.Y + y) ==
                          sheets.Back.At(barman.X + x, barman.Y + y);
            if (!rowSame) break;
            ++same;
        }
        hidden = std::min(hidden, same);
        shown = std::min(shown, cell.H - same);
    }
    EXPECT_EQ(cols, (std::set<int>{6, 7})) << "he walked both ways";
    EXPECT_GE(hidden, 8) << "the counter hides him from the waist down";
    EXPECT_GE(shown, 20) << "his head and chest show above it";
}

// The museum's tableaux of pages 9 to 11 stand on the dark panel that the
// page shows, feet included.
TEST(ArtworkStaging, MuseumTableauxStayOnTheirPanel) {
    const Bitmap& sprites = GetPaintedSheets().Sprites;
    for (int page : {9, 10, 11}) {
        for (const MuseumTableauSprite& s : MuseumTableau(page)) {
            const SheetRect cell = spritesheet::Cell(s.Col, s.Row);
            int outside = 0;
            for (int y = 0; y < cell.H; ++y)
                for (int x = 0; x < cell.W; ++x)
                    if (sprites.At(cell.X + x, cell.Y + y) != pal::Key &&
                        !screen::kMuseumDarkPanel.Contains(s.X + x, s.Y + y))
                        ++outside;
            EXPECT_EQ(outside, 0) << "page " << page << ", slot " << s.Slot;
        }
    }
}

// The title backdrop scrolls behind the score and the captions (screen rows
// 10..29) and behind the best score, the lives, the museum's last lines and
// its guide (rows 178..221): each of those rows is one flat colour, so no
// small lettering or pattern ever shows behind those texts.
TEST(ArtworkStaging, TitleBackdropIsCalmBehindTheTexts) {
    const Bitmap& back = GetPaintedSheets().Back;
    const SheetRect& title = backsheet::kTitleBackdrop;
    for (const auto& [first, last] : {std::pair{10, 29}, std::pair{178, 221}})
        for (int y = first; y <= last; ++y) {
            int changes = 0;
            for (int x = 1; x < title.W; ++x)
                changes += back.At(title.X + x, title.Y + y) != back.At(title.X, title.Y + y);
            EXPECT_EQ(changes, 0) << "row " << y;
        }
}
