// What every one of the fourteen subgames shares: the caption and the
// game's objects on the set-up frame, the "TIME " counter from 997 down to 1
// (in slot 20, in slot 11 for Laser Tumbo), the hero's two cells below the
// television, the end after update 999, never a life lost; and keys held as
// a game begins acting from its very first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "subgame_fixture.h"
#include "subgames/subgames.h"

using namespace subgame_fixture;

namespace {

struct FrameCase {
    int32_t scene;
    const char* caption;
    int timerSlot;
    // The slots (11 to 29) the game shows from its set-up frame on, in the
    // television's own coordinates; every other slot of the subgame is hidden.
    std::vector<int> objects;
    int upEvery;      // Res Q's diver sinks into the rock when left alone: a tap
                      // on up every so many frames keeps it afloat
    bool scoresAlone;  // the game scores with no key held (a dumbbell on the
                       // paddle, a ball on the bricks)
};

// Slot lists: every slot shown at set-up, named at the top of each subgame's
// file; hidden at set-up are Star Dust's shot, Wild Waffers' laser, the held
// balloons of 99 Red Balloons, Laser Tumbo's laser, the lasers
// of Hills Are Alive and Outland and Wipe Out's ball; The Wall draws its
// grid on the television and shows no slot.
std::vector<int> Span(int first, int last, std::initializer_list<int> skip = {}) {
    std::vector<int> v;
    for (int s = first; s <= last; ++s)
        if (std::find(skip.begin(), skip.end(), s) == skip.end()) v.push_back(s);
    return v;
}

const FrameCase kFrameCases[] = {
    {kSceneTurk, "THE TURK", 20, Span(11, 19), 0, false},
    {kSceneStarDust, "STAR\xB0" "DUST", 20, Span(11, 12), 0, false},
    {kSceneReflex, "THE REFLEX", 20, Span(11, 14), 0, true},
    {kSceneWildWaffers, "WILD WAFFERS", 20, Span(11, 12), 0, false},
    {kSceneResQ, "RES Q", 20, Span(11, 15), 90, false},
    // the man, the free balloon, the bow, the arrow; the girl's two cells
    {kSceneRedBalloons, "99 RED BALLOONS", 20, Span(11, 17, {15}), 0, false},
    // the girders and eggs, the four birds, the man
    {kSceneEggieChuck, "EGGIE CHUCK", 20, Span(12, 27, {20}), 0, false},
    // the man, the cars, the girl
    {kSceneJayWalk, "JAY WALK", 20, Span(11, 26, {20}), 0, false},
    // the turret and fifteen invaders (the counter is slot 11 here)
    {kSceneLaserTumbo, "LASER TUMBO", 11, Span(12, 27), 0, false},
    {kSceneHillsAreAlive, "HILLS ARE ALIVE", 20, Span(11, 12), 0, false},  // ship, saucer
    {kSceneOutland, "OUTLAND", 20, Span(11, 12), 0, false},                // cannon, saucer
    {kSceneTheWall, "THE WALL", 20, {}, 0, false},
    {kSceneWipeOut, "WIPE OUT", 20, Span(11, 11), 0, true},  // the paddle
    {kSceneScout, "SCOUT", 20, Span(11, 15), 0, false},      // the rider, four pads
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << "scene " << c.scene; }

class SubgameFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SubgameFrame, SetUpThenCounterFrom997To1ThenEnd) {
    const FrameCase c = GetParam();
    auto g = EnterSubgame(c.scene);
    const Sprite& timer = Slot(*g, c.timerSlot);

    StepFrame(*g, kNone);
    EXPECT_EQ(g->SceneTick, 1);
    EXPECT_EQ(Slot(*g, 30).Text, c.caption);
    EXPECT_EQ(Slot(*g, 30).X, 280 - 10 * static_cast<int>(std::string(c.caption).size()))
        << "the caption ends at the right of the window";
    EXPECT_EQ(timer.Text.rfind("TIME", 0), std::string::npos) << "no counter on the set-up frame";
    EXPECT_EQ(timer.Visible, 0);
    for (int s = 11; s <= 29; ++s) {
        if (s == c.timerSlot) continue;
        const bool shown = std::find(c.objects.begin(), c.objects.end(), s) != c.objects.end();
        EXPECT_EQ(Slot(*g, s).Visible != 0, shown) << "slot " << s;
        if (shown) {
            EXPECT_FALSE(Slot(*g, s).InWorld) << "slot " << s;
        }
    }

    for (int frame = 2; frame <= 998; ++frame) {
        StepFrame(*g, c.upEvery != 0 && frame % c.upEvery == 0 ? kUp : kNone);
        ASSERT_EQ(g->Scene, c.scene) << "frame " << frame;
        ASSERT_EQ(timer.Text, "TIME " + std::to_string(999 - frame));
        ASSERT_EQ(timer.X, 10);
        ASSERT_EQ(timer.Y, 200);
        ASSERT_EQ(Slot(*g, 10).Col, 4 + (frame / 7) % 2) << "frame " << frame;
        ASSERT_EQ(g->Lives, 3);
    }
    EXPECT_EQ(timer.Text, "TIME 1");
    StepFrame(*g, kNone);
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(g->SceneTick, 0);
    EXPECT_EQ(timer.Text, "TIME 1") << "the last update shows nothing new";
    EXPECT_EQ(g->Lives, 3);
    if (!c.scoresAlone) {
        EXPECT_EQ(g->Score, 0) << "no key, no point";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySubgame, SubgameFrame, ::testing::ValuesIn(kFrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return "Scene" + std::to_string(info.param.scene);
                         });

// Keys held as the game begins act in the set-up frame's input step and so
// move the player in the first play frame.
TEST(SubgameFrameKeys, KeysHeldAtTheStartActAtOnce) {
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

}  // namespace
