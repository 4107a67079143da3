// Second look at four subgames (balloons, eggs, road, invaders): the walking
// pictures that follow the position before or after a step, the arrow that
// waits at the left, the last egg taken in the frame of a bird's touch, and
// the exact reach of the collision boxes of the cars and the laser.
#include "subgames/subgames.h"
#include "subgames_b_fixture.h"

namespace {

using namespace subgames_b;

std::unique_ptr<Game> Started(int32_t scene) {
    auto g = EnterSubgame(scene);
    StepFrame(*g, NoKeys());  // set-up frame
    return g;
}

const Keys kNone = NoKeys();
const Keys kLeft = Held(true, false, false, false, false);
const Keys kRight = Held(false, true, false, false, false);
const Keys kUp = Held(false, false, true, false, false);
const Keys kDown = Held(false, false, false, true, false);
const Keys kRightDown = Held(false, true, false, true, false);
const Keys kLeftUp = Held(true, false, true, false, false);

// The balloon man steps first and then picks his picture from where he now
// is; the held balloons ride 4 pixels ahead of him walking right and 3
// behind walking left. Pressing against a window edge keeps one picture.
TEST(ReviewRedBalloons, WalkingPictureAndHeldBalloonFollowTheNewPosition) {
    struct Case {
        int32_t startX;
        Keys keys;
        int32_t x, col, heldX;
    };
    const Case cases[] = {
        {100, kRight, 102, 3, 106},
        {102, kRight, 104, 2, 108},
        {100, kLeft, 98, 1, 95},
        {98, kLeft, 96, 0, 93},
        {198, kRight, 198, 2, 204},  // stepped to 200, pushed back by the edge
        {28, kLeft, 28, 1, 23},      // stepped to 26, pushed back
    };
    for (const Case& c : cases) {
        auto g = Started(kSceneRedBalloons);
        Sprite& man = SlotOf(*g, 11);
        man.X = c.startX;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.x) << "from " << c.startX;
        EXPECT_EQ(man.Col, c.col) << "from " << c.startX;
        EXPECT_EQ(SlotOf(*g, 15).X, c.heldX) << "from " << c.startX;
        EXPECT_EQ(man.Y, 143);
    }
}

// While he rises the arrow flies left two pixels a frame down to X 26 and
// waits there; it goes back to the bow only when he arrives at the top.
TEST(ReviewRedBalloons, AMissedArrowWaitsAtTheLeftUntilHeArrives) {
    auto g = Started(kSceneRedBalloons);
    Sprite& man = SlotOf(*g, 11);
    Sprite& arrow = SlotOf(*g, 14);
    g->SceneFlags[1] = 1;  // rising from the ground
    SlotOf(*g, 15).Visible = 2;
    SlotOf(*g, 12).Visible = 0;
    arrow.Y = 300;  // below the ride: it misses
    int32_t expectedX = 188;
    int frames = 0;
    while (g->SceneFlags[1] == 1 && frames < 200) {
        StepFrame(*g, kNone);
        ++frames;
        if (g->SceneFlags[1] != 1) break;
        if (expectedX > 26) expectedX -= 2;
        ASSERT_EQ(arrow.X, expectedX) << "frame " << frames;
    }
    EXPECT_EQ(expectedX, 26) << "the ride is long enough for the arrow to reach the left";
    EXPECT_EQ(man.Y, 41);
    EXPECT_EQ(arrow.X, 188);
}

// Eggie Chuck's man picks his walking picture from where he stood before the
// step; on a ladder the climbing picture follows the Y after the climb, and a
// ladder is climbed only from its lower end.
TEST(ReviewEggieChuck, PicturesStepsAndLadderZone) {
    struct Case {
        const char* what;
        int32_t x, y;
        Keys keys;
        int32_t endX, endY, col;
    };
    // The lowest ladder stands at X 163, from the girder at Y 152 to 116.
    const Case cases[] = {
        {"right on a girder", 100, 152, kRight, 102, 152, 2},
        {"left on a girder", 100, 152, kLeft, 98, 152, 0},
        {"standing", 100, 152, kNone, 100, 152, 1},
        {"up at the ladder foot", 170, 152, kUp, 165, 149, 4},
        {"up on the ladder", 165, 149, kUp, 165, 146, 5},
        {"right on the ladder", 165, 149, kRight, 165, 149, 4},
        {"down at the ladder top", 160, 116, kDown, 160, 116, 1},
        {"up at the ladder top", 160, 116, kUp, 160, 116, 1},
    };
    for (const Case& c : cases) {
        auto g = Started(kSceneEggieChuck);
        for (int i = 0; i < 4; ++i) SlotOf(*g, 23 + i).Y = 400;
        for (int slot : {15, 16, 17, 18, 19, 21, 22}) SlotOf(*g, slot).Y = 400;
        Sprite& man = SlotOf(*g, 27);
        man.X = c.x;
        man.Y = c.y;
        man.Col = 1;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.endX) << c.what;
        EXPECT_EQ(man.Y, c.endY) << c.what;
        EXPECT_EQ(man.Col, c.col) << c.what;
    }
}

// The last egg and a bird's touch in one frame: the egg scores and the new
// set puts him back at X 33, but he stays caught, so the next update turns
// the clock to 998 at once and the one after ends the game.
TEST(ReviewEggieChuck, LastEggAndABirdInTheSameFrame) {
    auto g = Started(kSceneEggieChuck);
    Sprite& man = SlotOf(*g, 27);
    man.X = 100;
    man.Y = 152;
    for (int slot : {16, 17, 18, 19, 21, 22}) SlotOf(*g, slot).Visible = 0;
    g->SceneFlags[0] = 1;
    SlotOf(*g, 15).X = 100;
    SlotOf(*g, 15).Y = 164;
    SlotOf(*g, 23).X = 104;  // bird 0, on his girder
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Score, 10);
    EXPECT_EQ(g->SceneFlags[0], 7);
    EXPECT_EQ(man.X, 33);
    EXPECT_EQ(g->SceneFlags[10], 1);
    const int32_t tick = g->SceneTick;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneTick, 998) << "from tick " << tick;
    EXPECT_EQ(man.X, 33);
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(g->Score, 10);
}

// The road man's pictures follow the position before his step, and a
// diagonal walk shows the vertical picture.
TEST(ReviewJayWalk, PicturesFollowThePositionBeforeTheStep) {
    struct Case {
        const char* what;
        Keys keys;
        int32_t x, y, col;
    };
    // From (100, 150), below the road and clear of the girls.
    const Case cases[] = {
        {"right", kRight, 102, 150, 2},  {"left", kLeft, 98, 150, 0},
        {"up", kUp, 100, 148, 5},        {"down", kDown, 100, 152, 7},
        {"right and down", kRightDown, 102, 152, 7},
        {"left and up", kLeftUp, 98, 148, 5},
        {"standing", kNone, 100, 150, 3},
    };
    for (const Case& c : cases) {
        auto g = Started(kSceneJayWalk);
        Sprite& man = SlotOf(*g, 11);
        man.X = 100;
        man.Y = 150;
        man.Col = 3;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.x) << c.what;
        EXPECT_EQ(man.Y, c.y) << c.what;
        EXPECT_EQ(man.Col, c.col) << c.what;
        EXPECT_EQ(g->SceneFlags[1], 0) << c.what;
    }
}

// A car (26 x 16, insets 2) reaches the man when, after its move, its X lies
// from 20 left to 3 right of his and its Y from 10 above to 15 below his.
TEST(ReviewJayWalk, TheReachOfACar) {
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {-20, 0, true}, {-21, 0, false}, {3, 0, true},  {4, 0, false},
        {0, -10, true}, {0, -11, false}, {0, 15, true}, {0, 16, false},
    };
    for (const Case& c : cases) {
        auto g = Started(kSceneJayWalk);
        Sprite& man = SlotOf(*g, 11);
        man.X = 100;
        man.Y = 150;  // below the road: only the car moved here can reach him
        Sprite& car = SlotOf(*g, 12);  // drives right 2 pixels before the test
        car.X = 100 + c.dx - 2;
        car.Y = 150 + c.dy;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->SceneFlags[1] == 1, c.hit) << c.dx << "," << c.dy;
    }
}

// A laser in flight moves first, then each invader sways and is tested: it
// hits when its top-left corner lies from 3 left to 15 right of the
// invader's X and from 5 above to 15 below its Y.
TEST(ReviewLaserTumbo, TheReachOfTheLaser) {
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {-3, 0, true}, {-4, 0, false}, {15, 0, true},  {16, 0, false},
        {0, -5, true}, {0, -6, false}, {0, 15, true},  {0, 16, false},
        {-3, -5, true}, {15, 15, true}, {16, 16, false},
    };
    constexpr int kTarget = 23;  // first invader of the bottom row
    for (const Case& c : cases) {
        auto g = Started(kSceneLaserTumbo);
        for (int slot = 13; slot <= 27; ++slot) SlotOf(*g, slot).Visible = slot == kTarget ? 1 : 0;
        Sprite& inv = SlotOf(*g, kTarget);
        // In the first play frame the bottom row sways one pixel right.
        const int32_t invX = inv.X + 1, invY = inv.Y;
        Sprite& laser = SlotOf(*g, 28);
        g->VelY = -7;
        laser.Visible = 1;
        laser.X = invX + c.dx;
        laser.Y = invY + c.dy + 7;  // it flies 7 up before the test
        StepFrame(*g, kNone);
        EXPECT_EQ(inv.X, invX);
        EXPECT_EQ(g->Score, c.hit ? 10 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(inv.Visible, c.hit ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(laser.Visible, c.hit ? 0 : 1) << c.dx << "," << c.dy;
        if (!c.hit) {
            EXPECT_EQ(laser.Y, invY + c.dy);
        }
    }
}

}  // namespace
