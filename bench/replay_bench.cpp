// What recording costs a frame: the session's recorder fed the keys of ten
// minutes of busy play (the keys change every few frames, as in the golden
// random games), reported with the other benchmarks against one plain
// screen copy.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "host/runs/replay.h"

namespace {

constexpr int kTenMinutes = 18000;

std::vector<Keys> BusyKeys() {
    std::mt19937 rng(1);
    std::vector<Keys> keys(kTenMinutes);
    Keys held;
    for (Keys& k : keys) {
        // A change every 8 frames on average: 4 a second.
        if (rng() % 8 == 0) {
            const unsigned bits = rng();
            held = Keys{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
        }
        k = held;
    }
    return keys;
}

void BM_RecordFrame(benchmark::State& state) {
    const std::vector<Keys> keys = BusyKeys();
    RunRecorder recorder;
    recorder.Begin(1, 0);
    int frame = 0;
    for (auto _ : state) {
        if (frame == kTenMinutes) {
            state.PauseTiming();
            recorder.Begin(1, 0);
            frame = 0;
            state.ResumeTiming();
        }
        recorder.Held(frame + 1, keys[static_cast<size_t>(frame)]);
        ++frame;
        benchmark::ClobberMemory();
    }
    state.SetLabel("target: under 1 us");
}
BENCHMARK(BM_RecordFrame);

}  // namespace
