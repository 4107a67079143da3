// What The Turk, Star Dust, The Reflex, Wild Waffers and Res Q share with
// every subgame: caption and objects on the set-up frame, the time counter
// from 997 down to 1, the end after update 999, the hero's two cells, keys
// acting from the very first frame, and never a life lost.
#include <gtest/gtest.h>

#include <string>

#include "subgames_a_fixture.h"

using namespace subgames_a;

namespace {

struct GameCase {
    int32_t scene;
    const char* caption;
    int firstSlot;  // the game's objects
    int lastSlot;
};

const GameCase kGames[] = {
    {kSceneTurk, "THE TURK", 11, 19},
    {kSceneStarDust, "STAR\xB0" "DUST", 11, 12},  // the shot starts hidden
    {kSceneReflex, "THE REFLEX", 11, 14},
    {kSceneWildWaffers, "WILD WAFFERS", 11, 12},  // the laser waits hidden
    {kSceneResQ, "RES Q", 11, 15},
};

// Res Q's diver sinks into the rock when left alone; a tap on up now and
// then keeps it afloat for the whole game.
Keys KeysFor(int32_t scene, int frame) {
    if (scene == kSceneResQ && frame % 90 == 0) return kUp;
    return kNoKeys;
}

}  // namespace

TEST(SubgamesAFrame, SetUpThenCounterFrom997To1ThenEnd) {
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.caption);
        auto g = EnterSubgame(c.scene);
        StepFrame(*g, kNoKeys);
        EXPECT_EQ(g->SceneTick, 1);
        EXPECT_EQ(Slot(*g, 30).Text, c.caption);
        EXPECT_EQ(Slot(*g, 30).X + 10 * static_cast<int>(Slot(*g, 30).Text.size()), 280);
        EXPECT_EQ(Slot(*g, 20).Visible, 0) << "no counter on the set-up frame";
        for (int s = c.firstSlot; s <= c.lastSlot; ++s) {
            EXPECT_NE(Slot(*g, s).Visible, 0) << "slot " << s;
            EXPECT_FALSE(Slot(*g, s).InWorld) << "slot " << s;
        }

        for (int frame = 2; frame <= 998; ++frame) {
            StepFrame(*g, KeysFor(c.scene, frame));
            ASSERT_EQ(g->Scene, c.scene) << "frame " << frame;
            ASSERT_EQ(Slot(*g, 20).Text, "TIME " + std::to_string(999 - frame));
            ASSERT_EQ(Slot(*g, 10).Col, 4 + (frame / 7) % 2) << "frame " << frame;
            ASSERT_EQ(g->Lives, 3);
        }
        EXPECT_EQ(Slot(*g, 20).Text, "TIME 1");
        EXPECT_EQ(Slot(*g, 20).X, 10);
        EXPECT_EQ(Slot(*g, 20).Y, 200);
        StepFrame(*g, kNoKeys);
        EXPECT_EQ(g->Scene, kSceneSubgameOver);
        EXPECT_EQ(g->SceneTick, 0);
        EXPECT_EQ(Slot(*g, 20).Text, "TIME 1") << "the last update shows nothing new";
    }
}

// Keys held as the game begins act in the set-up frame's input step and so
// move the player in the first play frame.
TEST(SubgamesAFrame, KeysHeldAtTheStartActAtOnce) {
    struct Case {
        int32_t scene;
        int playerSlot;
        int32_t step;
    } cases[] = {
        {kSceneTurk, 17, -3},
        {kSceneStarDust, 11, -3},
        {kSceneReflex, 14, -5},
        {kSceneWildWaffers, 11, -3},
        {kSceneResQ, 11, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto g = EnterSubgame(c.scene);
        StepFrame(*g, kLeft);
        EXPECT_EQ(g->VelX, c.step) << "input of the set-up frame";
        const int32_t x = Slot(*g, c.playerSlot).X;
        StepFrame(*g, kLeft);
        EXPECT_EQ(Slot(*g, c.playerSlot).X, x + c.step);
    }
}
