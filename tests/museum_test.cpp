// The museum: two cards a visit, the page carried over and wrapped, the fire
// button's presses, the counters, the cheat modes and the cards' lettering.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>
#include <memory>

#include "game/frame.h"
#include "museum/museum.h"
#include "museum/museum_pages.h"
#include "render/render.h"
#include "state/helpers.h"

namespace {

// Plays museum visits through the real game loop and checks the state they leave behind. A test
// builds a game, picks the starting page, enters the museum scene and steps frames with fire up or
// down; it then reads the page number, the scene, the sprite slots or the screen pixels. The guide
// sits in one slot, the text lines follow from the next, and the tableau pieces use slots 23 to
// 27. One test skips the loop and lays out pages directly.
constexpr int kGuide = 11;
constexpr int kFirstLine = 12;

// Lives and score are set last, so nothing RestartGame does can replace them.
std::unique_ptr<Game> NewGame() {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 1);
    RestartGame(*g);
    SetLives(*g, 3);
    SetScore(*g, 40);
    return g;
}

// Goes in through a museum door, as the door opening does.
void EnterMuseum(Game& g) {
    // A nonzero corridor position, so that the visit test can tell on leaving that the view was
    // really put back to 300.
    g.ViewX = 300;
    g.ViewY = 0;
    SetView(g, 2);
    SetScene(g, kSceneMuseum, 0);
}

Keys Fire(bool down) {
    Keys k;
    k.Fire = down;
    return k;
}

// The first non-empty line of the page shown now, read from the text slots.
std::string ShownFirstLine(const Game& g) {
    // Hidden slots are skipped even if they still hold text, so only what the player would see
    // counts. With nothing shown the result is an empty string.
    for (int i = 0; i < kMuseumShownLines; ++i) {
        const Sprite& s = g.Sprites[static_cast<size_t>(kFirstLine + i)];
        if (s.Visible && !s.Text.empty()) return s.Text;
    }
    return "";
}

// The expected counterpart of ShownFirstLine, taken from the page's text instead of the sprites.
// The two can be compared meaningfully because the first test requires a non-empty line on each
// page; otherwise two empty strings would match.
std::string FirstLineOf(int page) {
    for (const std::string& line : MuseumPageLines(page))
        if (!line.empty()) return line;
    return "";
}

}  // namespace

TEST(Museum, EveryCardLineFitsTheScreenInTheFont) {
    for (int page = 0; page < kMuseumPages; ++page) {
        int nonEmpty = 0;
        for (const std::string& line : MuseumPageLines(page)) {
            if (line.empty()) continue;
            ++nonEmpty;
            EXPECT_LE(line.size(), 27u) << "page " << page << ": " << line;
            for (char c : line) {
                // A character absent from FontChars has no glyph to draw, so new card text must
                // keep to that set.
                EXPECT_NE(std::strchr(FontChars, c), nullptr)
                    << "page " << page << " has no glyph for '" << c << "' in " << line;
            }
        }
        EXPECT_GT(nonEmpty, 0) << "page " << page << " says something";
    }
}

TEST(Museum, AVisitShowsTwoCardsAndTheNextVisitCarriesOn) {
    // Start page, the pages seen in the visit, and the page the next visit starts at.
    struct Case { int start, second, next; } cases[] = {
        {0, 1, 2}, {7, 8, 9}, {14, 15, 0}, {15, 0, 1},
    };
    // The last two rows cover the wrap at page 15: starting at 14 it falls between visits,
    // starting at 15 it falls between the two cards of one visit.
    for (const Case& c : cases) {
        auto g = NewGame();
        g->MuseumPage = c.start;
        EnterMuseum(*g);
        // A frame with fire up comes first, so that the later press counts as a new one. With fire
        // held here the first card would turn at once.
        StepFrame(*g, Fire(false));
        EXPECT_EQ(g->MuseumPage, c.start);
        EXPECT_EQ(ShownFirstLine(*g), FirstLineOf(c.start)) << "page " << c.start;
        EXPECT_EQ(g->Sprites[6].Visible, 0) << "counters hidden on a card";
        EXPECT_EQ(g->Sprites[7].Visible, 0);
        for (int f = 0; f < 30; ++f) StepFrame(*g, Fire(false));
        EXPECT_EQ(g->Scene, kSceneMuseum) << "a card stays until fire is pressed";

        StepFrame(*g, Fire(true));
        EXPECT_EQ(g->MuseumPage, c.second);
        EXPECT_EQ(ShownFirstLine(*g), FirstLineOf(c.second));
        EXPECT_EQ(g->Scene, kSceneMuseum);
        // Fire must be seen released between presses, or the second one would count as the first
        // still held.
        StepFrame(*g, Fire(false));
        StepFrame(*g, Fire(true));
        EXPECT_EQ(g->Scene, kSceneReturn) << "the second press leaves";
        // Leaving also advances the page, which is what carries the visits on: from 7 the first
        // press gives 8 and the second leaves with 9 stored.
        EXPECT_EQ(g->MuseumPage, c.next);
        EXPECT_EQ(g->ViewX, 300) << "back at the corridor view";
        EXPECT_EQ(g->Sprites[6].Visible, 1) << "counters shown on leaving";
        EXPECT_EQ(g->Sprites[7].Visible, 1);
        // The range spans the guide, the text lines and the tableau slots. Both visibility and
        // text must be cleared, so no card remains in the corridor.
        for (int slot = 11; slot <= 30; ++slot) {
            EXPECT_EQ(g->Sprites[static_cast<size_t>(slot)].Visible, 0) << slot;
            EXPECT_TRUE(g->Sprites[static_cast<size_t>(slot)].Text.empty()) << slot;
        }
        for (const std::string& line : g->MuseumLines) EXPECT_TRUE(line.empty());

        // The next visit starts where this one stopped.
        EnterMuseum(*g);
        StepFrame(*g, Fire(false));
        EXPECT_EQ(g->MuseumPage, c.next);
        EXPECT_EQ(ShownFirstLine(*g), FirstLineOf(c.next));
    }
}

TEST(Museum, HeldFireTurnsOneCardAndAPressHeldOnEntryTurnsTheFirst) {
    auto g = NewGame();
    g->MuseumPage = 4;
    EnterMuseum(*g);
    StepFrame(*g, Fire(true));
    EXPECT_EQ(g->MuseumPage, 5) << "fire held on entry turns the first card at once";
    // Forty more frames of the same press must do nothing, since turning depends on fire going
    // down and not on how long it is held.
    for (int f = 0; f < 40; ++f) StepFrame(*g, Fire(true));
    EXPECT_EQ(g->Scene, kSceneMuseum) << "holding fire does not leave";
    EXPECT_EQ(g->MuseumPage, 5);
    StepFrame(*g, Fire(false));
    StepFrame(*g, Fire(true));
    EXPECT_EQ(g->Scene, kSceneReturn);
    // Two presses counted from page 4, the one held on entry and the one after the release, so the
    // stored page is 6.
    EXPECT_EQ(g->MuseumPage, 6);
}

TEST(Museum, BrowserCheatTurnsCardsWithoutLeaving) {
    auto g = NewGame();
    g->CheatMode = 4;
    g->MuseumPage = 10;
    EnterMuseum(*g);
    StepFrame(*g, Fire(false));
    // Twenty presses go more than once round the sixteen pages. From 10, the sixth press wraps to
    // page 0 and the last one ends on 14.
    for (int press = 1; press <= 20; ++press) {
        StepFrame(*g, Fire(true));
        StepFrame(*g, Fire(false));
        EXPECT_EQ(g->Scene, kSceneMuseum);
        EXPECT_EQ(g->MuseumPage, (10 + press) % 16);
        EXPECT_EQ(ShownFirstLine(*g), FirstLineOf((10 + press) % 16));
        EXPECT_EQ(g->Sprites[6].Visible, 0);
    }
}

TEST(Museum, LinesStandInTheirRowsAndTableausOnlyOnTheirCards) {
    for (int page = 0; page < kMuseumPages; ++page) {
        auto g = NewGame();
        // Called directly, without entering the scene or stepping a frame, so this checks the
        // layout alone on a fresh game for each page.
        ShowMuseumPage(*g, page);
        const auto lines = MuseumPageLines(page);
        for (int i = 0; i < kMuseumShownLines; ++i) {
            const Sprite& s = g->Sprites[static_cast<size_t>(kFirstLine + i)];
            const bool shown = !lines[static_cast<size_t>(i)].empty();
            EXPECT_EQ(s.Visible != 0, shown) << "page " << page << " line " << i;
            // An empty line only has to be hidden; its slot's text and position are left
            // unchecked.
            if (!shown) continue;
            EXPECT_EQ(s.Text, lines[static_cast<size_t>(i)]);
            EXPECT_EQ(std::tie(s.X, s.Y), std::make_tuple(14, 10 + 21 * i));
            // Card text is placed in screen coordinates, so it must not move with the view.
            EXPECT_FALSE(s.InWorld);
        }
        EXPECT_EQ(std::tie(g->Sprites[kGuide].X, g->Sprites[kGuide].Y), std::make_tuple(246, 180));
        EXPECT_NE(g->Sprites[kGuide].Visible, 0);
        const auto tableau = MuseumTableau(page);
        // Pages 9, 10 and 11 alone have a tableau; adding one to another page means changing this
        // range.
        EXPECT_EQ(!tableau.empty(), page >= 9 && page <= 11) << page;
        // Walks the slots rather than the pieces, so that a slot the page does not use is also
        // checked to be hidden.
        for (int slot = 23; slot <= 27; ++slot) {
            bool placed = false;
            for (const MuseumTableauSprite& t : tableau) {
                if (t.Slot != slot) continue;
                placed = true;
                const Sprite& s = g->Sprites[static_cast<size_t>(slot)];
                EXPECT_EQ(std::tie(s.X, s.Y, s.Col, s.Row), std::tie(t.X, t.Y, t.Col, t.Row));
            }
            EXPECT_EQ(g->Sprites[static_cast<size_t>(slot)].Visible != 0, placed)
                << "page " << page << " slot " << slot;
        }
    }
    // A card with lines 0, 8 and 9 leaves the seven rows between them empty.
    auto g = NewGame();
    ShowMuseumPage(*g, 9);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(g->Sprites[static_cast<size_t>(kFirstLine + i)].Visible, 0);
    // Row 9 stands at 10 + 21 * 9 = 199; the empty rows above it do not pull it up.
    EXPECT_EQ(g->Sprites[kFirstLine + 9].Y, 199);
}

TEST(Museum, GuideTalksEveryFiveFrames) {
    auto g = NewGame();
    EnterMuseum(*g);
    std::vector<int> cols;
    for (int f = 0; f < 20; ++f) {
        StepFrame(*g, Fire(false));
        cols.push_back(g->Sprites[kGuide].Col);
    }
    // The tick runs 2, 4, 6, ...: the mouth (cells 4 and 5) changes when the
    // tick reaches 10, 20, 30 and 40, that is on frames 5, 10, 15 and 20.
    const std::vector<int> want = {4, 4, 4, 4, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 4};
    EXPECT_EQ(cols, want);
    // Frames 1 and 6 fall in different halves of the mouth's cycle, while frames 1 and 11 are a
    // full ten-frame cycle apart and so show the same cell.
    EXPECT_NE(cols[0], cols[5]);
    EXPECT_EQ(cols[0], cols[10]);
}

TEST(Museum, OtherComputerCheatSwapsThreePicturesMidVisit) {
    // A block of w by h pixels at (sx, sy) on the background sheet, drawn with its corner at (dx,
    // dy) on the screen.
    struct Picture { int sx, sy, w, h, dx, dy; };
    struct Case { int page; Picture plain, cheat; } cases[] = {
        {3, {701, 231, 195, 142, 10, 60}, {1084, 376, 195, 142, 10, 60}},
        {4, {898, 231, 202, 144, 10, 60}, {1100, 231, 202, 144, 10, 60}},
        {13, {992, 0, 192, 99, 50, 70}, {992, 100, 168, 115, 60, 70}},
    };
    // Pixels of the picture's screen block that equal the sheet block.
    auto matching = [](const Game& g, const Picture& p) {
        // Counts equal pixels, so a full match equals w * h, and a partial count shows how far
        // another picture resembles this one.
        int same = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                same += g.Screen.At(p.dx + x, p.dy + y) == g.BackSheet->At(p.sx + x, p.sy + y);
        return same;
    };
    for (const Case& c : cases) {
        auto g = NewGame();
        g->MuseumPage = c.page;
        EnterMuseum(*g);
        StepFrame(*g, Fire(false));
        // The areas are kept apart because on page 13 the two pictures differ in size: 192 * 99 =
        // 19008 pixels against 168 * 115 = 19320.
        const int plainArea = c.plain.w * c.plain.h;
        const int cheatArea = c.cheat.w * c.cheat.h;
        EXPECT_EQ(matching(*g, c.plain), plainArea) << "page " << c.page;
        // The other picture cannot be required to match nowhere, since single pixels may agree by
        // chance. Under half is the limit: on page 3 that is fewer than 13845 of 27690.
        EXPECT_LT(matching(*g, c.cheat), cheatArea / 2) << "page " << c.page;
        // The cheat typed in the middle of the visit shows at the next frame.
        g->CheatMode = 3;
        StepFrame(*g, Fire(false));
        // Fire stayed up, so the picture must change without the card being turned.
        EXPECT_EQ(g->MuseumPage, c.page);
        EXPECT_EQ(matching(*g, c.cheat), cheatArea) << "page " << c.page;
        EXPECT_LT(matching(*g, c.plain), plainArea / 2) << "page " << c.page;
    }
}
