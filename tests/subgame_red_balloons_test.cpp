// 99 Red Balloons: the keys, the grab on the first frame of a fire press,
// the ride up on two balloons and down on one, the arrow that bursts the
// balloon, the girls in turn, and the bow, balloon and walk while walking.
#include "subgames/subgames.h"
#include "subgames_b_fixture.h"

namespace {

using namespace subgames_b;

constexpr int kMan = 11, kFree = 12, kBow = 13, kArrow = 14, kHeld = 15, kGirlA = 16, kGirlB = 17;

std::unique_ptr<Game> Started() {
    auto g = EnterSubgame(kSceneRedBalloons);
    StepFrame(*g, NoKeys());  // set-up frame
    return g;
}

// Puts the free balloon where the walking man will be after this frame's
// step (it rises one pixel first) and steps one frame with the keys.
void StepIntoBalloon(Game& g, const Keys& keys) {
    Sprite& man = SlotOf(g, kMan);
    Sprite& free = SlotOf(g, kFree);
    free.X = man.X + g.VelX;
    free.Y = man.Y + 1;
    StepFrame(g, keys);
}

// One grab: fire pressed in a frame of its own, then released.
void Grab(Game& g) {
    StepIntoBalloon(g, Held(false, false, false, false, true));
    StepFrame(g, NoKeys());
}

TEST(RedBalloons, KeysTurnTheManAndFireIsAPress) {
    struct Step {
        Keys keys;
        int32_t velX, velY;
    };
    const Step steps[] = {
        {Held(true, false, false, false, false), -2, 0},
        {NoKeys(), -2, 0},  // no arrow key: he keeps walking his way
        {Held(true, true, false, false, false), 2, 0},  // both: right wins
        {Held(false, false, false, false, true), 2, -1},  // first frame of a press
        {Held(false, false, false, false, true), 2, -2},  // held on
        {Held(true, false, false, false, true), -2, -2},
        {NoKeys(), -2, 0},
        {Held(false, false, false, false, true), -2, -1},
    };
    Game g;
    g.VelX = 2;
    for (const Step& s : steps) {
        g.KeyLeft = s.keys.Left;
        g.KeyRight = s.keys.Right;
        g.KeyFire = s.keys.Fire;
        RedBalloonsInput(g);
        EXPECT_EQ(g.VelX, s.velX);
        EXPECT_EQ(g.VelY, s.velY);
    }
}

TEST(RedBalloons, OnlyTheFirstFrameOfAFirePressGrabs) {
    auto g = Started();
    // Fire goes down while the balloon is out of reach...
    SlotOf(*g, kFree).X = 30;
    SlotOf(*g, kFree).Y = 60;
    StepFrame(*g, Held(false, false, false, false, true));
    // ...and stays held as he walks into it: nothing is grabbed.
    for (int i = 0; i < 3; ++i) {
        StepIntoBalloon(*g, Held(false, false, false, false, true));
        EXPECT_EQ(SlotOf(*g, kFree).Visible, 1);
        EXPECT_EQ(SlotOf(*g, kHeld).Visible, 0);
    }
    // A fresh press grabs: on the ground one balloon only brings a new one.
    StepFrame(*g, NoKeys());
    StepIntoBalloon(*g, Held(false, false, false, false, true));
    EXPECT_EQ(SlotOf(*g, kHeld).Visible, 1);
    EXPECT_EQ(g->SceneFlags[1], 0);
    const Sprite& fresh = SlotOf(*g, kFree);
    EXPECT_EQ(fresh.Visible, 1);
    EXPECT_EQ(fresh.Y, 156);
    EXPECT_GE(fresh.X, 53);
    EXPECT_LE(fresh.X, 202);
    EXPECT_EQ(SlotOf(*g, kHeld).Y, SlotOf(*g, kMan).Y - 10);
}

TEST(RedBalloons, TwoBalloonsLiftHimUpAndOneCarriesHimDown) {
    auto g = Started();
    Grab(*g);
    EXPECT_EQ(g->SceneFlags[1], 0);
    StepIntoBalloon(*g, Held(false, false, false, false, true));
    ASSERT_EQ(g->SceneFlags[1], 1) << "the second grab on the ground lifts him";
    EXPECT_EQ(SlotOf(*g, kHeld).Visible, 2);
    EXPECT_EQ(SlotOf(*g, kFree).Visible, 0);
    const int32_t hiddenBalloonY = SlotOf(*g, kFree).Y;
    SlotOf(*g, kArrow).Y = 300;  // let the arrow fly below the ride

    Sprite& man = SlotOf(*g, kMan);
    const int32_t x = man.X;
    const int32_t bowY = SlotOf(*g, kBow).Y;
    int frames = 0;
    while (g->SceneFlags[1] == 1 && frames < 200) {
        const int32_t y = man.Y;
        StepFrame(*g, Held(true, false, false, false, false));
        ++frames;
        if (g->SceneFlags[1] == 1) {
            ASSERT_EQ(man.Y, y - 1) << "rises one pixel a frame";
            ASSERT_EQ(SlotOf(*g, kHeld).Y, man.Y - 10);
        }
        ASSERT_EQ(man.X, x) << "he does not walk while rising";
        ASSERT_EQ(SlotOf(*g, kBow).Y, bowY) << "the bow stands still";
    }
    EXPECT_EQ(frames, 143 - 39) << "from Y 143 until found above Y 40";
    EXPECT_EQ(man.Y, 41);
    EXPECT_EQ(SlotOf(*g, kHeld).Visible, 0);
    EXPECT_EQ(SlotOf(*g, kFree).Visible, 1);
    EXPECT_EQ(SlotOf(*g, kFree).Y, hiddenBalloonY) << "shown again where it was";
    EXPECT_EQ(SlotOf(*g, kArrow).X, 188);

    // At the top a single grab starts the descent.
    StepFrame(*g, NoKeys());
    StepIntoBalloon(*g, Held(false, false, false, false, true));
    ASSERT_EQ(g->SceneFlags[1], 2);
    EXPECT_EQ(SlotOf(*g, kHeld).Visible, 1);
    frames = 0;
    while (g->SceneFlags[1] == 2 && frames < 200) {
        StepFrame(*g, NoKeys());
        ++frames;
    }
    EXPECT_EQ(frames, 143 - 41 + 1);
    EXPECT_EQ(man.Y, 143);
    EXPECT_EQ(SlotOf(*g, kHeld).Visible, 0);
}

TEST(RedBalloons, TheArrowBurstsTheBalloonAndHeSinksBack) {
    auto g = Started();
    Grab(*g);
    StepIntoBalloon(*g, Held(false, false, false, false, true));
    ASSERT_EQ(g->SceneFlags[1], 1);
    StepFrame(*g, NoKeys());
    // Aim the arrow two pixels to the right of the held balloon: it flies
    // two pixels left before the test.
    Sprite& held = SlotOf(*g, kHeld);
    SlotOf(*g, kArrow).X = held.X + 2 + 9;
    SlotOf(*g, kArrow).Y = held.Y;
    StepFrame(*g, NoKeys());
    EXPECT_EQ(g->SceneFlags[1], 2);
    EXPECT_EQ(held.Visible, 0);
    int frames = 0;
    while (g->SceneFlags[1] == 2 && frames < 200) {
        StepFrame(*g, NoKeys());
        ++frames;
    }
    EXPECT_EQ(SlotOf(*g, kMan).Y, 143);
    EXPECT_EQ(SlotOf(*g, kArrow).X, 188);
    EXPECT_EQ(g->Score, 0);
}

TEST(RedBalloons, TheGirlsWaitInTurnAndEachVisitScoresTen) {
    auto g = Started();
    Sprite& man = SlotOf(*g, kMan);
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
        StepFrame(*g, NoKeys());
        EXPECT_EQ(g->Score, v.scoreAfter) << v.x << "," << v.y;
        EXPECT_EQ(g->SceneFlags[2], v.waitingAfter);
    }
    // Whoever waits waves; the other stands still.
    for (int i = 0; i < 12; ++i) {
        StepFrame(*g, NoKeys());
        const int waiting = kGirlA + g->SceneFlags[2];
        EXPECT_EQ(SlotOf(*g, waiting).Col, (g->SceneTick / 3) % 2);
        EXPECT_EQ(SlotOf(*g, kGirlA + kGirlB - waiting).Col, 0);
    }
}

TEST(RedBalloons, WhileWalkingTheBowBobsTheBalloonRisesAndTheManStaysInside) {
    auto g = Started();
    int32_t bowMin = 1000, bowMax = -1000, manMin = 1000, manMax = -1000;
    int replaced = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const Keys keys = (frame / 100) % 2 == 0 ? Held(false, true, false, false, false)
                                                 : Held(true, false, false, false, false);
        const int32_t balloonY = SlotOf(*g, kFree).Y;
        StepFrame(*g, keys);
        const Sprite& free = SlotOf(*g, kFree);
        if (balloonY < 40) {
            ASSERT_EQ(free.Y, 156);
            ++replaced;
        } else {
            ASSERT_EQ(free.Y, balloonY - 1);
        }
        ASSERT_EQ(free.Col, 4 + free.Y % 2);
        const int32_t bowY = SlotOf(*g, kBow).Y;
        ASSERT_EQ(SlotOf(*g, kArrow).Y, bowY + 10);
        bowMin = std::min(bowMin, bowY);
        bowMax = std::max(bowMax, bowY);
        manMin = std::min(manMin, SlotOf(*g, kMan).X);
        manMax = std::max(manMax, SlotOf(*g, kMan).X);
        ASSERT_EQ(SlotOf(*g, kMan).Y, 143);
    }
    EXPECT_EQ(bowMin, 64);
    EXPECT_EQ(bowMax, 106);
    EXPECT_EQ(manMin, 28);
    EXPECT_EQ(manMax, 198);
    EXPECT_GE(replaced, 3);
}

}  // namespace
