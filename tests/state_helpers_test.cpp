// The shared helpers: sprite table, view, counters and geometry tests.
#include <gtest/gtest.h>

#include "state/helpers.h"

TEST(ClearSprites, EmptiesSlotsZeroToThirtyAndKeepsCells) {
    Game g;
    for (int i = 0; i < kSpriteSlots; ++i) {
        Sprite& s = g.Sprites[static_cast<size_t>(i)];
        s = Sprite{1, 5, 6, 7, 8, false, "AB"};
    }
    g.ViewX = 12;
    g.ViewY = 34;
    ClearSprites(g);
    for (int i = 0; i <= 30; ++i) {
        const Sprite& s = g.Sprites[static_cast<size_t>(i)];
        EXPECT_EQ(s.Visible, 0) << i;
        EXPECT_EQ(s.X, 0);
        EXPECT_EQ(s.Y, 0);
        EXPECT_TRUE(s.InWorld);
        EXPECT_TRUE(s.Text.empty());
        EXPECT_EQ(s.Col, 7);
        EXPECT_EQ(s.Row, 8);
    }
    EXPECT_EQ(g.Sprites[31].Visible, 1);
    EXPECT_EQ(g.Sprites[31].Text, "AB");
    EXPECT_EQ(g.ViewX, 0);
    EXPECT_EQ(g.ViewY, 0);
}

TEST(Counters, CaptionLivesAndScoreTexts) {
    Game g;
    ShowCaption(g, "THE TURK");
    EXPECT_EQ(g.Sprites[30].X, 200);
    EXPECT_EQ(g.Sprites[30].Y, 10);
    EXPECT_FALSE(g.Sprites[30].InWorld);
    SetLives(g, 0);
    EXPECT_EQ(g.Sprites[6].Text, "[]#0");
    EXPECT_EQ(g.Sprites[6].X, 240);
    EXPECT_EQ(g.Sprites[6].Y, 200);
    SetScore(g, 1234);
    EXPECT_EQ(g.Sprites[7].Text, "()#1234");
    EXPECT_EQ(g.Score, 1234);
    EXPECT_EQ(g.Sprites[7].X, 10);
}

TEST(PlaceSprite, KeepsTheText) {
    Game g;
    g.Sprites[11].Text = "HELLO";
    PlaceSprite(g, 11, 3, 4, 5, 6, 1, true);
    EXPECT_EQ(g.Sprites[11].Text, "HELLO");
    EXPECT_EQ(g.Sprites[11].Col, 5);
    EXPECT_TRUE(g.Sprites[11].InWorld);
}

TEST(BoxesOverlap, EdgeDistancesAndInsets) {
    struct Case {
        int bx, by;
        bool overlap;
    } cases[] = {{124, 50, true}, {125, 50, false}, {76, 50, true}, {75, 50, false},
                 {100, 74, true}, {100, 75, false}, {100, 26, true}, {100, 25, false}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxesOverlap(100, 50, c.bx, c.by, 30, 30, 30, 30, 2, 2), c.overlap) << c.bx << "," << c.by;
    // Heights come before widths: a tall thin box against a wide flat one.
    EXPECT_TRUE(BoxesOverlap(0, 0, 5, 30, 40, 10, 5, 20, 0, 0));
    EXPECT_FALSE(BoxesOverlap(0, 0, 5, 30, 10, 40, 5, 20, 0, 0));
}

TEST(ClampToArea, BoundsAndUpperBoundWins) {
    struct Case {
        int x, want;
    } cases[] = {{-5, 0}, {670, 660}, {660, 660}, {300, 300}};
    for (const Case& c : cases) {
        int x = c.x, y = 10;
        ClampToArea(0, 0, 700, 404, x, y, 40, 40);
        EXPECT_EQ(x, c.want);
        EXPECT_EQ(y, 10);
    }
    int x = 5, y = -3;
    ClampToArea(10, 0, 20, 100, x, y, 30, 200);  // area narrower than the object
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, -100);
}

TEST(SetView, SavesAndRestoresTheCorridorView) {
    Game g;
    g.ViewX = 150;
    g.ViewY = 101;
    g.VelX = 2;
    SetView(g, 1);
    EXPECT_EQ(g.ViewX, 0);
    EXPECT_EQ(g.ViewY, 405);
    EXPECT_EQ(g.VelX, 0);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(g.Sprites[static_cast<size_t>(i)].Visible, 0);
    SetView(g, 2);
    EXPECT_EQ(g.ViewX, 291);
    EXPECT_EQ(g.SavedViewX, 150);
    EXPECT_EQ(g.SavedViewY, 101);
    SetView(g, 3);
    EXPECT_EQ(g.ViewX, 701);
    EXPECT_EQ(g.ViewY, 0);
    EXPECT_EQ(g.SavedViewX, 150);  // area 3 lies at y 0 but is not the hotel: the view was not on it
    SetView(g, 0);
    EXPECT_EQ(g.ViewX, 150);
    EXPECT_EQ(g.ViewY, 101);
    EXPECT_EQ(g.VelY, 10);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(g.Sprites[static_cast<size_t>(i)].Visible, 1);
}

TEST(EdgesAllColour, ReadsTheOutlineAndNothingOutsideTheSheet) {
    Game g;
    g.SpriteSheet = Bitmap(50, 50, kBlack);
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, 5, 0));
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, -1, 0));
    g.SpriteSheet.At(15, 12) = Rgb(1, 2, 3);  // on the right edge
    EXPECT_FALSE(EdgesAllColour(g, 10, 10, 5, 0));
    g.SpriteSheet.At(15, 12) = kBlack;
    g.SpriteSheet.At(12, 12) = Rgb(1, 2, 3);  // inside: not looked at
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, 5, 0));
    EXPECT_TRUE(EdgesAllColour(g, 12, 13, 0, 0) == true);  // a single pixel, black
    EXPECT_FALSE(EdgesAllColour(g, 12, 12, 0, 0));
    // Reaching past any edge of the sheet counts as not that colour.
    EXPECT_FALSE(EdgesAllColour(g, 45, 10, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, -1, 10, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, 10, 48, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, 2000000000, 2000000000, 100, 0));
    // The colour argument is blue-green-red, as the canvas reports it.
    g.SpriteSheet = Bitmap(4, 4, Rgb(10, 20, 30));
    EXPECT_TRUE(EdgesAllColour(g, 0, 0, 3, 0x1E140A));
    EXPECT_FALSE(EdgesAllColour(g, 0, 0, 3, 0x0A141E));
}
