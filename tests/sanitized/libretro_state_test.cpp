// The RetroArch core built with AddressSanitizer and
// UndefinedBehaviorSanitizer, opened by the tests' loader, with save states
// used as a front end uses them: saved and loaded after every frame (rewind,
// netplay), and saved, run ahead and loaded back (single-instance
// run-ahead), and played on with a guess and rolled back (netplay). 400
// frames with Start, Select, Y, X, B, fire and the D-pad held in turns, and
// the same while paused, give the same pictures and sound as plain play, and the
// picture handed over before a load is still there, as it was, after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "loader.h"
#include "state/hiscore_file.h"

namespace fs = std::filesystem;

namespace {

// From frame `from` on, these buttons are held (until the next turn).
struct Turn {
    int from;
    std::vector<unsigned> held;
};
const std::vector<Turn> kTurns = {
    {1, {}},
    {10, {kRetroJoypadA}},  // the title gives way to the hotel
    {14, {}},
    {20, {kRetroJoypadRight}},
    {50, {kRetroJoypadStart}},  // the options screen, Start held on
    {75, {}},
    {80, {kRetroJoypadDown}},
    {84, {}},
    {88, {kRetroJoypadRight}},  // a volume down a step... and up
    {92, {}},
    {96, {kRetroJoypadB}},  // leaves the screen; B held on must not fire
    {110, {kRetroJoypadLeft}},
    {130, {kRetroJoypadSelect}},  // pause, held on
    {150, {}},
    {155, {kRetroJoypadSelect}},  // and on again
    {170, {kRetroJoypadUp}},
    {190, {kRetroJoypadY}},  // restart, held on
    {210, {}},
    {215, {kRetroJoypadA}},
    {220, {kRetroJoypadRight, kRetroJoypadUp}},
    {240, {kRetroJoypadX}},  // watch the best run, held on
    {270, {}},
    {275, {kRetroJoypadSelect}},  // the watched run stands still
    {290, {}},
    {292, {kRetroJoypadA}},  // and runs fast
    {296, {}},
    {300, {kRetroJoypadX}},  // back to the live game
    {320, {kRetroJoypadDown, kRetroJoypadLeft}},
    {350, {kRetroJoypadStart}},
    {370, {}},
    {380, {kRetroJoypadB}},
};
// The game paused on the title, then restarted and a run watched while it
// stays paused: what the screen shows then is the game's, not a picture
// left from before (a netplay peer loading a state there showed another).
const std::vector<Turn> kPausedTurns = {
    {1, {}},          {200, {kRetroJoypadSelect}}, {210, {}}, {220, {kRetroJoypadY}},
    {230, {}},        {240, {kRetroJoypadX}},      {250, {}}, {260, {kRetroJoypadSelect}},
    {270, {}},        {280, {kRetroJoypadY}},      {290, {}}, {300, {kRetroJoypadX}},
    {310, {}},        {320, {kRetroJoypadStart}},  {330, {}},
};
constexpr int kFrames = 400;
constexpr unsigned kButtons[] = {kRetroJoypadB,  kRetroJoypadY,    kRetroJoypadSelect, kRetroJoypadStart,
                                 kRetroJoypadUp, kRetroJoypadDown, kRetroJoypadLeft,   kRetroJoypadRight,
                                 kRetroJoypadA,  kRetroJoypadX};

void HoldTurn(LoadedCore& core, const std::vector<Turn>& turns, int frame) {
    const Turn* turn = &turns[0];
    for (const Turn& t : turns)
        if (t.from <= frame) turn = &t;
    for (unsigned b : kButtons) core.SetButton(b, false);
    for (unsigned b : turn->held) core.SetButton(b, true);
}

// A save directory holding a best score and the run that set it, recorded
// by dorb-sim from a golden key script, so that X has a run to show.
fs::path SaveDirWithBestRun() {
    const fs::path dir = fs::temp_directory_path() / ("dorb-libretro-sanitized-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path run = dir / "best.replay";
    const std::string command = std::string(DORB_SIM) + " --seed 7 --frames 3000 --keys " + DORB_GOLDEN_KEYS +
                                "/door_13.keys --record " + run.string() + " > /dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::ifstream in(run);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("# score ");
    const int32_t score = at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 8);
    if (score <= 0) return {};
    HiScoreFileStore store((dir / "dorb-tumbo").string(), [](const std::string&) {});
    store.SaveBestWithRun(score, text);
    return dir;
}

struct Played {
    std::vector<std::vector<uint32_t>> pictures;
    std::vector<std::vector<int16_t>> sounds;
};

// How states are used between frames.
// Rollback: as a netplay peer, each frame is first played three frames on
// with the buttons of the frame before (the guess that the other side's pad
// went on as it was), then loaded back and played with the buttons held.
enum class Use { None, EveryFrame, RunAhead1, RunAhead2, Rollback };

// The frames played with the turns held; the picture and sound are those of
// each frame as played (not of the frames run ahead and taken back).
Played Play(const fs::path& saves, const std::vector<Turn>& turns, Use use) {
    Played out;
    LoadedCore core(DORB_LIBRETRO_CORE, {{"dorb_seed", "9"}}, saves.string());
    EXPECT_TRUE(core.loaded()) << core.error();
    if (!core.loaded() || !core.LoadNoGame()) return out;
    std::vector<uint8_t> state(core.serialize_size());
    const int ahead = use == Use::RunAhead1 ? 1 : use == Use::RunAhead2 ? 2 : 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (use == Use::Rollback && frame > 1) {
            EXPECT_TRUE(core.serialize(state.data(), state.size())) << "frame " << frame;
            HoldTurn(core, turns, frame - 1);
            for (int i = 0; i < 3; ++i) core.Run();
            core.TakeSound();
            EXPECT_TRUE(core.unserialize(state.data(), state.size())) << "frame " << frame;
        }
        HoldTurn(core, turns, frame);
        core.Run();
        out.pictures.push_back(core.Picture());
        out.sounds.push_back(core.TakeSound());
        if (use == Use::None || use == Use::Rollback) continue;
        EXPECT_TRUE(core.serialize(state.data(), state.size())) << "frame " << frame;
        // Run-ahead plays the next frames with the same buttons and shows
        // the last of them, then goes back to the state.
        for (int i = 0; i < ahead; ++i) core.Run();
        core.TakeSound();
        const std::vector<uint32_t> shown = core.Picture();
        const void* handed = core.HandedPicture();
        EXPECT_TRUE(core.unserialize(state.data(), state.size())) << "frame " << frame;
        // The picture handed over is still there and unchanged until the
        // next frame (the sanitizer stops the test on a freed one).
        std::vector<uint32_t> after(shown.size());
        std::memcpy(after.data(), handed, after.size() * sizeof(uint32_t));
        EXPECT_TRUE(after == shown) << "the picture handed over changed in the load after frame " << frame;
    }
    return out;
}

TEST(SanitizedCoreStates, StatesAfterEveryFrameAndRunAheadGiveThePlainRunsPicturesAndSound) {
    const fs::path saves = SaveDirWithBestRun();
    ASSERT_FALSE(saves.empty());
    struct Script {
        const char* name;
        const std::vector<Turn>& turns;
        size_t pictures;  // at least this many different pictures in plain play
    };
    for (const Script& script : {Script{"the turns", kTurns, 50}, Script{"the turns while paused", kPausedTurns, 4}}) {
        SCOPED_TRACE(script.name);
        const Played plain = Play(saves, script.turns, Use::None);
        ASSERT_EQ(plain.pictures.size(), static_cast<size_t>(kFrames));
        // The turns did things: the picture moved (it stands still while the
        // options screen is open or the game is paused) and sound played.
        EXPECT_GT(std::set<std::vector<uint32_t>>(plain.pictures.begin(), plain.pictures.end()).size(),
                  script.pictures);
        EXPECT_TRUE(std::any_of(plain.sounds.begin(), plain.sounds.end(), [](const std::vector<int16_t>& frame) {
            return std::any_of(frame.begin(), frame.end(), [](int16_t v) { return v != 0; });
        }));
        struct Case {
            const char* name;
            Use use;
        };
        for (const Case c : {Case{"saved and loaded after every frame", Use::EveryFrame},
                             Case{"run ahead one frame", Use::RunAhead1}, Case{"run ahead two frames", Use::RunAhead2},
                             Case{"played on with the buttons before and rolled back", Use::Rollback}}) {
            SCOPED_TRACE(c.name);
            const Played played = Play(saves, script.turns, c.use);
            ASSERT_EQ(played.pictures.size(), plain.pictures.size());
            int differing = 0, first = 0;
            for (size_t i = 0; i < played.pictures.size(); ++i) {
                if (played.pictures[i] == plain.pictures[i] && played.sounds[i] == plain.sounds[i]) continue;
                if (!differing++) first = static_cast<int>(i) + 1;
            }
            EXPECT_EQ(differing, 0) << "from frame " << first;
        }
    }
    fs::remove_all(saves);
}

}  // namespace
