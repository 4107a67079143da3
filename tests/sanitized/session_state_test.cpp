// Save states made by hand, loaded by a session built with AddressSanitizer
// and UndefinedBehaviorSanitizer: a state whose checksum is right but whose
// game holds numbers play cannot make (past a table's end, near the ends of
// the integers) is refused and leaves the session as it was; and every state
// that play makes, in the hotel and behind the doors, is taken.
#include <gtest/gtest.h>

#include "../session_driver.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/session/session.h"
#include "host/session/session_state.h"
#include "museum/museum_pages.h"
#include "state/helpers.h"

namespace {

std::unique_ptr<Session> NewSession(uint64_t seed) {
    SessionSetup setup;
    setup.Seed = seed;
    setup.MixSound = true;
    auto s = std::make_unique<Session>(setup);
    s->Start();
    return s;
}

std::vector<uint8_t> Save(const Session& s) {
    std::vector<uint8_t> bytes(kSessionStateBytes);
    EXPECT_TRUE(s.SaveState(bytes.data(), bytes.size()));
    return bytes;
}

// Where the crafted state's game stands: the scene its numbers belong to.
enum class Place { Corridor, JayWalk, RedBalloons };

// A session at the place, one frame into it.
std::unique_ptr<Session> SessionAt(Place place) {
    auto s = NewSession(21);
    Keys fire;
    fire.Fire = true;
    for (int i = 0; i < 3; ++i) Step(*s, fire);  // the title gives way to the hotel
    for (int i = 0; i < 60; ++i) Step(*s, Keys{});
    if (place != Place::Corridor) {
        // The television room with the subgame about to be set up, as the
        // door leads there.
        Game& g = s->game();
        SetView(g, 1);
        PlaceSprite(g, 10, {140, 185, {5, 0}});
        SetScene(g, place == Place::JayWalk ? kSceneJayWalk : kSceneRedBalloons, 0);
        for (int i = 0; i < 5; ++i) Step(*s, Keys{});
    }
    return s;
}

struct Crafted {
    const char* field;
    Place place;
    std::function<void(Game&)> change;
};

const Crafted kCrafted[] = {
    {"Score below zero", Place::Corridor, [](Game& g) { g.Score = -1; }},
    {"Score at the top of the integers", Place::Corridor, [](Game& g) { g.Score = INT_MAX; }},
    {"HiScore below zero", Place::Corridor, [](Game& g) { g.HiScore = -5; }},
    {"CheatMode past the last cheat", Place::Corridor, [](Game& g) { g.CheatMode = kCheatSameRoom + 1; }},
    {"MuseumPage past the last page", Place::Corridor, [](Game& g) { g.MuseumPage = kMuseumPages; }},
    {"MuseumPage at the top of the integers", Place::Corridor, [](Game& g) { g.MuseumPage = INT_MAX; }},
    {"MuseumPage below zero", Place::Corridor, [](Game& g) { g.MuseumPage = -1; }},
    {"Lives below zero", Place::Corridor, [](Game& g) { g.Lives = -1; }},
    {"Lives at the bottom of the integers", Place::Corridor, [](Game& g) { g.Lives = INT_MIN; }},
    {"DoorsLeft past the doors there are", Place::Corridor, [](Game& g) { g.DoorsLeft = kDoorColumns * kDoorFloors + 1; }},
    {"DoorsLeft at the bottom of the integers", Place::Corridor, [](Game& g) { g.DoorsLeft = INT_MIN; }},
    {"Facing neither left nor right", Place::Corridor, [](Game& g) { g.Facing = 2; }},
    {"SceneTick at the top of the integers", Place::Corridor, [](Game& g) { g.SceneTick = INT_MAX; }},
    {"SceneTick at the bottom of the integers", Place::Corridor, [](Game& g) { g.SceneTick = INT_MIN; }},
    {"ViewX at the bottom of the integers", Place::Corridor, [](Game& g) { g.ViewX = INT_MIN; }},
    {"SavedViewY at the top of the integers", Place::Corridor, [](Game& g) { g.SavedViewY = INT_MAX; }},
    {"VelX at the top of the integers", Place::Corridor, [](Game& g) { g.VelX = INT_MAX; }},
    {"VelY at the bottom of the integers", Place::Corridor, [](Game& g) { g.VelY = INT_MIN; }},
    {"ScrollPos at the top of the integers", Place::Corridor, [](Game& g) { g.ScrollPos = INT_MAX; }},
    {"LogoSlide at the bottom of the integers", Place::Corridor, [](Game& g) { g.LogoSlide = INT_MIN; }},
    {"a sprite's X at the top of the integers", Place::Corridor, [](Game& g) { g.Sprites[5].X = INT_MAX; }},
    {"a sprite's Y at the bottom of the integers", Place::Corridor, [](Game& g) { g.Sprites[1].Y = INT_MIN; }},
    {"a sprite's Row far off the sheet", Place::Corridor, [](Game& g) { g.Sprites[2].Row = INT_MIN; }},
    {"a star's grey past white", Place::Corridor, [](Game& g) { g.Stars[3].Grey = 256; }},
    {"a star's X at the top of the integers", Place::Corridor, [](Game& g) { g.Stars[0].X = INT_MAX; }},
    {"a scene number at the top of the integers", Place::Corridor, [](Game& g) { g.SceneFlags[4] = INT_MAX; }},
    {"Events.Dropped below zero", Place::Corridor, [](Game& g) { g.Events.Dropped = -1; }},
    {"Jay Walk's waiting girl past the two girls", Place::JayWalk, [](Game& g) { g.SceneFlags[0] = 2; }},
    {"Jay Walk's waiting girl far past the sprite table", Place::JayWalk, [](Game& g) { g.SceneFlags[0] = 1000000; }},
    {"99 Red Balloons' waiting girl below the two girls", Place::RedBalloons, [](Game& g) { g.SceneFlags[2] = -1; }},
    {"99 Red Balloons' waiting girl far past the sprite table", Place::RedBalloons,
     [](Game& g) { g.SceneFlags[2] = 1000000; }},
};

TEST(CraftedStates, AStateWithAGameFieldPlayCannotMakeIsRefusedAndChangesNothing) {
    for (const Crafted& c : kCrafted) {
        SCOPED_TRACE(c.field);
        // The crafted state: a session's own state with one of its game's
        // numbers changed, written (checksum and all) by the session itself.
        auto source = SessionAt(c.place);
        const std::vector<uint8_t> honest = Save(*source);
        c.change(source->game());
        const std::vector<uint8_t> crafted = Save(*source);
        ASSERT_NE(honest, crafted) << "the change did not reach the state";

        auto target = SessionAt(c.place);
        const std::vector<uint8_t> before = Save(*target);
        std::string why;
        EXPECT_FALSE(target->LoadState(crafted.data(), crafted.size(), &why));
        EXPECT_EQ(Save(*target), before) << "a refused state changed the session";
        // Play goes on from whatever was taken (under the sanitizers: a taken
        // crafted state would be caught here).
        Keys keys;
        for (int i = 0; i < 90; ++i) {
            keys.Right = i % 30 < 15;
            keys.Fire = i % 7 == 0;
            Step(*target, keys);
            target->Picture();
        }
        // The same state without the change loads.
        EXPECT_TRUE(target->LoadState(honest.data(), honest.size(), &why)) << why;
    }
}

// A golden key script as a replay a session can watch.
std::string ReplayOf(const std::filesystem::path& keys, int frames) {
    std::ifstream in(keys);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return "# dorb-tumbo replay 1\n# game 1\n# seed 7\n# frames " + std::to_string(frames) +
           "\n# score 0\n# best-before 0\n# start 0\n" + body;
}

TEST(CraftedStates, EveryStatePlayMakesBehindTheDoorsIsTaken) {
    // The golden runs go through every kind of door; watched in one session,
    // their states (which hold the watched game) are saved now and then and
    // loaded into another session, which must take them and give them back
    // byte for byte.
    constexpr int kFrames = 3000, kEvery = 300;
    int watched = 0, states = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DORB_GOLDEN_KEYS)) {
        if (entry.path().filename().string().rfind("door_", 0) != 0) continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto source = NewSession(7);
        std::string why;
        if (!source->WatchReplay(ReplayOf(entry.path(), kFrames), &why)) continue;  // key lines a replay cannot hold
        ++watched;
        auto target = NewSession(8);
        for (int frame = 1; source->Status().Watching; ++frame) {
            Step(*source, Keys{});
            if (frame % kEvery) continue;
            const std::vector<uint8_t> state = Save(*source);
            ASSERT_TRUE(target->LoadState(state.data(), state.size(), &why)) << "frame " << frame << ": " << why;
            ASSERT_EQ(Save(*target), state) << "frame " << frame;
            ++states;
        }
    }
    EXPECT_GE(watched, 10);
    EXPECT_GE(states, 10 * kFrames / kEvery / 2);
}

}  // namespace
