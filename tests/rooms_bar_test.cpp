// The bar: the cards around it, the drinks scored in mid-jump, the bumps with
// the drunk, the timer and the way back to the corridor.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/frame.h"
#include "state/helpers.h"

namespace {

constexpr int kBarman = 11;
constexpr int kHero = 12;
constexpr int kDrunk = 13;
constexpr int kBubble = 14;
constexpr int kTimer = 20;

std::unique_ptr<Game> NewGame(uint64_t seed = 1) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    return g;
}

// A game standing in the bar right after its set-up frame.
std::unique_ptr<Game> GameInBar() {
    auto g = NewGame();
    SetView(*g, 2);
    SetScene(*g, kSceneBar, 0);
    StepFrame(*g, Keys{});
    return g;
}

Keys FireKeys() {
    Keys k;
    k.Fire = true;
    return k;
}

}  // namespace

TEST(Bar, SetUpPlacesEveryoneAndTheViewFollowsTheHero) {
    auto g = GameInBar();
    EXPECT_EQ(g->SceneTick, 1);
    EXPECT_EQ(g->VelX, -2);
    EXPECT_EQ(g->VelY, 10);
    struct Expect { int slot, x, y, col, row; bool visible; } cases[] = {
        {kBarman, 765, 557, 6, 0, true},
        {kHero, 765, 587, 0, 0, true},
        {kDrunk, 795, 587, 0, 1, true},
        {kBubble, 765, 517, 8, 0, false},
    };
    for (const Expect& e : cases) {
        const Sprite& s = g->Sprites[static_cast<size_t>(e.slot)];
        EXPECT_EQ(s.X, e.x) << e.slot;
        EXPECT_EQ(s.Y, e.y) << e.slot;
        EXPECT_EQ(s.Col, e.col) << e.slot;
        EXPECT_EQ(s.Row, e.row) << e.slot;
        EXPECT_EQ(s.Visible != 0, e.visible) << e.slot;
        EXPECT_TRUE(s.InWorld) << e.slot;
    }
    EXPECT_EQ(g->ViewX, 665);
    EXPECT_EQ(g->ViewY, 405);
}

TEST(Bar, DrinkOnlyOnAFreshPressLevelWithTheBarman) {
    // Jump on the first play frame, press fire once on jump update k. The
    // hero and the barman both start at 765 and walk left two pixels a frame,
    // so they stay side by side and only the height decides.
    const std::set<int> drinkUpdates = {3, 4, 17, 18};
    for (int k = 1; k <= 22; ++k) {
        auto g = GameInBar();
        for (int update = 1; update <= 22; ++update) {
            Keys keys;
            keys.Up = update == 1;
            keys.Fire = update == k;
            StepFrame(*g, keys);
        }
        const int expected = drinkUpdates.count(k) ? 10 : 0;
        EXPECT_EQ(g->Score, expected) << "fire on jump update " << k;
        EXPECT_EQ(g->Sprites[kHero].Y, 587) << "the jump lands where it started";
    }
}

TEST(Bar, HeldFireScoresOnceAndAPressHeldIntoTheBarCounts) {
    auto g = NewGame();
    SetView(*g, 2);
    SetScene(*g, kSceneBar, 0);
    StepFrame(*g, FireKeys());  // set-up frame, fire already down
    // Stand the hero level with the barman without a jump.
    g->Sprites[kHero].Y = 560;
    StepFrame(*g, FireKeys());
    EXPECT_EQ(g->Score, 10) << "a press held into the bar counts on the first play frame";
    EXPECT_EQ(g->Sprites[kBubble].Visible, 9);
    EXPECT_EQ(g->Sprites[kBubble].Y, 557 - 30 - 1);
    EXPECT_EQ(g->Sprites[kBubble].X, g->Sprites[kBarman].X);
    for (int i = 0; i < 12; ++i) StepFrame(*g, FireKeys());
    EXPECT_EQ(g->Score, 10) << "holding fire scores nothing more";
    EXPECT_EQ(g->Sprites[kBubble].Visible, 0) << "the bubble lives for nine frames";
    StepFrame(*g, Keys{});
    StepFrame(*g, FireKeys());
    EXPECT_EQ(g->Score, 20) << "a new press scores again";
    StepFrame(*g, Keys{});
    StepFrame(*g, FireKeys());
    EXPECT_EQ(g->Score, 30);
    EXPECT_EQ(g->Sprites[kBubble].Y, g->Sprites[kBarman].Y - 31) << "each drink restarts the bubble";
}

TEST(Bar, DrinkNeedsTheHeroWithinABodyWidthOfTheBarman) {
    struct Case { int offset; bool drink; } cases[] = {
        {0, true}, {39, true}, {-39, true}, {40, false}, {-40, false}, {20, true},
    };
    for (const Case& c : cases) {
        auto g = GameInBar();
        g->Sprites[kHero].X = g->Sprites[kBarman].X + c.offset;
        g->Sprites[kHero].Y = 560;
        StepFrame(*g, FireKeys());
        EXPECT_EQ(g->Score, c.drink ? 10 : 0) << "offset " << c.offset;
        EXPECT_EQ(g->Sprites[kBubble].Visible != 0, c.drink) << "offset " << c.offset;
    }
}

TEST(Bar, BumpWithTheDrunkThrowsTheHeroToTheDrunksHeading) {
    // offset: hero X minus drunk X before the frame; dir: the drunk's heading.
    struct Case { int offset, velX, dir; bool bump; } cases[] = {
        {10, 3, 0, true},     // touching from the right, drunk heading left
        {-20, 3, 1, true},    // touching from the left, drunk heading right
        {-20, 3, 0, true},    // from the left, but thrown to the drunk's left
        {15, -3, 1, true},
        {40, -3, 0, false},   // 38 apart after the frame: no touch
        {-29, 3, 0, false},   // 25 apart after the frame: no touch
        {-28, 3, 0, true},    // 24 apart: a touch
    };
    for (const Case& c : cases) {
        auto g = GameInBar();
        Sprite& hero = g->Sprites[kHero];
        const Sprite& drunk = g->Sprites[kDrunk];
        g->SceneFlags[0] = c.dir;
        hero.X = drunk.X + c.offset;
        g->VelX = c.velX;
        const int heroBefore = hero.X;
        StepFrame(*g, Keys{});
        if (c.bump) {
            EXPECT_EQ(hero.X, drunk.X + (c.dir == 0 ? -30 : 30)) << c.offset;
            EXPECT_EQ(g->VelX, -c.velX) << c.offset;
        } else {
            EXPECT_EQ(hero.X, heroBefore + c.velX) << c.offset;
            EXPECT_EQ(g->VelX, c.velX) << c.offset;
        }
        EXPECT_EQ(g->Lives, 0) << "a bump costs no life";
    }
}

TEST(Bar, KeysSteerAndTheEdgesStopTheHeroButKeepHisStep) {
    auto g = GameInBar();
    Keys left;
    left.Left = true;
    StepFrame(*g, left);
    EXPECT_EQ(g->VelX, -3);
    Keys both;
    both.Left = both.Right = true;
    StepFrame(*g, both);
    EXPECT_EQ(g->VelX, 3) << "right wins when both are down";

    g->Sprites[kHero].X = 583;
    g->VelX = -3;
    g->Sprites[kDrunk].X = 850;
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Sprites[kHero].X, 582);
    EXPECT_EQ(g->VelX, -3);
    EXPECT_EQ(g->ViewX, 582) << "the view stops at the bar's left end";

    g->Sprites[kHero].X = 918;
    g->VelX = 3;
    g->Sprites[kDrunk].X = 700;
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Sprites[kHero].X, 919);
    EXPECT_EQ(g->VelX, 3);
    EXPECT_EQ(g->ViewX, 668) << "the view stops at the bar's right end";
}

TEST(Bar, TimerCountsDownAndTheCardsLeadBackToTheCorridor) {
    auto g = NewGame();
    // Leave the corridor view somewhere known, as the door opening does.
    g->ViewX = 120;
    g->ViewY = 101;
    SetView(*g, 2);
    SetScene(*g, kSceneBarIntro, 0);
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Sprites[kBarman].Text, "JUMP OVER THE DRUNK AND");
    EXPECT_EQ(g->Sprites[kHero].Text, "SCORE A LOT OF DRINKS!");
    EXPECT_EQ(g->Sprites[kBarman].X, 30);
    EXPECT_EQ(g->Sprites[kHero].Y, 115);
    for (int f = 2; f < 200; ++f) StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneBarIntro);
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneBar) << "the instruction card lasts 200 frames";
    EXPECT_TRUE(g->Sprites[kBarman].Text.empty());
    EXPECT_TRUE(g->Sprites[kHero].Text.empty());

    StepFrame(*g, Keys{});  // set-up
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Sprites[kTimer].Text, "TIME 997");
    EXPECT_FALSE(g->Sprites[kTimer].InWorld);
    EXPECT_EQ(g->Sprites[kTimer].X, 10);
    EXPECT_EQ(g->Sprites[kTimer].Y, 200);
    // Wander about for the whole game: nobody leaves the bar.
    for (int t = 3; t <= 998; ++t) {
        Keys keys;
        keys.Up = t % 40 == 0;
        keys.Left = (t / 100) % 2 == 0;
        keys.Right = !keys.Left;
        StepFrame(*g, keys);
        ASSERT_GE(g->Sprites[kDrunk].X, 641);
        ASSERT_LE(g->Sprites[kDrunk].X, 899);
        ASSERT_GE(g->Sprites[kBarman].X, 640);
        ASSERT_LE(g->Sprites[kBarman].X, 900);
        ASSERT_GE(g->ViewX, 582);
        ASSERT_LE(g->ViewX, 668);
    }
    EXPECT_EQ(g->Sprites[kTimer].Text, "TIME 1");
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneBarOver) << "play ends on the 999th frame";
    EXPECT_EQ(g->Sprites[kTimer].Visible, 0);
    EXPECT_TRUE(g->Sprites[kTimer].Text.empty());

    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Sprites[kBarman].Text, "GAME OVER!");
    EXPECT_EQ(g->ViewX, 291);
    for (int f = 2; f < 200; ++f) StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneBarOver);
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneReturn) << "the game-over card lasts 200 frames";
    EXPECT_TRUE(g->Sprites[kBarman].Text.empty());
    EXPECT_EQ(g->Sprites[kBarman].Visible, 0);
    EXPECT_EQ(g->ViewX, 120) << "back at the saved corridor view";
    EXPECT_EQ(g->ViewY, 101);
    // The hero and the drunk of the bar stay where they were, in the bar
    // picture, which the hotel view never reaches.
    for (int slot : {kHero, kDrunk}) {
        const Sprite& s = g->Sprites[static_cast<size_t>(slot)];
        EXPECT_NE(s.Visible, 0) << slot;
        EXPECT_TRUE(s.InWorld) << slot;
        EXPECT_GE(s.X, 582) << slot;
        EXPECT_GE(s.Y, 405) << slot;
    }
}
