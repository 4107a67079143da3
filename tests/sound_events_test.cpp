// The game's event list: names for the trace, and which frame an event
// belongs to (one raised between frames, by a cheat typed into the About
// dialog, is heard with the next frame).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/frame.h"
#include "state/cheats.h"

namespace {

std::vector<std::string> Names(const FrameEvents& list) {
    std::vector<std::string> names;
    for (GameEvent e : list) names.push_back(GameEventName(e));
    return names;
}

TEST(GameEvents, EveryEventHasItsOwnName) {
    std::set<std::string> names;
    for (int i = 0; i < kGameEventCount; ++i) {
        const std::string name = GameEventName(static_cast<GameEvent>(i));
        EXPECT_FALSE(name.empty() || name == "?") << i;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_STREQ(GameEventName(GameEvent::Jump), "Jump");
    EXPECT_STREQ(GameEventName(GameEvent::Count), "?");
}

TEST(GameEvents, AFullListDropsAndCounts) {
    FrameEvents list;
    for (int i = 0; i < FrameEvents::kCapacity + 3; ++i) list.Add(GameEvent::Step);
    EXPECT_EQ(list.Count, FrameEvents::kCapacity);
    EXPECT_EQ(list.Dropped, 3);
}

TEST(GameEvents, EachFrameHasItsOwnEventsAndACheatGoesWithTheNextFrame) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, 3);
    RestartGame(*g);
    StepFrame(*g, Keys{});
    EXPECT_EQ(Names(g->Events), std::vector<std::string>{"TitleShown"});
    StepFrame(*g, Keys{});
    EXPECT_TRUE(Names(g->Events).empty()) << "the title's first frame is not heard again";
    // A cheat accepted while the game stands still between frames.
    ApplyPoke(*g, "7429", "9");
    EXPECT_EQ(Names(g->Events), std::vector<std::string>{"CheatAccepted"});
    StepFrame(*g, Keys{});
    EXPECT_EQ(Names(g->Events), std::vector<std::string>{"CheatAccepted"});
    StepFrame(*g, Keys{});
    EXPECT_TRUE(Names(g->Events).empty());
    // A code that is not a cheat is not heard.
    ApplyPoke(*g, "1234", "5");
    StepFrame(*g, Keys{});
    EXPECT_TRUE(Names(g->Events).empty());
}

}  // namespace
