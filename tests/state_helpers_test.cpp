// The shared helpers: sprite table, view, counters and geometry tests.
#include <gtest/gtest.h>

#include "own_sheets.h"

#include <climits>
#include <string>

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
    OwnSheetsGame g;
    g.OwnSprites = Bitmap(50, 50, kBlack);
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, 5, 0));
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, -1, 0));
    g.OwnSprites.At(15, 12) = Rgb(1, 2, 3);  // on the right edge
    EXPECT_FALSE(EdgesAllColour(g, 10, 10, 5, 0));
    g.OwnSprites.At(15, 12) = kBlack;
    g.OwnSprites.At(12, 12) = Rgb(1, 2, 3);  // inside: not looked at
    EXPECT_TRUE(EdgesAllColour(g, 10, 10, 5, 0));
    EXPECT_TRUE(EdgesAllColour(g, 12, 13, 0, 0) == true);  // a single pixel, black
    EXPECT_FALSE(EdgesAllColour(g, 12, 12, 0, 0));
    // Reaching past any edge of the sheet counts as not that colour.
    EXPECT_FALSE(EdgesAllColour(g, 45, 10, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, -1, 10, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, 10, 48, 5, 0));
    EXPECT_FALSE(EdgesAllColour(g, 2000000000, 2000000000, 100, 0));
    // The colour argument is blue-green-red, as the canvas reports it.
    g.OwnSprites = Bitmap(4, 4, Rgb(10, 20, 30));
    EXPECT_TRUE(EdgesAllColour(g, 0, 0, 3, 0x1E140A));
    EXPECT_FALSE(EdgesAllColour(g, 0, 0, 3, 0x0A141E));
}

TEST(SetScene, SetsCodeAndTickOnly) {
    Game g;
    g.ViewX = 5;
    g.Sprites[3].Visible = 1;
    SetScene(g, kSceneMuseum, 0);
    EXPECT_EQ(g.Scene, kSceneMuseum);
    EXPECT_EQ(g.SceneTick, 0);
    SetScene(g, 12345, -9);  // any code and tick are stored as given
    EXPECT_EQ(g.Scene, 12345);
    EXPECT_EQ(g.SceneTick, -9);
    EXPECT_EQ(g.ViewX, 5);
    EXPECT_EQ(g.Sprites[3].Visible, 1);
}

TEST(PlaceSprite, EverySlotFromZeroToThirtyOneAndNothingElse) {
    Game g;
    for (int slot : {0, 1, 11, 30, 31}) {
        g.Sprites[static_cast<size_t>(slot)].Text = "HELLO";
        PlaceSprite(g, slot, {-3, 700, {11, 14}, 2, slot % 2 == 0});
        const Sprite& s = g.Sprites[static_cast<size_t>(slot)];
        EXPECT_EQ(s.Text, "HELLO") << "the text is kept, slot " << slot;
        EXPECT_EQ(s.X, -3);
        EXPECT_EQ(s.Y, 700);
        EXPECT_EQ(s.Col, 11);
        EXPECT_EQ(s.Row, 14);
        EXPECT_EQ(s.Visible, 2);
        EXPECT_EQ(s.InWorld, slot % 2 == 0);
    }
    const auto before = g.Sprites;
    for (int slot : {-1, 32, INT_MIN, INT_MAX}) PlaceSprite(g, slot, {1, 2, {3, 4}, 1, true});
    for (int i = 0; i < kSpriteSlots; ++i) {
        const Sprite& a = before[static_cast<size_t>(i)];
        const Sprite& b = g.Sprites[static_cast<size_t>(i)];
        EXPECT_TRUE(a.X == b.X && a.Y == b.Y && a.Visible == b.Visible && a.Col == b.Col) << i;
    }
}

TEST(Counters, CaptionEndsAtX280WhateverItsLengthAndTheLivesAndScoreTexts) {
    struct Case {
        std::string text;
        int32_t x;
    } cases[] = {{"", 280}, {"X", 270}, {"THE TURK", 200}, {"STAR\xB0" "DUST", 190},
                 {"99 RED BALLOONS", 130}, {std::string(29, 'A'), -10}};
    Game g;
    g.Sprites[30].Col = 5;
    for (const Case& c : cases) {
        ShowCaption(g, c.text);
        const Sprite& s = g.Sprites[30];
        EXPECT_EQ(s.Text, c.text);
        EXPECT_EQ(s.X, c.x) << c.text;
        EXPECT_EQ(s.Y, 10);
        EXPECT_EQ(s.Visible, 1);
        EXPECT_FALSE(s.InWorld);
        EXPECT_EQ(s.Col, 0);
    }
    // The lives at (240, 200), the score at (10, 10), each behind its symbol.
    struct Count {
        int32_t value;
        const char* lives;
        const char* score;
    } counts[] = {{0, "[]#0", "()#0"}, {12, "[]#12", "()#12"}, {1234, "[]#1234", "()#1234"},
                  {2147483647, "[]#2147483647", "()#2147483647"}};
    for (const Count& c : counts) {
        SetLives(g, c.value);
        EXPECT_EQ(g.Sprites[6].Text, c.lives);
        EXPECT_EQ(g.Lives, c.value);
        EXPECT_EQ(g.Sprites[6].X, 240);
        EXPECT_EQ(g.Sprites[6].Y, 200);
        SetScore(g, c.value);
        EXPECT_EQ(g.Sprites[7].Text, c.score);
        EXPECT_EQ(g.Score, c.value);
        EXPECT_EQ(g.Sprites[7].X, 10);
        EXPECT_EQ(g.Sprites[7].Y, 10);
        EXPECT_EQ(g.Sprites[7].Visible, 1);
    }
}

TEST(SetView, WhatEachAreaSavesAndShows) {
    struct Case {
        int32_t fromX, fromY, area;
        int32_t viewX, viewY;  // afterwards
        bool saves;            // the old view becomes the saved corridor view
        int32_t velY;
    } cases[] = {
        {410, 174, 1, 0, 405, true, 0},    {410, 404, 2, 291, 405, true, 0},   // 404: still the hotel
        {410, 405, 3, 701, 0, false, 0},   {0, 405, 2, 291, 405, false, 0},    // from another area: kept
        {410, 174, 0, 9, 8, false, 10},    {291, 405, 0, 9, 8, false, 10},     // back to the saved view
        {410, 174, 4, 410, 174, true, 0},  {410, 174, -1, 410, 174, true, 0},  // no such area: view stays
        {291, 405, 99, 291, 405, false, 0},
    };
    for (const Case& c : cases) {
        Game g;
        g.ViewX = c.fromX;
        g.ViewY = c.fromY;
        g.SavedViewX = 9;
        g.SavedViewY = 8;
        g.VelX = 3;
        g.VelY = 4;
        for (int i = 0; i <= 6; ++i) g.Sprites[static_cast<size_t>(i)].Visible = 2;
        SetView(g, c.area);
        const std::string what = "from " + std::to_string(c.fromX) + "," + std::to_string(c.fromY) + " to area " +
                                 std::to_string(c.area);
        EXPECT_EQ(g.ViewX, c.viewX) << what;
        EXPECT_EQ(g.ViewY, c.viewY) << what;
        EXPECT_EQ(g.SavedViewX, c.saves ? c.fromX : 9) << what;
        EXPECT_EQ(g.SavedViewY, c.saves ? c.fromY : 8) << what;
        EXPECT_EQ(g.VelX, 0) << what;
        EXPECT_EQ(g.VelY, c.velY) << what;
        for (int i = 0; i <= 5; ++i) EXPECT_EQ(g.Sprites[static_cast<size_t>(i)].Visible, c.area == 0 ? 1 : 0) << what;
        EXPECT_EQ(g.Sprites[6].Visible, 2) << what;  // the lives counter is not the view's business
    }
}

// Two boxes: a at (ax, ay), b at (bx, by), heights before widths, then the
// insets; edge distances, touching boxes, and extreme positions that must not
// overflow.
TEST(BoxesOverlap, EdgeDistancesInsetsAndExtremePositions) {
    struct Case {
        int32_t ax, ay, bx, by, ah, aw, bh, bw, insetX, insetY;
        bool overlap;
    } cases[] = {
        // 30 x 30 boxes with an inset of 2: they meet within 24 on each side.
        {100, 50, 124, 50, 30, 30, 30, 30, 2, 2, true}, {100, 50, 125, 50, 30, 30, 30, 30, 2, 2, false},
        {100, 50, 76, 50, 30, 30, 30, 30, 2, 2, true},  {100, 50, 75, 50, 30, 30, 30, 30, 2, 2, false},
        {100, 50, 100, 74, 30, 30, 30, 30, 2, 2, true}, {100, 50, 100, 75, 30, 30, 30, 30, 2, 2, false},
        {100, 50, 100, 26, 30, 30, 30, 30, 2, 2, true}, {100, 50, 100, 25, 30, 30, 30, 30, 2, 2, false},
        // Heights come before widths: a tall thin box against a wide flat one.
        {0, 0, 5, 30, 40, 10, 5, 20, 0, 0, true}, {0, 0, 5, 30, 10, 40, 5, 20, 0, 0, false},
        // Extreme positions.
        {INT_MAX - 10, 0, INT_MAX - 10, 0, 30, 30, 30, 30, 2, 2, true},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 30, 30, 30, 30, 2, 2, true},
        {INT_MAX - 10, 0, INT_MIN, 0, 30, 30, 30, 30, 2, 2, false},
        {0, INT_MAX - 5, 0, INT_MIN, 30, 30, 30, 30, 2, 2, false},
        {INT_MIN, 0, INT_MAX - 30, 0, 30, 30, 30, 30, 2, 2, false},
        // Boxes that only touch: the inset decides.
        {0, 0, 10, 0, 10, 10, 10, 10, 0, 0, true}, {0, 0, 11, 0, 10, 10, 10, 10, 0, 0, false},
        {0, 0, 10, 0, 10, 10, 10, 10, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxesOverlap({c.ax, c.ay, c.aw, c.ah}, {c.bx, c.by, c.bw, c.bh}, {c.insetX, c.insetY}), c.overlap)
            << c.ax << "," << c.ay << " and " << c.bx << "," << c.by << ", inset " << c.insetX;
}

// A 40 x 40 object in the 700 x 404 hotel: it ends up within 0..660 and
// 0..364; an area narrower than its object puts it at the upper bound.
TEST(ClampToArea, BoundsUpperBoundWinsAndExtremeValues) {
    struct Case {
        int32_t left, top, right, bottom, x, y, w, h, wantX, wantY;
    } cases[] = {
        {0, 0, 700, 404, -5, 10, 40, 40, 0, 10},     {0, 0, 700, 404, 670, 10, 40, 40, 660, 10},
        {0, 0, 700, 404, 660, 10, 40, 40, 660, 10},  {0, 0, 700, 404, 300, 10, 40, 40, 300, 10},
        {0, 0, 700, 404, 10, -1, 40, 40, 10, 0},     {0, 0, 700, 404, 10, 364, 40, 40, 10, 364},
        {0, 0, 700, 404, 10, 365, 40, 40, 10, 364},
        {0, 0, 700, 404, INT_MAX, INT_MAX, 40, 40, 660, 364},
        {0, 0, 700, 404, INT_MIN, INT_MIN, 40, 40, 0, 0},
        {10, 0, 20, 100, 5, -3, 30, 200, -10, -100},  // the area narrower than the object
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        ClampToArea(c.left, c.top, c.right, c.bottom, x, y, c.w, c.h);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
}

TEST(EdgesAllColour, HugeSquaresEndAtTheSheetEdge) {
    OwnSheetsGame g;
    g.OwnSprites = Bitmap(30, 30, kBlack);
    EXPECT_FALSE(EdgesAllColour(g, 0, 0, INT_MAX, 0));
    EXPECT_FALSE(EdgesAllColour(g, INT_MAX, INT_MAX, 5, 0));
    EXPECT_TRUE(EdgesAllColour(g, 0, 0, 29, 0));
    EXPECT_FALSE(EdgesAllColour(g, 0, 0, 30, 0));
    EXPECT_TRUE(EdgesAllColour(g, 5, 5, INT_MIN, 0));
}
