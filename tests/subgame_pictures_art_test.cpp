// The artwork of 99 Red Balloons, Eggie Chuck, Jay Walk and Laser Tumbo:
// every cell the games use is painted, its figure inside the part of the
// cell the collision boxes assume; the girders, ladders, lanes, verges,
// ground, walks, doorway and boxes of the television pictures lie where
// the games' figures stand and drive.
#include <set>
#include <string>
#include <vector>

#include "assets/canvas.h"
#include "assets/sheets.h"
#include "subgame_fixture.h"

namespace {

using namespace subgame_fixture;

struct CellArt {
    int col, row;
    int w, h;  // the figure lies in the top-left w x h pixels and fills it
    const char* what;
};

const CellArt kCells[] = {
    {0, 10, 9, 21, "man walking left"},  {1, 10, 9, 21, "man walking left"},
    {2, 10, 9, 21, "man walking right"}, {3, 10, 9, 21, "man walking right"},
    {4, 10, 9, 21, "man climbing"},      {5, 10, 9, 21, "man climbing"},
    {6, 10, 9, 21, "man facing front"},  {7, 10, 9, 21, "man facing front"},
    {0, 11, 9, 21, "girl"},              {1, 11, 9, 21, "girl blushing"},
    {2, 11, 20, 27, "bow in a hand"},             {3, 11, 12, 7, "arrow"},
    // A balloon's string is shorter than its box, so that a new balloon,
    // which starts 19 rows above the window's bottom edge, stays inside it.
    {4, 11, 9, 17, "balloon"},           {5, 11, 9, 17, "balloon"},
    {6, 11, 11, 39, "ladder"},           {7, 11, 9, 9, "egg"},
    {0, 12, 9, 21, "bird left"},         {1, 12, 9, 21, "bird left"},
    {2, 12, 9, 21, "bird right"},        {3, 12, 9, 21, "bird right"},
    // The vehicles are narrower than their 26-pixel collision box, so that
    // they stay inside the play window where the lanes wrap round.
    {4, 12, 20, 15, "green car"},        {5, 12, 20, 15, "red car"},
    {6, 12, 20, 15, "pink car"},         {7, 12, 20, 15, "lorry"},
    {0, 13, 15, 15, "invader A"},        {1, 13, 15, 15, "invader A"},
    {2, 13, 15, 14, "invader B"},        {3, 13, 15, 14, "invader B"},
    {4, 13, 15, 8, "turret"},            {5, 13, 3, 5, "laser"},
};

TEST(SubgamePicturesArt, EveryCellIsPaintedInsideItsCollisionPart) {
    const Bitmap& s = GetPaintedSheets().Sprites;
    for (const CellArt& c : kCells) {
        SCOPED_TRACE(c.what);
        const int x0 = 40 * c.col, y0 = 40 * c.row;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(s.At(x0 + 39, y0 + i), pal::Magenta) << "separator column";
            EXPECT_EQ(s.At(x0 + i, y0 + 39), pal::Magenta) << "separator row";
        }
        int left = 99, top = 99, right = -1, bottom = -1;
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x) {
                const Colour p = s.At(x0 + x, y0 + y);
                ASSERT_NE(p, pal::Magenta) << x << "," << y;
                ASSERT_NE(p, pal::Black) << "pure black would be a hole in the figure";
                if (p == pal::Key) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0) << "nothing painted";
        EXPECT_LE(right, c.w - 1);
        EXPECT_LE(bottom, c.h - 1);
        EXPECT_GE(right - left + 1, c.w - 2) << "the figure fills its width";
        EXPECT_GE(bottom - top + 1, c.h - 2) << "the figure fills its height";
    }
}

TEST(SubgamePicturesArt, FiguresAreOutlinedAndTheLadderRunsTheWholeCell) {
    const Bitmap& s = GetPaintedSheets().Sprites;
    for (const CellArt& c : kCells) {
        if (std::string(c.what) == "laser") continue;  // a dash of light, no outline
        int outline = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) outline += s.At(40 * c.col + x, 40 * c.row + y) == pal::Outline;
        EXPECT_GT(outline, 4) << c.what;
    }
    for (int y = 0; y < 39; ++y) {
        EXPECT_NE(s.At(6 * 40 + 1, 11 * 40 + y), pal::Key) << "left rail, row " << y;
        EXPECT_NE(s.At(6 * 40 + 9, 11 * 40 + y), pal::Key) << "right rail, row " << y;
    }
}

// The television picture as the play window shows it.
struct Picture {
    const Bitmap& sheet;
    int sx, sy;
    Colour At(int x, int y) const { return sheet.At(x - 23 + sx, y - 35 + sy); }
};

bool OneOf(Colour c, std::initializer_list<Colour> set) {
    for (Colour s : set)
        if (c == s) return true;
    return false;
}

struct Rect {
    int x0, y0, x1, y1;  // corners included
};

// The white frame around a figure: found by looking outwards from its
// middle, then checked all round; the figure stands inside it and no white
// crosses the figure's box.
Rect FrameAround(const Picture& p, const Sprite& s, int w, int h) {
    const int mx = s.X + w / 2, my = s.Y + h / 2;
    Rect r{-1, -1, -1, -1};
    for (int x = s.X - 1; x >= 23 && r.x0 < 0; --x)
        if (p.At(x, my) == pal::White) r.x0 = x;
    for (int x = s.X + w; x <= 212 && r.x1 < 0; ++x)
        if (p.At(x, my) == pal::White) r.x1 = x;
    for (int y = s.Y - 1; y >= 35 && r.y0 < 0; --y)
        if (p.At(mx, y) == pal::White) r.y0 = y;
    for (int y = s.Y + h; y <= 174 && r.y1 < 0; ++y)
        if (p.At(mx, y) == pal::White) r.y1 = y;
    EXPECT_GE(r.x0, 23);
    EXPECT_GE(r.x1, 0);
    EXPECT_GE(r.y0, 35);
    EXPECT_GE(r.y1, 0);
    if (r.x0 < 0 || r.x1 < 0 || r.y0 < 0 || r.y1 < 0) return r;
    for (int x = r.x0; x <= r.x1; ++x) {
        EXPECT_EQ(p.At(x, r.y0), pal::White) << "top edge at " << x;
        EXPECT_EQ(p.At(x, r.y1), pal::White) << "bottom edge at " << x;
    }
    for (int y = r.y0; y <= r.y1; ++y) {
        EXPECT_EQ(p.At(r.x0, y), pal::White) << "left edge at " << y;
        EXPECT_EQ(p.At(r.x1, y), pal::White) << "right edge at " << y;
    }
    for (int y = s.Y; y < s.Y + h; ++y)
        for (int x = s.X; x < s.X + w; ++x) EXPECT_NE(p.At(x, y), pal::White) << x << "," << y;
    return r;
}

std::unique_ptr<Game> AfterSetUpFrame(int32_t scene) {
    auto g = EnterSubgame(scene);
    StepFrame(*g, kNone);
    return g;
}

TEST(SubgamePicturesArt, NightPictureGroundWalkDoorwayAndLadder) {
    auto g = AfterSetUpFrame(kSceneRedBalloons);
    const Picture p{*g->SpriteSheet, 472, 128};
    const Sprite& man = Slot(*g, 11);
    // The red ground starts right under the man's feet on the ground walk.
    const int ground = man.Y + 21;
    for (int x = 23; x <= 212; ++x) {
        EXPECT_FALSE(OneOf(p.At(x, ground - 1), {pal::Red, pal::Pink})) << x;
        for (int y = ground; y <= 174; ++y)
            ASSERT_TRUE(OneOf(p.At(x, y), {pal::Red, pal::Pink, pal::DarkBrown})) << x << "," << y;
    }
    const Sprite& upper = Slot(*g, 16);
    const Sprite& lower = Slot(*g, 17);
    // The girls stand on scenery, not in white frames: no white around them.
    for (const Sprite* girl : {&upper, &lower})
        for (int y = girl->Y - 3; y <= girl->Y + 23; ++y)
            for (int x = girl->X - 3; x <= girl->X + 11; ++x)
                EXPECT_NE(p.At(x, y), pal::White) << "girl at " << girl->X << ": " << x << "," << y;
    // The top walk: planks right under the feet of the man on it (Y 41), from
    // the window's left edge past the upper girl to its end post at the
    // stars' band.
    const int walk = 41 + 21;
    for (int x = 23; x < 51; ++x) {
        EXPECT_EQ(p.At(x, walk), pal::Tan) << "plank at " << x;
        EXPECT_FALSE(OneOf(p.At(x, walk - 1), {pal::Tan, pal::Brown})) << "nothing on the planks at " << x;
    }
    for (int y = walk - 12; y <= walk; ++y) EXPECT_NE(p.At(52, y), pal::Black) << "the end post at row " << y;
    EXPECT_GE(upper.X, 23);
    EXPECT_LE(upper.X + 9, 53);
    EXPECT_GE(upper.Y + 20, walk - 1) << "the upper girl's feet reach the walk";
    // The lower girl stands in a dark doorway whose step lies under her feet.
    for (int y = lower.Y; y < lower.Y + 21; ++y)
        for (int x = lower.X; x < lower.X + 9; ++x)
            EXPECT_TRUE(OneOf(p.At(x, y), {pal::NearBlack, pal::DarkBrown})) << "doorway at " << x << "," << y;
    for (int x = lower.X; x < lower.X + 9; ++x) EXPECT_EQ(p.At(x, lower.Y + 21), pal::Tan) << "step at " << x;
    // A blue ladder runs from under the walk down to the ground, where the
    // upper girl stands.
    for (int y = walk + 6; y < ground; ++y) {
        int blue = 0;
        for (int x = upper.X - 3; x <= upper.X + 11; ++x) blue += p.At(x, y) == pal::Blue;
        EXPECT_GE(blue, 2) << "row " << y;
    }
}

TEST(SubgamePicturesArt, GirdersLieUnderTheWalkingLevelsAndTheLaddersJoinThem) {
    auto g = AfterSetUpFrame(kSceneEggieChuck);
    const Picture p{*g->SpriteSheet, 321, 269};
    std::vector<int> tops;
    for (int level : {152, 116, 80, 44}) {
        const int top = level + 21;  // right under the feet of a man at this level
        tops.push_back(top);
        for (int x = 23; x <= 212; ++x) {
            EXPECT_FALSE(OneOf(p.At(x, top - 1), {pal::Red, pal::Pink})) << x << "," << top - 1;
            for (int y = top; y <= std::min(top + 5, 174); ++y)
                ASSERT_TRUE(OneOf(p.At(x, y), {pal::Red, pal::Pink, pal::DarkBrown}))
                    << x << "," << y;
        }
        if (top + 6 <= 174) {
            for (int x = 23; x <= 212; ++x) EXPECT_FALSE(OneOf(p.At(x, top + 6), {pal::Red, pal::Pink}));
        }
    }
    // The ladders (their cell is 39 rows of rails) reach from the girder
    // below up past the top of the girder above, inside the window.
    const int ladderSlots[] = {12, 13, 14};
    for (int i = 0; i < 3; ++i) {
        const Sprite& l = Slot(*g, ladderSlots[i]);
        EXPECT_LE(l.Y, tops[static_cast<size_t>(i) + 1]) << "slot " << ladderSlots[i];
        EXPECT_GE(l.Y + 38, tops[static_cast<size_t>(i)]) << "slot " << ladderSlots[i];
        EXPECT_GE(l.X, 23);
        EXPECT_LE(l.X + 10, 212);
    }
}

TEST(SubgamePicturesArt, RoadLanesVergesAndBoxes) {
    auto g = AfterSetUpFrame(kSceneJayWalk);
    const Picture p{*g->SpriteSheet, 512, 269};
    std::set<int> laneRows;
    for (int slot : {12, 16, 26}) {
        const int y0 = Slot(*g, slot).Y;
        for (int y = y0; y < y0 + 16; ++y) laneRows.insert(y);
    }
    ASSERT_EQ(laneRows.size(), 48u);
    for (int y : laneRows)
        for (int x = 23; x <= 212; ++x) ASSERT_EQ(p.At(x, y), pal::Black) << x << "," << y;
    const Rect a = FrameAround(p, Slot(*g, 24), 9, 21);
    const Rect b = FrameAround(p, Slot(*g, 25), 9, 21);
    auto inBox = [&](int x, int y) {
        for (const Rect& r : {a, b})
            if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) return true;
        return false;
    };
    // Green verges above the road (above the first lane, clear of the
    // kerb) and below it.
    const int roadTop = *laneRows.begin() - 5, roadBottom = *laneRows.rbegin() + 6;
    for (int y = 35; y <= 174; ++y) {
        if (y >= roadTop && y <= roadBottom) continue;
        for (int x = 23; x <= 212; ++x)
            if (!inBox(x, y)) {
                ASSERT_TRUE(OneOf(p.At(x, y), {pal::Green, pal::Olive, pal::LightGreen})) << x << "," << y;
            }
    }
    // The boxes stand on the verges, clear of the lanes.
    for (const Rect& r : {a, b})
        for (int y = r.y0; y <= r.y1; ++y) EXPECT_EQ(laneRows.count(y), 0u) << y;
}

}  // namespace
