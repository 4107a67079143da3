// 99 Red Balloons: the keys, the grab on the first frame of a fire press,
// the ride up on two balloons and down on one, the arrow that bursts the
// balloon (and a missed arrow waiting at the left), the girls in turn, and
// the bow, balloon and walking picture while walking.
#include "subgames/subgames.h"
#include "subgame_fixture.h"

namespace {

using namespace subgame_fixture;

constexpr int kMan = 11, kFree = 12, kBow = 13, kArrow = 14, kHeld = 15, kGirlA = 16, kGirlB = 17;

// Puts the free balloon where the walking man will be after this frame's
// step (it rises one pixel first) and steps one frame with the keys.
void StepIntoBalloon(Game& g, const Keys& keys) {
    Sprite& man = Slot(g, kMan);
    Sprite& free = Slot(g, kFree);
    free.X = man.X + g.VelX;
    free.Y = man.Y + 1;
    StepFrame(g, keys);
}

// One grab: fire pressed in a frame of its own, then released.
void Grab(Game& g) {
    StepIntoBalloon(g, kFire);
    StepFrame(g, kNone);
}

TEST(RedBalloons, KeysTurnTheManAndFireIsAPress) {
    struct Step {
        Keys keys;
        int32_t velX, velY;
    };
    const Step steps[] = {
        {kLeft, -2, 0},
        {kNone, -2, 0},  // no arrow key: he keeps walking his way
        {Keys{true, true, false, false, false}, 2, 0},  // both: right wins
        {kFire, 2, -1},  // first frame of a press
        {kFire, 2, -2},  // held on
        {Keys{true, false, false, false, true}, -2, -2},
        {kNone, -2, 0},
        {kFire, -2, -1},
    };
    Game g;
    g.VelX = 2;
    for (const Step& s : steps) {
        HoldKeys(g, s.keys);
        RedBalloonsInput(g);
        EXPECT_EQ(g.VelX, s.velX);
        EXPECT_EQ(g.VelY, s.velY);
    }
}

TEST(RedBalloons, OnlyTheFirstFrameOfAFirePressGrabs) {
    auto g = StartSubgame(kSceneRedBalloons);
    // Fire goes down while the balloon is out of reach...
    Slot(*g, kFree).X = 30;
    Slot(*g, kFree).Y = 60;
    StepFrame(*g, kFire);
    // ...and stays held as he walks into it: nothing is grabbed.
    for (int i = 0; i < 3; ++i) {
        StepIntoBalloon(*g, kFire);
        EXPECT_EQ(Slot(*g, kFree).Visible, 1);
        EXPECT_EQ(Slot(*g, kHeld).Visible, 0);
    }
    // A fresh press grabs: on the ground one balloon only brings a new one.
    StepFrame(*g, kNone);
    StepIntoBalloon(*g, kFire);
    EXPECT_EQ(Slot(*g, kHeld).Visible, 1);
    EXPECT_EQ(g->SceneFlags[1], 0);
    const Sprite& fresh = Slot(*g, kFree);
    EXPECT_EQ(fresh.Visible, 1);
    EXPECT_EQ(fresh.Y, 156);
    EXPECT_GE(fresh.X, 53);
    EXPECT_LE(fresh.X, 202);
    EXPECT_EQ(Slot(*g, kHeld).Y, Slot(*g, kMan).Y - 10);
}

TEST(RedBalloons, TwoBalloonsLiftHimUpAndOneCarriesHimDown) {
    auto g = StartSubgame(kSceneRedBalloons);
    Grab(*g);
    EXPECT_EQ(g->SceneFlags[1], 0);
    StepIntoBalloon(*g, kFire);
    ASSERT_EQ(g->SceneFlags[1], 1) << "the second grab on the ground lifts him";
    EXPECT_EQ(Slot(*g, kHeld).Visible, 2);
    EXPECT_EQ(Slot(*g, kFree).Visible, 0);
    const int32_t hiddenBalloonY = Slot(*g, kFree).Y;
    Slot(*g, kArrow).Y = 300;  // let the arrow fly below the ride

    Sprite& man = Slot(*g, kMan);
    const int32_t x = man.X;
    const int32_t bowY = Slot(*g, kBow).Y;
    int frames = 0;
    while (g->SceneFlags[1] == 1 && frames < 200) {
        const int32_t y = man.Y;
        StepFrame(*g, kLeft);
        ++frames;
        if (g->SceneFlags[1] == 1) {
            ASSERT_EQ(man.Y, y - 1) << "rises one pixel a frame";
            ASSERT_EQ(Slot(*g, kHeld).Y, man.Y - 10);
        }
        ASSERT_EQ(man.X, x) << "he does not walk while rising";
        ASSERT_EQ(Slot(*g, kBow).Y, bowY) << "the bow stands still";
    }
    EXPECT_EQ(frames, 143 - 39) << "from Y 143 until found above Y 40";
    EXPECT_EQ(man.Y, 41);
    EXPECT_EQ(Slot(*g, kHeld).Visible, 0);
    EXPECT_EQ(Slot(*g, kFree).Visible, 1);
    EXPECT_EQ(Slot(*g, kFree).Y, hiddenBalloonY) << "shown again where it was";
    EXPECT_EQ(Slot(*g, kArrow).X, 188);

    // At the top a single grab starts the descent.
    StepFrame(*g, kNone);
    StepIntoBalloon(*g, kFire);
    ASSERT_EQ(g->SceneFlags[1], 2);
    EXPECT_EQ(Slot(*g, kHeld).Visible, 1);
    frames = 0;
    while (g->SceneFlags[1] == 2 && frames < 200) {
        StepFrame(*g, kNone);
        ++frames;
    }
    EXPECT_EQ(frames, 143 - 41 + 1);
    EXPECT_EQ(man.Y, 143);
    EXPECT_EQ(Slot(*g, kHeld).Visible, 0);
}

TEST(RedBalloons, TheArrowBurstsTheBalloonAndHeSinksBack) {
    auto g = StartSubgame(kSceneRedBalloons);
    Grab(*g);
    StepIntoBalloon(*g, kFire);
    ASSERT_EQ(g->SceneFlags[1], 1);
    StepFrame(*g, kNone);
    // Aim the arrow two pixels to the right of the held balloon: it flies
    // two pixels left before the test.
    Sprite& held = Slot(*g, kHeld);
    Slot(*g, kArrow).X = held.X + 2 + 9;
    Slot(*g, kArrow).Y = held.Y;
    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneFlags[1], 2);
    EXPECT_EQ(held.Visible, 0);
    int frames = 0;
    while (g->SceneFlags[1] == 2 && frames < 200) {
        StepFrame(*g, kNone);
        ++frames;
    }
    EXPECT_EQ(Slot(*g, kMan).Y, 143);
    EXPECT_EQ(Slot(*g, kArrow).X, 188);
    EXPECT_EQ(g->Score, 0);
}

TEST(RedBalloons, TheGirlsWaitInTurnAndEachVisitScoresTen) {
    auto g = StartSubgame(kSceneRedBalloons);
    Sprite& man = Slot(*g, kMan);
    struct Visit {
        int32_t x, y;
        int32_t scoreAfter;
        int32_t waitingAfter;
    };
    const Visit visits[] = {
        {190, 143, 0, 0},   // the bottom girl is not waiting yet
        {30, 41, 10, 1},    // the top girl is
        {30, 41, 10, 1},    // again: she no longer waits
        {188, 143, 20, 0},  // now the bottom one scores
        {190, 143, 20, 0},
        {32, 41, 30, 1},
    };
    for (const Visit& v : visits) {
        man.X = v.x;
        man.Y = v.y;
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Score, v.scoreAfter) << v.x << "," << v.y;
        EXPECT_EQ(g->SceneFlags[2], v.waitingAfter);
    }
    // Whoever waits waves; the other stands still.
    for (int i = 0; i < 12; ++i) {
        StepFrame(*g, kNone);
        const int waiting = kGirlA + g->SceneFlags[2];
        EXPECT_EQ(Slot(*g, waiting).Col, (g->SceneTick / 3) % 2);
        EXPECT_EQ(Slot(*g, kGirlA + kGirlB - waiting).Col, 0);
    }
}

TEST(RedBalloons, WhileWalkingTheBowBobsTheBalloonRisesAndTheManStaysInside) {
    auto g = StartSubgame(kSceneRedBalloons);
    int32_t bowMin = 1000, bowMax = -1000, manMin = 1000, manMax = -1000;
    int replaced = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const Keys keys = (frame / 100) % 2 == 0 ? kRight
                                                 : kLeft;
        const int32_t balloonY = Slot(*g, kFree).Y;
        StepFrame(*g, keys);
        const Sprite& free = Slot(*g, kFree);
        if (balloonY < 40) {
            ASSERT_EQ(free.Y, 156);
            ++replaced;
        } else {
            ASSERT_EQ(free.Y, balloonY - 1);
        }
        ASSERT_EQ(free.Col, 4 + free.Y % 2);
        const int32_t bowY = Slot(*g, kBow).Y;
        ASSERT_EQ(Slot(*g, kArrow).Y, bowY + 10);
        bowMin = std::min(bowMin, bowY);
        bowMax = std::max(bowMax, bowY);
        manMin = std::min(manMin, Slot(*g, kMan).X);
        manMax = std::max(manMax, Slot(*g, kMan).X);
        ASSERT_EQ(Slot(*g, kMan).Y, 143);
    }
    EXPECT_EQ(bowMin, 64);
    EXPECT_EQ(bowMax, 106);
    EXPECT_EQ(manMin, 28);
    EXPECT_EQ(manMax, 198);
    EXPECT_GE(replaced, 3);
}

// The balloon man steps first and then picks his picture from where he now
// is; the held balloons ride 4 pixels ahead of him walking right and 3
// behind walking left. Pressing against a window edge keeps one picture.
TEST(RedBalloons, WalkingPictureAndHeldBalloonFollowTheNewPosition) {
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
        auto g = StartSubgame(kSceneRedBalloons);
        Sprite& man = Slot(*g, 11);
        man.X = c.startX;
        StepFrame(*g, c.keys);
        EXPECT_EQ(man.X, c.x) << "from " << c.startX;
        EXPECT_EQ(man.Col, c.col) << "from " << c.startX;
        EXPECT_EQ(Slot(*g, 15).X, c.heldX) << "from " << c.startX;
        EXPECT_EQ(man.Y, 143);
    }
}

// While he rises the arrow flies left two pixels a frame down to X 26 and
// waits there; it goes back to the bow only when he arrives at the top.
TEST(RedBalloons, AMissedArrowWaitsAtTheLeftUntilHeArrives) {
    auto g = StartSubgame(kSceneRedBalloons);
    Sprite& man = Slot(*g, 11);
    Sprite& arrow = Slot(*g, 14);
    g->SceneFlags[1] = 1;  // rising from the ground
    Slot(*g, 15).Visible = 2;
    Slot(*g, 12).Visible = 0;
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

}  // namespace
