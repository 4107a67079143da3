// The corridor: walking, jumping, the enemies (also during a lift ride),
// the pauses in which everything stands still, doors and the lift, and the
// way through a door and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "game/frame.h"
#include "hotel/hotel.h"
#include "hotel_fixture.h"
#include "state/doors.h"
#include "state/helpers.h"

namespace {

using namespace hotel_fixture;

// Plays the corridor one frame at a time and checks positions, scene and view after the steps.
// PutHero sets the hero on a floor, and StepFrame runs one frame with the keys held. Sprites are
// found by slot: 1 is the hero, 2 to 5 the enemies, 10 and 11 the figure and the text on the
// television. For an enemy, Visible is also its direction, 1 to the left and 2 to the right.
// Floors lie 101 pixels apart with floor 0 at the top, and door columns leave out the lift, so X
// 430 belongs to column 3.
std::unique_ptr<Game> InCorridor() { return hotel_fixture::InCorridor(11); }

}  // namespace

TEST(Corridor, HeroWalksOnUntilTheWallsAtZeroAndSixHundredSixty) {
    auto g = InCorridor();
    PutHero(*g, 300, 1);
    StepFrame(*g, kLeft);
    EXPECT_EQ(Slot(*g, 1).X, 298);
    // The legs change with every seven pixels walked: the cell stays while
    // the hero is within one seven-pixel stretch and turns to the other
    // cell of the pair (0 and 1 facing left, 2 and 3 facing right) as he
    // crosses into the next; at X 0 he stands on the first cell.
    int changes = 0;
    const auto legs = [&](int first) {
        Sprite before = Slot(*g, 1);
        StepFrame(*g, kNone);  // keeps walking with no key held
        const Sprite& hero = Slot(*g, 1);
        EXPECT_TRUE(hero.Col == first || hero.Col == first + 1) << hero.X;
        // Whole-number division names the stretch: 298, 296 and 294 all give 42, and 292 is the
        // first to give 41.
        if (hero.X / 7 == before.X / 7) {
            EXPECT_EQ(hero.Col, before.Col) << "X " << before.X << " to " << hero.X;
        } else if (before.Col == first || before.Col == first + 1) {
            // Checked only if the earlier cell is from the same pair; right after a turn it may
            // come from the other pair and says nothing about a change.
            EXPECT_NE(hero.Col, before.Col) << "X " << before.X << " to " << hero.X;
            ++changes;
        }
    };
    // At two pixels a frame 298 is used up after 149 frames, so the rest show that he stays at the
    // wall.
    for (int n = 0; n < 200; ++n) {
        legs(0);
        EXPECT_GE(Slot(*g, 1).X, 0);
    }
    EXPECT_EQ(Slot(*g, 1).Col, 0) << "the first cell at the wall";
    EXPECT_EQ(changes, 298 / 7) << "a change for each multiple of seven passed";
    EXPECT_EQ(Slot(*g, 1).X, 0);
    EXPECT_EQ(g->Facing, 0);

    StepFrame(*g, kRight);
    changes = 0;
    // Taken after the step that turned him, which has already moved him to X 2. That is still
    // stretch 0, and 660 / 7 is 94, so 94 changes are due.
    const int fromStretch = Slot(*g, 1).X / 7;
    for (int n = 0; n < 400; ++n) {
        legs(2);
        EXPECT_LE(Slot(*g, 1).X, 660);
    }
    EXPECT_EQ(changes, 660 / 7 - fromStretch) << "a change for each multiple of seven passed";
    EXPECT_EQ(Slot(*g, 1).X, 660);
    EXPECT_EQ(Slot(*g, 1).Y, 148);

    // Both keys: right wins.
    PutHero(*g, 300, 1);
    StepFrame(*g, Keys{true, true, false, false, false});
    EXPECT_EQ(Slot(*g, 1).X, 302);
    EXPECT_EQ(g->Facing, 1);
}

TEST(Corridor, JumpLastsTwentyOneFramesAndRisesFiftyFivePixels) {
    for (int floor = 0; floor < 4; ++floor) {
        auto g = InCorridor();
        PutHero(*g, 200, floor);
        const int32_t y0 = Slot(*g, 1).Y;
        std::vector<int32_t> ys;
        // Up held all the way: it must not restart the jump in the air.
        for (int n = 0; n < 21; ++n) {
            StepFrame(*g, kUp);
            ys.push_back(Slot(*g, 1).Y);
            // VelY 10 means standing on the floor, and it may be reached only with the last of the
            // 21 frames.
            if (n < 20) {
                EXPECT_LT(g->VelY, 10) << n;
            }
        }
        int32_t expected = y0;
        for (int n = 0; n < 21; ++n) {
            // The first ten frames add -10 to -1, which is -55, the eleventh adds 0, and the last
            // ten bring him back down.
            expected += n - 10;  // -10, -9, ..., 0, ..., +10
            EXPECT_EQ(ys[static_cast<size_t>(n)], expected) << "frame " << n + 1;
        }
        EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), y0 - 55);
        EXPECT_EQ(ys.back(), y0);
        EXPECT_EQ(g->VelY, 10);
    }
}

TEST(Corridor, FireAndDownOpensADoorOnlyInTheWindowOnTheFloor) {
    struct Case {
        // The window runs from 121 to 139, so 120 and 140 are the nearest misses. 21 and 639 are
        // the outer edges of the same window at the first and the last door.
        int32_t x;
        Keys keys;
        int32_t door;
        bool jumping;
        int32_t scene;
    };
    const std::vector<Case> cases = {
        {120, kFireDown, 7, false, kSceneCorridor},
        {121, kFireDown, 7, false, kSceneDoorOpening},
        {139, kFireDown, 7, false, kSceneDoorOpening},
        {140, kFireDown, 7, false, kSceneCorridor},
        {21, kFireDown, 100, false, kSceneDoorOpening},
        {639, kFireDown, 600, false, kSceneDoorOpening},
        {130, kFire, 7, false, kSceneCorridor},             // fire alone
        {130, kFireDown, kDoorUsed, false, kSceneCorridor}, // used door
        {130, kFireDown, 7, true, kSceneCorridor},          // in the air
        {330, kFireDown, 7, false, kSceneCorridor},         // the lift has no door
    };
    for (const Case& c : cases) {
        auto g = InCorridor();
        PutHero(*g, c.x, 1);
        for (auto& column : g->Doors) column[1] = c.door;
        if (c.jumping) g->VelY = -3;
        StepFrame(*g, c.keys);
        EXPECT_EQ(g->Scene, c.scene) << "x " << c.x << " door " << c.door;
    }
}

TEST(Corridor, FireWithLeftOrRightCallsTheLiftButNotOffTheHotel) {
    struct Case {
        // Fire with Left goes up and fire with Right goes down, between 321 and 339. With both
        // sides held on floor 0 the refused ride up does not turn into a ride down, though Right
        // alone would give one.
        int32_t x;
        int floor;
        Keys keys;
        int32_t scene;
    };
    const std::vector<Case> cases = {
        {330, 1, kFireLeft, kSceneLiftUp},     {321, 3, kFireLeft, kSceneLiftUp},
        {339, 2, kFireLeft, kSceneLiftUp},     {320, 1, kFireLeft, kSceneCorridor},
        {340, 1, kFireLeft, kSceneCorridor},   {330, 0, kFireLeft, kSceneCorridor},
        {330, 0, kFireLeftRight, kSceneCorridor},  // no ride the other way
        {330, 2, kFireRight, kSceneLiftDown},  {330, 0, kFireRight, kSceneLiftDown},
        {330, 3, kFireRight, kSceneCorridor},  {330, 1, kFireDown, kSceneCorridor},
        {330, 1, kFire, kSceneCorridor},       {130, 1, kFireLeft, kSceneCorridor},
    };
    for (const Case& c : cases) {
        auto g = InCorridor();
        PutHero(*g, c.x, c.floor);
        StepFrame(*g, c.keys);
        EXPECT_EQ(g->Scene, c.scene) << "x " << c.x << " floor " << c.floor;
    }
}

TEST(Lift, RideTakesOneHundredThirtyFiveFramesAndMovesExactlyOneFloor) {
    struct Case {
        int floor;
        Keys keys;
        // Counts floors down the screen, so -1 is up. It also gives the side he walks off to,
        // since Left calls the ride up.
        int step;
    };
    for (const Case& c : {Case{2, kFireLeft, -1}, Case{1, kFireRight, +1}}) {
        auto g = InCorridor();
        PutHero(*g, 330, c.floor);
        const int32_t y0 = Slot(*g, 1).Y;
        StepFrame(*g, c.keys);
        // The frame that calls the lift already runs the ride's first update, so it counts.
        int frames = 1;
        std::vector<int> visible{Slot(*g, 1).Visible};
        while (g->Scene != kSceneCorridor && frames < 500) {
            StepFrame(*g, kNone);
            ++frames;
            visible.push_back(Slot(*g, 1).Visible);
            EXPECT_EQ(Slot(*g, 1).X, 330);
        }
        EXPECT_EQ(frames, 135);
        EXPECT_EQ(Slot(*g, 1).Y, y0 + 101 * c.step);
        for (int t = 1; t <= 135; ++t) {
            // Visible is 2 for the first ten ticks and from 120 on, and 0 for the 109 between. It
            // is not 1 before the corridor returns.
            const int want = (t <= 10 || t >= 120) ? 2 : 0;
            EXPECT_EQ(visible[static_cast<size_t>(t - 1)], want) << "tick " << t;
        }
        // The key that called the lift also set the walk: off he goes.
        StepFrame(*g, kNone);
        EXPECT_EQ(Slot(*g, 1).X, 330 + 2 * c.step);
        EXPECT_EQ(Slot(*g, 1).Visible, 1);
    }
}

TEST(Enemies, TurnAtThePatrolEndsAndTowardsTheHeroOnEntry) {
    auto g = InCorridor();
    PutHero(*g, 300, 1);
    Sprite& enemy = Slot(*g, 2);
    enemy.Y = 47;
    enemy.X = 40;
    enemy.Visible = 1;
    StepFrame(*g, kNone);
    // At 40 it still takes its step and stands at 38. The next frame finds it past the end, turns
    // it and moves it back to 40. The right end works the same way with 620 and 622.
    EXPECT_EQ(enemy.X, 38);
    StepFrame(*g, kNone);
    EXPECT_EQ(enemy.X, 40);
    EXPECT_EQ(enemy.Visible, 2);
    EXPECT_EQ(enemy.Col, (40 / 7) % 2 + 2);
    enemy.X = 620;
    StepFrame(*g, kNone);
    EXPECT_EQ(enemy.X, 622);
    StepFrame(*g, kNone);
    EXPECT_EQ(enemy.X, 620);
    EXPECT_EQ(enemy.Visible, 1);
    EXPECT_EQ(enemy.Col, (620 / 7) % 2);

    // A fresh corridor entry turns each one towards the hero.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {100, 2}, {299, 2}, {300, 2}, {301, 1}, {600, 1}};
    for (const auto& [x, dir] : cases) {
        // Both earlier directions are tried, so the result must come from the hero's side and not
        // from the way it was walking. At exactly 300, level with the hero, it goes right.
        for (int d = 1; d <= 2; ++d) {
            enemy.X = x;
            enemy.Visible = static_cast<uint8_t>(d);
            SetScene(*g, kSceneCorridor, 0);
            StepFrame(*g, kNone);
            EXPECT_EQ(enemy.Visible, dir) << "x " << x;
            EXPECT_EQ(enemy.X, x + (dir == 1 ? -2 : 2));
        }
    }
}

TEST(Enemies, CatchTheHeroWithinTwentyFourPixelsOnlyWhenHeIsShown) {
    struct Case {
        int32_t dx;
        int32_t dy;
        // Only 1 lets him be caught; 0 and 2, the values of a lift ride, do not.
        uint8_t heroVisible;
        bool caught;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, true},   {24, 0, 1, true},   {-24, 0, 1, true},  {25, 0, 1, false},
        {-25, 0, 1, false}, {0, 24, 1, true},  {0, -24, 1, true},  {0, -25, 1, false},
        {0, 0, 2, false},  {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto g = InCorridor();
        PutHero(*g, 300, 1);
        // The enemy walks right, so it stands at dx after its step.
        Sprite& enemy = Slot(*g, 3);
        enemy.Visible = 2;
        // For dx 24 it starts at 322 and its step of 2 brings it to 324, 24 away from the hero.
        enemy.X = 300 + c.dx - 2;
        enemy.Y = 148 + c.dy;
        Slot(*g, 1).Visible = c.heroVisible;
        // Only the enemies' step: the corridor itself would show the hero.
        g->SceneTick = 5;
        // Tick 5 lies past the scene's entry, where the enemies would first be turned towards the
        // hero and might step the other way.
        MoveEnemies(*g);
        EXPECT_EQ(g->Scene == kSceneCaught, c.caught) << "dx " << c.dx << " dy " << c.dy;
    }
}

TEST(Corridor, ViewFollowsTheHeroInsideTheHotel) {
    struct Case {
        int32_t x;
        int floor;
        // The view aims for X - 125 and the hero's Y - 110, kept within 0 to 410 and 0 to 174. For
        // X 660 on floor 3 that would be 535 and 240, which become 410 and 174; X 300 on floor 1
        // gives 175 and 148 - 110 = 38.
        int32_t viewX;
        int32_t viewY;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0}, {300, 1, 175, 38}, {660, 3, 410, 174}, {500, 2, 375, 139}};
    for (const Case& c : cases) {
        auto g = InCorridor();
        PutHero(*g, c.x, c.floor);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->ViewX, c.viewX);
        EXPECT_EQ(g->ViewY, c.viewY);
    }
}

TEST(Doorway, SubgameVisitTakesItsFrameCountsAndUsesTheDoor) {
    auto g = InCorridor();
    PutHero(*g, 121, 1);
    StepFrame(*g, kNone);  // the view settles on him
    g->Doors[1][1] = 7;
    const int32_t viewX = 0, viewY = 38;
    StepFrame(*g, kFireDown);
    ASSERT_EQ(g->Scene, kSceneDoorOpening);
    // Starts at 1, as the frame with the keys already ran the opening's first update.
    int frames = 1;
    while (g->Scene == kSceneDoorOpening) {
        EXPECT_EQ(Slot(*g, 1).Visible, g->SceneTick < 8 ? 1 : 0) << g->SceneTick;
        StepFrame(*g, kNone);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(g->Scene, kSceneGetReady);
    EXPECT_EQ(g->ViewX, 0);
    EXPECT_EQ(g->ViewY, 405);
    // The corridor's view is put aside when the picture switches to the television; the way back
    // ends with the same view again.
    EXPECT_EQ(g->SavedViewX, viewX);
    EXPECT_EQ(g->SavedViewY, viewY);

    frames = 0;
    while (g->Scene == kSceneGetReady && frames < 500) {
        StepFrame(*g, kNone);
        ++frames;
        const Sprite& tvHero = Slot(*g, 10);
        const int t = g->SceneTick;
        // He walks in two pixels a tick until X 140. The cell goes by the X before the step: at t
        // 5 that is 8, 8 / 7 is 1, so cell 3.
        if (t >= 1 && t <= 70) {
            EXPECT_EQ(tvHero.X, 2 * t);
            EXPECT_EQ(tvHero.Y, 185);
            EXPECT_EQ(tvHero.Col, ((2 * t - 2) / 7) % 2 + 2);
        }
        if (t >= 72 && t <= 150) {
            EXPECT_EQ(Slot(*g, 11).Text, "GET READY");
            EXPECT_EQ(Slot(*g, 11).Visible, t % 2);
            EXPECT_EQ(Slot(*g, 11).X, 69);
            EXPECT_EQ(tvHero.Col, 5);
        }
    }
    EXPECT_EQ(frames, 151);
    // The door's content of 7 is also the number of the scene it leads to.
    EXPECT_EQ(g->Scene, 7);
    EXPECT_TRUE(Slot(*g, 11).Text.empty());
    EXPECT_EQ(Slot(*g, 10).X, 140);

    // The subgame ends with its leftovers on screen.
    Slot(*g, 20).Text = "TIME 3";
    Slot(*g, 20).Visible = 1;
    Slot(*g, 30).Text = "WILD WAFFERS";
    Slot(*g, 30).Visible = 1;
    Slot(*g, 31).Visible = 1;
    // Jumps over the subgame itself. Slots 12 to 31 take its leftovers and must be empty after the
    // first frame of the way back.
    SetScene(*g, kSceneSubgameOver, 0);
    StepFrame(*g, kNone);
    for (int slot = 12; slot <= 31; ++slot) {
        EXPECT_EQ(Slot(*g, slot).Visible, 0) << slot;
        EXPECT_TRUE(Slot(*g, slot).Text.empty()) << slot;
    }
    EXPECT_EQ(Slot(*g, 10).X, 142);
    EXPECT_EQ(Slot(*g, 10).Col, 5);
    frames = 1 + FramesUntilSceneChanges(*g, kNone);
    EXPECT_EQ(frames, 141);
    EXPECT_EQ(g->Scene, kSceneReturn);
    EXPECT_EQ(Slot(*g, 10).X, 2);
    EXPECT_EQ(Slot(*g, 10).Visible, 0);
    EXPECT_TRUE(Slot(*g, 11).Text.empty());
    EXPECT_EQ(g->ViewX, viewX);
    EXPECT_EQ(g->ViewY, viewY);
    EXPECT_EQ(Slot(*g, 1).Visible, 1);

    EXPECT_EQ(FramesUntilSceneChanges(*g, kNone), 10);
    EXPECT_EQ(g->Scene, kSceneCorridor);
    EXPECT_EQ(g->Doors[1][1], kDoorUsed);
    EXPECT_EQ(g->DoorsLeft, 23);
    // The used door no longer opens.
    StepFrame(*g, kFireDown);
    EXPECT_EQ(g->Scene, kSceneCorridor);
}

TEST(Doorway, TheOpeningLeadsWhereTheDoorSays) {
    struct Case {
        // 4 and 17 are the ends of the subgame range; 3 and 18 lead nowhere in the next test.
        int32_t content;
        int32_t scene;
        int32_t viewX;  // -1: the corridor view stays
        int32_t viewY;
    };
    const std::vector<Case> cases = {
        {4, kSceneGetReady, 0, 405},     {17, kSceneGetReady, 0, 405},
        {100, kSceneBarIntro, 291, 405}, {103, kSceneToilet, 701, 0},
        {104, kSceneBroomCupboard, 701, 0}, {105, kSceneNightmare, 701, 0},
        {600, kSceneMuseum, 291, 405},
    };
    for (const Case& c : cases) {
        auto g = InCorridor();
        PutHero(*g, 530, 2);
        g->Doors[4][2] = c.content;
        StepFrame(*g, kFireDown);
        ASSERT_EQ(g->Scene, kSceneDoorOpening);
        EXPECT_EQ(FramesUntilSceneChanges(*g, kNone), 29) << c.content;
        EXPECT_EQ(g->Scene, c.scene);
        EXPECT_EQ(g->ViewX, c.viewX);
        EXPECT_EQ(g->ViewY, c.viewY);
        EXPECT_EQ(Slot(*g, 10).X, 0);
    }
}

TEST(Doorway, ADoorLeadingNowhereLetsTheHeroBackOutUnused) {
    for (int32_t content : {0, 1, 3, 18, 99, 101, 501, 603, 999, -7}) {
        auto g = InCorridor();
        g->CheatMode = 5;
        PutHero(*g, 230, 0);
        StepFrame(*g, kNone);
        for (auto& column : g->Doors) std::fill(std::begin(column), std::end(column), content);
        const int32_t viewX = 105, viewY = 0;
        StepFrame(*g, kFireDown);
        ASSERT_EQ(g->Scene, kSceneDoorOpening) << content;
        EXPECT_EQ(FramesUntilSceneChanges(*g, kNone), 29) << content;
        EXPECT_EQ(g->Scene, kSceneCorridor) << content;
        EXPECT_EQ(Slot(*g, 1).Visible, 1);
        EXPECT_EQ(g->ViewX, viewX);
        EXPECT_EQ(g->ViewY, viewY);
        EXPECT_EQ(g->Doors[2][0], content) << "the door is not used up";
        EXPECT_EQ(g->DoorsLeft, 24);
        // The corridor goes on: he walks off.
        StepFrame(*g, kRight);
        StepFrame(*g, kNone);
        EXPECT_EQ(g->Scene, kSceneCorridor);
        // Right sets him walking and he keeps on without a key, so two frames take him from 230 to
        // 234.
        EXPECT_EQ(Slot(*g, 1).X, 234);
    }
}

TEST(Doorway, ADoorChangedIntoNoSubgameWhileGettingReadyWalksTheHeroBack) {
    auto g = InCorridor();
    PutHero(*g, 430, 3);
    g->Doors[3][3] = 9;
    StepFrame(*g, kFireDown);
    while (g->Scene == kSceneDoorOpening) StepFrame(*g, kNone);
    ASSERT_EQ(g->Scene, kSceneGetReady);
    // Getting ready lasts 151 frames, so after 100 it is still running. The door is looked up
    // again at its end, and the content put there now decides the next scene.
    for (int n = 0; n < 100; ++n) StepFrame(*g, kNone);
    g->Doors[3][3] = 999;
    FramesUntilSceneChanges(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
}

TEST(Return, TheLastDoorOfATableGivesOnePointAndAFreshTable) {
    struct Case {
        int32_t cheat;
        // The count is set by hand and need not match the table. With 1 left, the return uses up
        // the last door, so the score goes from 5 to 6 and the count starts again at 24.
        int32_t doorsLeft;
        int32_t scoreAfter;
        int32_t doorsLeftAfter;
        bool doorUsed;
    };
    const std::vector<Case> cases = {
        {0, 24, 5, 23, true},
        {0, 2, 5, 1, true},
        {0, 1, 6, 24, false},   // refilled at once
        {1, 1, 5, 1, false},    // cracked: doors are never used up
    };
    for (const Case& c : cases) {
        auto g = InCorridor();
        g->CheatMode = c.cheat;
        PutHero(*g, 625, 3);
        g->Doors[5][3] = 12;
        g->DoorsLeft = c.doorsLeft;
        SetScore(*g, 5);
        SetView(*g, 0);
        SetScene(*g, kSceneReturn, 0);
        EXPECT_EQ(FramesUntilSceneChanges(*g, kNone), 10);
        EXPECT_EQ(g->Scene, kSceneCorridor);
        EXPECT_EQ(g->Score, c.scoreAfter);
        EXPECT_EQ(g->Sprites[7].Text, "()#" + std::to_string(c.scoreAfter));
        EXPECT_EQ(g->DoorsLeft, c.doorsLeftAfter);
        EXPECT_EQ(g->Doors[5][3] == kDoorUsed, c.doorUsed);
        if (c.doorsLeftAfter == 24 && c.cheat == 0) {
            std::vector<int32_t> all;
            // A column is a plain array of four floors, so column + 4 is its end; six of them give
            // the 24 doors.
            for (const auto& column : g->Doors) all.insert(all.end(), column, column + 4);
            EXPECT_EQ(std::count(all.begin(), all.end(), kDoorMuseum), 6);
            EXPECT_EQ(std::count(all.begin(), all.end(), kDoorUsed), 0);
        }
    }
}

TEST(Lift, EnemiesPatrolThroughTheRideAndTurnTowardsTheHeroFirst) {
    auto g = hotel_fixture::InCorridor(23);
    PutHero(*g, 330, 2);
    // One enemy on the hero's floor walking away from him, one beyond the
    // patrol end.
    Slot(*g, 4) = Sprite{};
    // Direction 2 at X 500 leads away from the hero at 330, so the turn is visible in the first
    // frame.
    PlaceSprite(*g, 4, {500, 249, {0, 3}, 2, true});
    PlaceSprite(*g, 3, {100, 148, {0, 2}, 2, true});
    // The ride's first update runs in the frame that calls the lift.
    StepFrame(*g, kFireLeft);
    ASSERT_EQ(g->Scene, kSceneLiftUp);
    ASSERT_EQ(g->SceneTick, 1);
    EXPECT_EQ(Slot(*g, 4).Visible, 1) << "turned towards the hero";
    EXPECT_EQ(Slot(*g, 4).X, 498);
    EXPECT_EQ(Slot(*g, 3).Visible, 2) << "the hero is to its right";
    EXPECT_EQ(Slot(*g, 3).X, 102);

    // The enemy walks straight through the hero in the lift: no capture.
    int32_t x = Slot(*g, 4).X;
    for (int t = 2; t <= 134; ++t) {
        if (t == 20) {
            // One step takes it from 332 to 330, the hero's own X. From there to tick 134 it walks
            // on to 102, well short of the patrol end, so no turn disturbs the count.
            Slot(*g, 4).X = 332;
            Slot(*g, 4).Y = Slot(*g, 1).Y;
            x = 332;
        }
        StepFrame(*g, kNone);
        ASSERT_EQ(g->Scene, kSceneLiftUp) << "tick " << t;
        x -= 2;
        EXPECT_EQ(Slot(*g, 4).X, x) << "tick " << t;
    }
    // The view went up with the hero.
    EXPECT_EQ(g->ViewY, Slot(*g, 1).Y - 110);
    EXPECT_EQ(Slot(*g, 1).Y, 148);
}

TEST(Corridor, NothingMovesWhileTheHeroIsCaughtReadyOrAtADoor) {
    enum class Pause { Caught, Ready, Door };
    for (Pause pause : {Pause::Caught, Pause::Ready, Pause::Door}) {
        auto g = hotel_fixture::InCorridor(23);
        PutHero(*g, 230, 1);
        g->Doors[2][1] = 5;  // a subgame behind the door at the hero
        // These two are walking, so they would move at once if the pause did not hold them.
        PlaceSprite(*g, 2, {500, 47, {0, 1}, 1, true});
        PlaceSprite(*g, 5, {150, 350, {0, 4}, 2, true});
        int frames = 0;
        if (pause == Pause::Caught) {
            PlaceSprite(*g, 3, {228, 148, {0, 2}, 2, true});
            StepFrame(*g, kNone);
            ASSERT_EQ(g->Scene, kSceneCaught);
            // Each count is one short of the pause's end, so the scene must hold for all these
            // frames and change with the single one after them.
            frames = 29;
        } else if (pause == Pause::Ready) {
            SetScene(*g, kSceneReady, 0);
            frames = 73;
        } else {
            StepFrame(*g, kFireDown);  // also the opening's first update
            ASSERT_EQ(g->Scene, kSceneDoorOpening);
            // An enemy right on the hero catches nobody behind a door.
            PlaceSprite(*g, 3, {230, 148, {0, 2}, 2, true});
            // 28 here, because the frame with the keys already was the first of the opening's 30.
            frames = 28;
        }
        // Taken once the pause has begun, since the step that leads into it may still move enemies
        // and view.
        const int32_t viewX = g->ViewX, viewY = g->ViewY;
        std::array<std::pair<int32_t, int32_t>, 4> enemies;
        for (int i = 0; i < 4; ++i) enemies[static_cast<size_t>(i)] = {Slot(*g, 2 + i).X, Slot(*g, 2 + i).Y};
        const int32_t scene = g->Scene;
        for (int n = 0; n < frames; ++n) {
            StepFrame(*g, kNone);
            ASSERT_EQ(g->Scene, scene) << "frame " << n + 1;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Slot(*g, 2 + i).X, enemies[static_cast<size_t>(i)].first) << "enemy " << i;
            EXPECT_EQ(Slot(*g, 2 + i).Y, enemies[static_cast<size_t>(i)].second) << "enemy " << i;
        }
        EXPECT_EQ(g->ViewX, viewX);
        EXPECT_EQ(g->ViewY, viewY) << "the view does not follow a flung hero";
        // The pause then ends as it should.
        StepFrame(*g, kNone);
        EXPECT_NE(g->Scene, scene);
    }
}
