// The RetroArch core's frame (retro_run through a loader of our own, as a
// front end calls it: the session's step, the picture handed over, the sound
// made stereo) against the plain frame of the game (StepFrame and the
// synthesizer's frame of sound), taken in turns within one benchmark so that
// a busy machine slows both alike.
#include <benchmark/benchmark.h>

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

// The benchmark's own time is the core's frame; "vs_step_and_synth" is its
// cost as a multiple of StepFrame plus the synthesizer for the same frame.
void BM_CoreFrameAgainstStepAndSynth(benchmark::State& state) {
    const std::string saves = (std::filesystem::temp_directory_path() / "dorb-bench-libretro").string();
    std::filesystem::create_directories(saves);
    LoadedCore core(DORB_LIBRETRO_CORE, {{"dorb_seed", "7"}}, saves);
    if (!core.loaded() || !core.LoadNoGame()) {
        state.SkipWithError("the core cannot be loaded");
        return;
    }
    auto game = std::make_unique<Game>();
    CreateGame(*game, 7);
    RestartGame(*game);
    auto synth = std::make_unique<Synth>();
    std::vector<int16_t> out(kSamplesPerFrame);
    double coreNs = 0, plainNs = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        state.PauseTiming();
        const double t0 = ThreadCpuNs();
        Keys keys;
        keys.Fire = FireAt(frame);
        StepFrame(*game, keys);
        RenderFrameSound(*synth, game->Events, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(game->Screen.Pixels.data());
        const double t1 = ThreadCpuNs();
        core.SetButton(kRetroPadA, FireAt(frame));
        state.ResumeTiming();
        core.Run();
        benchmark::DoNotOptimize(core.Picture().data());
        const double t2 = ThreadCpuNs();
        state.PauseTiming();
        core.TakeSound();
        state.ResumeTiming();
        plainNs += t1 - t0;
        coreNs += t2 - t1;
    }
    if (plainNs > 0) state.counters["vs_step_and_synth"] = coreNs / plainNs;
    state.SetLabel("target: vs_step_and_synth under 1.2");
}
BENCHMARK(BM_CoreFrameAgainstStepAndSynth)->Iterations(3000);

}  // namespace
