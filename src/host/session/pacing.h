// When the next frame is due, and how long a frame and its sound last at a
// game speed. Front ends pass their steady clock in (in nanoseconds) and
// wait as the pacer says; the rule is the same everywhere.
#pragma once

#include <cstdint>

#include "base/screen.h"
#include "host/settings/settings.h"

constexpr int64_t kNsPerMs = 1'000'000;

// Frames keep to one timeline, a period apart, so the mean period is exactly
// the frame period (no drift). A frame that starts a whole period or more
// late (the machine or the tab stalled) starts a new timeline from itself
// instead of running the missed frames in a burst; and two frames never
// start closer than kShortestPeriodNs, so a late frame is not made up by
// hurrying the next one.
struct FramePacer {
    static constexpr int64_t kShortestPeriodNs = 30 * kNsPerMs;
    // A timer that counts whole milliseconds may fire this much early.
    static constexpr int64_t kEarlyToleranceNs = 1 * kNsPerMs;

    int64_t PeriodNs = kFramePeriodMs * kNsPerMs;
    int64_t DueNs = -1;        // when the next frame is to start; -1: at once
    int64_t LastStartNs = -1;  // when the last frame started; -1: none since a stop

    // True when a frame may start now.
    bool IsDue(int64_t nowNs) const { return DueNs < 0 || nowNs >= DueNs - kEarlyToleranceNs; }
    // How long until the next frame is due (0 when it is).
    int64_t WaitNs(int64_t nowNs) const { return DueNs < 0 || nowNs >= DueNs ? 0 : DueNs - nowNs; }
    // A frame starts now: moves the timeline on. Returns the period since the
    // last frame started, or -1 for the first frame after a stop.
    int64_t FrameStarted(int64_t nowNs);
    // The frames stopped (a pause, the menu): the next one starts at once and
    // begins a new timeline.
    void Stop() { DueNs = LastStartNs = -1; }
};

// The frame period at a game speed: the game's own period stretched by
// kFullSpeed/percent, so 50% is one frame every 66 ms.
int64_t FramePeriodNsAt(int speedPercent);
// How many samples the frame numbered `frame` (0 = the first) carries at a
// game speed: together the frames carry exactly the period's worth of
// samples, the odd fraction of a sample carried to the next frame, so the
// sound runs on without a gap at any speed.
int SamplesOfFrame(int speedPercent, int64_t frame);

// A new seed every run where none is given: the wall clock mixed with the
// steady clock's ticks.
uint64_t ClockSeed();
