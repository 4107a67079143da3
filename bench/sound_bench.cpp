// The synthesizer's cost for one game frame of sound (1584 samples), shown
// with the other benchmarks as a multiple of the plain screen copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "sound/synth.h"

namespace {

// The title: the three-voice tune alone.
void BM_SynthFrameTitleTune(benchmark::State& state) {
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::TitleShown);
    std::vector<int16_t> out(kSamplesPerFrame);
    const FrameEvents none;
    for (auto _ : state) {
        RenderFrameSound(*s, none, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SynthFrameTitleTune);

// All four voices busy: a shot, a hit and a crash started every frame.
void BM_SynthFrameBusy(benchmark::State& state) {
    auto s = std::make_unique<Synth>();
    std::vector<int16_t> out(kSamplesPerFrame);
    FrameEvents busy;
    busy.Add(GameEvent::LaserFire);
    busy.Add(GameEvent::HillsHit);
    busy.Add(GameEvent::ScoutCrash);
    for (auto _ : state) {
        RenderFrameSound(*s, busy, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SynthFrameBusy);

}  // namespace
