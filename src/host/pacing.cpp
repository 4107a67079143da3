// The frame timeline.
#include "host/pacing.h"

#include <algorithm>

int64_t FramePacer::FrameStarted(int64_t nowNs) {
    const int64_t period = LastStartNs < 0 ? -1 : nowNs - LastStartNs;
    if (DueNs < 0 || nowNs - DueNs >= PeriodNs) DueNs = nowNs;  // first frame or a stall
    // The next frame may fire up to the early tolerance before it is due;
    // even then it keeps the shortest period.
    DueNs = std::max(DueNs + PeriodNs, nowNs + kShortestPeriodNs + kEarlyToleranceNs);
    LastStartNs = nowNs;
    return period;
}
