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

}  // namespace
