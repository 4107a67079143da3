// The RetroArch core's frame (retro_run through a loader of our own, as a
// front end calls it: the pad read, the session's step with its recording
// and calm-flashing watch, the picture handed over, the sound made stereo)
// against the plain frame of the game (StepFrame, which draws the screen,
// and the synthesizer's frame of sound), taken in turns within one
// benchmark so that a busy machine slows both alike.
//
// Both sides are timed alike: the thread's processor time read right before
// and right after each side, nothing else between the two readings, and the
// side that goes first changes every frame so that neither always finds the
// caches warmed by the other. The benchmark's own time is the core's frame
// (manual time); "vs_step_and_synth" is its cost as a multiple of the plain
// frame. The front end's own copies of the picture and the sound are no part
// of the core's frame: "core_alone" hands them to a front end that draws
// from the core's buffer, "with_front_end_copies" to one that copies both
// (the tests' loader), for comparison. DORB_BENCH_CORE names another build
// of the core to measure (an older one, to compare).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/frame.h"
#include "libretro/loader.h"
#include "sound/synth.h"

namespace {

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Fire held for a few frames now and then, so the title gives way to the
// hotel and the game moves on as a player would.
bool FireAt(int frame) { return frame % 200 < 3; }

constexpr unsigned kRetroPadA = 8;

void BM_CoreFrameAgainstStepAndSynth(benchmark::State& state, bool frontEndCopies) {
    const std::string saves = (std::filesystem::temp_directory_path() / "dorb-bench-libretro").string();
    std::filesystem::create_directories(saves);
    const char* other = std::getenv("DORB_BENCH_CORE");
    LoadedCore core(other && *other ? other : DORB_LIBRETRO_CORE, {{"dorb_seed", "7"}}, saves);
    if (!core.loaded() || !core.LoadNoGame()) {
        state.SkipWithError("the core cannot be loaded");
        return;
    }
    core.KeepCopies(frontEndCopies);
    auto game = std::make_unique<Game>();
    CreateGame(*game, 7);
    RestartGame(*game);
    auto synth = std::make_unique<Synth>();
    std::vector<int16_t> out(kSamplesPerFrame);
    double coreNs = 0, plainNs = 0;
    int frame = 0;
    auto plainFrame = [&] {
        const double t0 = ThreadCpuNs();
        Keys keys;
        keys.Fire = FireAt(frame);
        StepFrame(*game, keys);
        RenderFrameSound(*synth, game->Events, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(game->Screen.Pixels.data());
        const double t1 = ThreadCpuNs();
        plainNs += t1 - t0;
    };
    auto coreFrame = [&] {
        core.SetButton(kRetroPadA, FireAt(frame));
        const double t0 = ThreadCpuNs();
        core.Run();
        benchmark::DoNotOptimize(core.HandedPicture());
        const double t1 = ThreadCpuNs();
        coreNs += t1 - t0;
        state.SetIterationTime((t1 - t0) * 1e-9);
        if (frontEndCopies) core.TakeSound();
    };
    for (auto _ : state) {
        ++frame;
        if (frame % 2) {
            plainFrame();
            coreFrame();
        } else {
            coreFrame();
            plainFrame();
        }
    }
    if (plainNs > 0) state.counters["vs_step_and_synth"] = coreNs / plainNs;
    state.SetLabel("target: vs_step_and_synth under 1.2");
}
BENCHMARK_CAPTURE(BM_CoreFrameAgainstStepAndSynth, core_alone, false)->Iterations(3000)->UseManualTime();
BENCHMARK_CAPTURE(BM_CoreFrameAgainstStepAndSynth, with_front_end_copies, true)->Iterations(3000)->UseManualTime();

// The bytes RetroArch's rewind buffer spends on one frame: it keeps the
// difference from the state before in 16-bit words, each run of changed
// words as two counts and the old words, long unchanged stretches as a
// count of their own, and a pointer to the entry.
size_t RewindEntryBytes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    const size_t words = std::min(before.size(), after.size()) / 2;
    auto word = [](const std::vector<uint8_t>& v, size_t i) { return uint16_t(v[2 * i] | v[2 * i + 1] << 8); };
    size_t bytes = sizeof(size_t) + 6;  // the entry's pointer and its end mark
    size_t i = 0;
    while (i < words) {
        size_t same = 0;
        while (i < words && word(before, i) == word(after, i)) ++i, ++same;
        size_t changed = 0;
        while (i < words && word(before, i) != word(after, i) && changed < 0xFFFF) ++i, ++changed;
        if (changed == 0) break;
        bytes += 4 + 6 * (same / 0xFFFF) + 2 * changed;
    }
    return bytes;
}

// A player that changes its moves every few frames and fires now and then,
// from a fixed seed: the title, the hotel, doors and rooms.
struct PlayingPad {
    uint32_t rng = 12345;
    int left = 0;
    uint32_t held = 0;
    uint32_t Next() { return rng = rng * 1664525u + 1013904223u; }
    // RetroPad ids: B 0, Y 1, Select 2, Start 3, Up 4, Down 5, Left 6, Right 7, A 8.
    void Step(LoadedCore& core) {
        if (--left <= 0) {
            left = 5 + static_cast<int>(Next() % 40);
            held = Next();
        }
        core.SetButton(4, held & 1);
        core.SetButton(5, (held & 6) == 6);
        core.SetButton(6, (held & 24) == 8);
        core.SetButton(7, (held & 24) == 16);
        core.SetButton(8, (held & 96) != 0 && left % 3 == 0);
    }
};

// A save state and its load, as run-ahead and rewind make them every
// frame, against the frame itself (retro_run), each timed alone in turn on
// the same frames of play; and the rewind buffer a frame of play costs in
// RetroArch's default 20 MB, as seconds of play it holds.
void BM_StateAgainstFrame(benchmark::State& state) {
    const std::string saves = (std::filesystem::temp_directory_path() / "dorb-bench-libretro-state").string();
    std::filesystem::create_directories(saves);
    const char* other = std::getenv("DORB_BENCH_CORE");
    LoadedCore core(other && *other ? other : DORB_LIBRETRO_CORE, {{"dorb_seed", "7"}}, saves);
    if (!core.loaded() || !core.LoadNoGame()) {
        state.SkipWithError("the core cannot be loaded");
        return;
    }
    core.KeepCopies(false);
    PlayingPad pad;
    std::vector<uint8_t> bytes(core.serialize_size()), before;
    double runNs = 0, saveNs = 0, loadNs = 0;
    size_t rewindBytes = 0, frames = 0;
    bool ok = true;
    for (auto _ : state) {
        pad.Step(core);
        double t0 = ThreadCpuNs();
        core.Run();
        double t1 = ThreadCpuNs();
        runNs += t1 - t0;
        t0 = ThreadCpuNs();
        ok = core.serialize(bytes.data(), bytes.size()) && ok;
        t1 = ThreadCpuNs();
        saveNs += t1 - t0;
        t0 = ThreadCpuNs();
        ok = core.unserialize(bytes.data(), bytes.size()) && ok;
        t1 = ThreadCpuNs();
        loadNs += t1 - t0;
        state.SetIterationTime((t1 - t0) * 1e-9);
        if (!before.empty()) rewindBytes += RewindEntryBytes(before, bytes);
        before.swap(bytes);
        bytes.resize(before.size());
        ++frames;
    }
    if (!ok) state.SkipWithError("a state was refused");
    state.counters["serialize_vs_run"] = saveNs / runNs;
    state.counters["unserialize_vs_run"] = loadNs / runNs;
    state.counters["run_us"] = runNs / 1e3 / double(frames);
    state.counters["serialize_us"] = saveNs / 1e3 / double(frames);
    state.counters["unserialize_us"] = loadNs / 1e3 / double(frames);
    state.counters["state_bytes"] = double(bytes.size());
    const double perFrame = double(rewindBytes) / double(frames > 1 ? frames - 1 : 1);
    state.counters["rewind_bytes_per_frame"] = perFrame;
    state.counters["rewind_s_in_20MB"] = 20.0 * 1024 * 1024 / perFrame / 30.0;
    state.SetLabel("targets: serialize_vs_run under 5, rewind_s_in_20MB over 60");
}
// Two minutes of play.
BENCHMARK(BM_StateAgainstFrame)->Iterations(3600)->UseManualTime();

}  // namespace
