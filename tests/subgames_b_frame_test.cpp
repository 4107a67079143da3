// What 99 Red Balloons, Eggie Chuck, Jay Walk and Laser Tumbo share: the
// caption, the set-up frame without a counter, the "TIME " counter running
// from 997 to 1 (in slot 11 for Laser Tumbo), the hero's two cells below the
// television and the end after update 999. No keys are held, so none of the
// games ends early.
#include "subgames_b_fixture.h"

#include <string>

namespace {

using namespace subgames_b;

struct FrameCase {
    int32_t scene;
    const char* caption;
    int timerSlot;
};

class SubgameFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SubgameFrame, CaptionCounterHeroAndEnd) {
    const FrameCase c = GetParam();
    auto g = EnterSubgame(c.scene);
    Sprite& timer = SlotOf(*g, c.timerSlot);

    StepFrame(*g, NoKeys());
    EXPECT_EQ(g->SceneTick, 1);
    EXPECT_EQ(SlotOf(*g, 30).Text, c.caption);
    EXPECT_EQ(timer.Text.rfind("TIME", 0), std::string::npos) << "no counter on the set-up frame";

    for (int tick = 2; tick <= 998; ++tick) {
        StepFrame(*g, NoKeys());
        ASSERT_EQ(g->Scene, c.scene) << "tick " << tick;
        ASSERT_EQ(timer.Text, "TIME " + std::to_string(999 - tick));
        ASSERT_EQ(timer.X, 10);
        ASSERT_EQ(timer.Y, 200);
        ASSERT_EQ(SlotOf(*g, 10).Col, 4 + (tick / 7) % 2);
    }
    EXPECT_EQ(timer.Text, "TIME 1");
    StepFrame(*g, NoKeys());
    EXPECT_EQ(g->Scene, kSceneSubgameOver);
    EXPECT_EQ(timer.Text, "TIME 1");
    EXPECT_EQ(g->Score, 0);
}

INSTANTIATE_TEST_SUITE_P(SecondFour, SubgameFrame,
                         ::testing::Values(FrameCase{kSceneRedBalloons, "99 RED BALLOONS", 20},
                                           FrameCase{kSceneEggieChuck, "EGGIE CHUCK", 20},
                                           FrameCase{kSceneJayWalk, "JAY WALK", 20},
                                           FrameCase{kSceneLaserTumbo, "LASER TUMBO", 11}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return "Scene" + std::to_string(info.param.scene);
                         });

}  // namespace
