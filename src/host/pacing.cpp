// The frame timeline.
#include "host/pacing.h"

#include <algorithm>
#include <chrono>

int64_t FramePacer::FrameStarted(int64_t nowNs) {
    const int64_t period = LastStartNs < 0 ? -1 : nowNs - LastStartNs;
    if (DueNs < 0 || nowNs - DueNs >= PeriodNs) DueNs = nowNs;  // first frame or a stall
    // The next frame may fire up to the early tolerance before it is due;
    // even then it keeps the shortest period.
    DueNs = std::max(DueNs + PeriodNs, nowNs + kShortestPeriodNs + kEarlyToleranceNs);
    LastStartNs = nowNs;
    return period;
}

uint64_t ClockSeed() {
    using namespace std::chrono;
    const auto wall = static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    const auto steady = static_cast<uint64_t>(steady_clock::now().time_since_epoch().count());
    return wall * 0x9E3779B97F4A7C15ULL ^ steady;
}
