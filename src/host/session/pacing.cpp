// The frame timeline.
#include "host/session/pacing.h"

#include <algorithm>
#include <chrono>

#include "sound/synth.h"

int64_t FramePacer::FrameStarted(int64_t nowNs) {
    const int64_t period = LastStartNs < 0 ? -1 : nowNs - LastStartNs;
    if (DueNs < 0 || nowNs - DueNs >= PeriodNs) DueNs = nowNs;  // first frame or a stall
    // The next frame may fire up to the early tolerance before it is due;
    // even then it keeps the shortest period.
    DueNs = std::max(DueNs + PeriodNs, nowNs + kShortestPeriodNs + kEarlyToleranceNs);
    LastStartNs = nowNs;
    return period;
}

int64_t FramePeriodNsAt(int speedPercent) {
    const int percent = std::clamp(speedPercent, kSlowestSpeed, kFullSpeed);
    return int64_t{kFramePeriodMs} * kNsPerMs * kFullSpeed / percent;
}

int SamplesOfFrame(int speedPercent, int64_t frame) {
    const int64_t percent = std::clamp(speedPercent, kSlowestSpeed, kFullSpeed);
    // Samples from the first frame up to the start of `frame`, rounded down.
    const auto before = [percent](int64_t f) { return f * kSamplesPerFrame * kFullSpeed / percent; };
    return static_cast<int>(before(frame + 1) - before(frame));
}

uint64_t ClockSeed() {
    using namespace std::chrono;
    const auto wall = static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    const auto steady = static_cast<uint64_t>(steady_clock::now().time_since_epoch().count());
    return wall * 0x9E3779B97F4A7C15ULL ^ steady;
}
