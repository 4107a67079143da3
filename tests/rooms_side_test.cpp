// The side rooms: the fixed scripts of the toilet, the broom cupboard and the
// bedroom, which ignore the keys, and the shadows of the bedroom's nightmare.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "game/frame.h"
#include "state/helpers.h"

namespace {

// The bedroom places its three shadows in slots 12 to 14, so the name for slot 12 holds only in
// the toilet and the broom cupboard.
constexpr int kHero = 11;
constexpr int kDrop = 12;
constexpr int kCaption = 30;

// The corridor view is set to 200, 202 before SetView and SetScene, so that the end of a room has
// a known place to return to. No frame is stepped here, so the caller's first StepFrame is tick 1
// of the script.
std::unique_ptr<Game> GameInRoom(int32_t scene, uint64_t seed = 1) {
    auto g = std::make_unique<Game>();
    CreateGame(*g, seed);
    RestartGame(*g);
    g->ViewX = 200;
    g->ViewY = 202;
    SetView(*g, 3);
    SetScene(*g, scene, 0);
    return g;
}

// Keys that change every frame, to show they make no difference.
Keys BusyKeys(int frame) {
    // The periods 3, 5, 2, 7 and 4 repeat together only after 420 frames, longer than the longest
    // room, so no stretch of a script sees the same pattern twice.
    Keys k;
    k.Left = frame % 3 == 0;
    k.Right = frame % 5 == 0;
    k.Up = frame % 2 == 0;
    k.Down = frame % 7 == 0;
    k.Fire = frame % 4 < 2;
    return k;
}

// Rows of these must stand in rising tick order: the tests move to the next row only when the
// current one's tick comes up, so a row out of order would block those behind it.
struct HeroAt {
    int tick, x, y, col;
};

// Runs a room to its end and records the hero each frame; the scene must
// turn to the return scene on exactly the last frame.
std::vector<Sprite> RunRoom(int32_t scene, int length, bool busyKeys, uint64_t seed = 1) {
    // The checks here are EXPECT, since gtest's ASSERT cannot be used in a function that returns a
    // value. Entry f - 1 of the result is the hero after frame f.
    auto g = GameInRoom(scene, seed);
    std::vector<Sprite> hero;
    for (int f = 1; f <= length; ++f) {
        StepFrame(*g, busyKeys ? BusyKeys(f) : Keys{});
        hero.push_back(g->Sprites[kHero]);
        // A length of 206 means the room's own scene after frames 1 to 205 and the return scene
        // after frame 206, so a script one frame too short or too long fails.
        EXPECT_EQ(g->Scene, f < length ? scene : kSceneReturn) << "frame " << f;
    }
    EXPECT_EQ(g->ViewX, 200) << "back at the saved corridor view";
    EXPECT_EQ(g->ViewY, 202);
    return hero;
}

}  // namespace

TEST(SideRooms, ScriptsRunTheirFullLengthWhateverTheKeys) {
    struct Room { int32_t scene; int length; } rooms[] = {
        {kSceneToilet, 206}, {kSceneBroomCupboard, 206}, {kSceneNightmare, 303}};
    for (const Room& r : rooms) {
        // Both runs use the default seed, which leaves the keys as the only difference between
        // them.
        const auto quiet = RunRoom(r.scene, r.length, false);
        const auto busy = RunRoom(r.scene, r.length, true);
        ASSERT_EQ(quiet.size(), busy.size());
        for (size_t i = 0; i < quiet.size(); ++i) {
            EXPECT_EQ(std::tie(quiet[i].X, quiet[i].Y, quiet[i].Col, quiet[i].Visible),
                      std::tie(busy[i].X, busy[i].Y, busy[i].Col, busy[i].Visible))
                << "room " << r.scene << " frame " << i + 1;
        }
    }
}

TEST(SideRooms, HeroAndDropFollowTheScript) {
    // He walks two pixels a tick: from 250 at tick 1, 74 steps bring him to 102 at tick 75. He
    // stands there through tick 131, and 74 steps back make 250 again at tick 205, one tick before
    // the room ends.
    const HeroAt heroTimes[] = {
        {1, 250, 167, 0},  {2, 248, 167, 1}, {75, 102, 167, 1}, {99, 102, 167, 1},
        {100, 102, 167, 9}, {131, 102, 167, 9}, {132, 104, 167, 3}, {205, 250, 167, 3},
    };
    for (int32_t scene : {kSceneToilet, kSceneBroomCupboard}) {
        auto g = GameInRoom(scene);
        size_t next = 0;
        for (int t = 1; t <= 206; ++t) {
            StepFrame(*g, Keys{});
            const Sprite& hero = g->Sprites[kHero];
            const Sprite& drop = g->Sprites[kDrop];
            if (next < std::size(heroTimes) && heroTimes[next].tick == t) {
                const HeroAt& e = heroTimes[next++];
                EXPECT_EQ(std::tie(hero.X, hero.Y, hero.Col), std::tie(e.x, e.y, e.col))
                    << "room " << scene << " tick " << t;
                EXPECT_NE(hero.Visible, 0);
                EXPECT_FALSE(hero.InWorld);
            }
            // The drop shows for ticks 100 to 130 and is gone at 131, while the hero still holds
            // his standing picture.
            if (t < 100 || t >= 131) {
                EXPECT_EQ(drop.Visible, 0) << "tick " << t;
            } else {
                // The drop starts beside his head and sinks a pixel every other frame.
                EXPECT_NE(drop.Visible, 0) << "tick " << t;
                EXPECT_EQ(drop.X, 127);
                // Integer division gives each height two ticks: 157 at ticks 100 and 101, 158 at
                // 102, and 172 at tick 130, the last one.
                EXPECT_EQ(drop.Y, 157 + (t - 100) / 2) << "tick " << t;
                EXPECT_EQ(std::tie(drop.Col, drop.Row), std::make_tuple(10, 0));
            }
        }
        EXPECT_EQ(g->Sprites[kHero].Visible, 0) << "he has left the room";
    }
}

TEST(SideRooms, BedroomHeroLeapsIntoBedSleepsAndLeapsOut) {
    // The leaps go three pixels a tick sideways: 99 at tick 76 less 17 steps is 48 at tick 93, and
    // 51 at tick 211 plus 18 steps is 105 at tick 229. The walk out then takes two a tick, from
    // 107 to 251, at height 157 and not the 167 he came in at.
    const HeroAt heroTimes[] = {
        {1, 250, 167, 0},   {75, 102, 167, 1}, {76, 99, 157, 0},  {93, 48, 140, 0},
        {94, 48, 138, 11},  {200, 48, 138, 11}, {210, 48, 138, 11}, {211, 51, 130, 3},
        {229, 105, 157, 3}, {230, 107, 157, 3}, {302, 251, 157, 3},
    };
    auto g = GameInRoom(kSceneNightmare);
    size_t next = 0;
    // The loop stops one frame short of the room's 303, because the last frame hides the sprites
    // and clears the caption that are checked here.
    for (int t = 1; t <= 302; ++t) {
        StepFrame(*g, Keys{});
        if (next < std::size(heroTimes) && heroTimes[next].tick == t) {
            const HeroAt& e = heroTimes[next++];
            const Sprite& hero = g->Sprites[kHero];
            EXPECT_EQ(std::tie(hero.X, hero.Y, hero.Col), std::tie(e.x, e.y, e.col))
                << "tick " << t;
        }
        // The caption stays up from the first frame to the last.
        EXPECT_EQ(g->Sprites[kCaption].Text, "DORB NIGHTMARE") << "tick " << t;
        EXPECT_NE(g->Sprites[kCaption].Visible, 0) << "tick " << t;
        EXPECT_EQ(g->Sprites[kCaption].X, 280 - 140);
    }
    // Proves that the run reached every row of the table.
    EXPECT_EQ(next, std::size(heroTimes));
    EXPECT_EQ(g->VelY, -11) << "the leap out ends one past the start";
    StepFrame(*g, Keys{});
    EXPECT_EQ(g->Scene, kSceneReturn);
    // Text is checked apart from Visible, as a hidden sprite could still carry its old caption
    // into the next scene.
    for (int slot = 11; slot <= 30; ++slot) {
        EXPECT_EQ(g->Sprites[static_cast<size_t>(slot)].Visible, 0) << slot;
        EXPECT_TRUE(g->Sprites[static_cast<size_t>(slot)].Text.empty()) << slot;
    }
}

TEST(SideRooms, ShadowsBounceInTheirBoxFromRandomDirections) {
    std::set<std::vector<int>> startHeadings;
    std::set<std::vector<int>> endPositions;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        auto g = GameInRoom(kSceneNightmare, seed);
        StepFrame(*g, Keys{});
        // Headings drawn on the first frame; the shadows wait hidden.
        std::vector<int> heading(g->SceneFlags.begin(), g->SceneFlags.begin() + 6);
        // Entries 0 to 2 are the sideways headings of the three shadows and 3 to 5 their up and
        // down headings. The copy keeps them as drawn until the first move at tick 95.
        startHeadings.insert(heading);
        for (int i = 0; i < 3; ++i) {
            const Sprite& s = g->Sprites[static_cast<size_t>(12 + i)];
            EXPECT_EQ(std::tie(s.X, s.Y, s.Col, s.Row), std::make_tuple(100 + 40 * i, 100, 0, 3));
        }
        std::vector<Sprite> before(g->Sprites.begin() + 12, g->Sprites.begin() + 15);
        // Three phases follow: hidden to tick 94, drifting from 95 to 200, then flying off to 210,
        // the tick before the hero leaps out.
        for (int t = 2; t <= 210; ++t) {
            StepFrame(*g, Keys{});
            for (int i = 0; i < 3; ++i) {
                const Sprite& s = g->Sprites[static_cast<size_t>(12 + i)];
                const Sprite& was = before[static_cast<size_t>(i)];
                if (t < 95) {
                    ASSERT_EQ(s.Visible, 0) << "tick " << t;
                } else if (t <= 200) {
                    ASSERT_NE(s.Visible, 0);
                    // Each picture is held for two ticks: 0 at ticks 96 and 97, 1 at 98 and 99.
                    ASSERT_EQ(s.Col, (t / 2) % 2);
                    ASSERT_EQ(std::abs(s.X - was.X), 1) << "diagonal drift, tick " << t;
                    ASSERT_EQ(std::abs(s.Y - was.Y), 1) << "diagonal drift, tick " << t;
                    // The 106 drifting ticks are enough to test the bounce: from height 100, a
                    // shadow that never turned would pass 181 going down or 49 going up.
                    ASSERT_GE(s.X, 89);
                    ASSERT_LE(s.X, 251);
                    ASSERT_GE(s.Y, 49);
                    ASSERT_LE(s.Y, 181);
                    if (t == 95) {
                        // The first step goes the way the random heading says.
                        EXPECT_EQ(s.X - was.X, heading[static_cast<size_t>(i)] == 0 ? 1 : -1);
                        EXPECT_EQ(s.Y - was.Y, heading[static_cast<size_t>(i + 3)] == 0 ? 1 : -1);
                    }
                } else {
                    ASSERT_EQ(s.Y - was.Y, -20) << "flying off, tick " << t;
                    ASSERT_EQ(s.X, was.X);
                }
                // The shadow's index is part of the entry, so two shadows ending on the same spot
                // count as two.
                if (t == 200) endPositions.insert({s.X, s.Y, i});
            }
            // Taken only after all three shadows are compared, so that each step is measured
            // against the frame before.
            before.assign(g->Sprites.begin() + 12, g->Sprites.begin() + 15);
        }
    }
    EXPECT_GT(startHeadings.size(), 4u) << "headings vary from visit to visit";
    // Two different outcomes could give at most six entries, three shadows each, so more than six
    // needs at least three.
    EXPECT_GT(endPositions.size(), 6u) << "so the shadows end in different places";
}
