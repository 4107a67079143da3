// Keeping a frame-fed sound queue at its aim: the decision before each write
// and the stretching of a frame by a few samples.
#include "app/queue_pace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>  // std::abs

namespace {
// How fast the smoothed queue follows the measured one: about eight frames.
constexpr double kFollow = 1.0 / 8;
// One sample dropped or repeated per this many samples off the aim; below
// one step nothing is stretched.
constexpr double kSamplesPerStretch = 24;  // half a millisecond
}  // namespace

FeedStep NextFeed(QueuePace& pace, int64_t queuedSamples) {
    FeedStep step;
    const bool outside = queuedSamples < pace.ShortestSamples || queuedSamples > pace.LongestSamples;
    pace.FramesOutside = outside ? pace.FramesOutside + 1 : 0;
    // A queue that ran dry has been heard as a gap already: the frame is
    // placed right at once.
    if (!pace.Started || queuedSamples < 0 || pace.FramesOutside >= 2) {
        step.Resync = true;
        pace.FramesOutside = 0;
        pace.Started = true;
        pace.Smoothed = static_cast<double>(pace.AimSamples);
        return step;
    }
    if (outside) return step;  // no measure for the smoothed queue either
    pace.Smoothed += (static_cast<double>(queuedSamples) - pace.Smoothed) * kFollow;
    const double smoothedOff = pace.Smoothed - static_cast<double>(pace.AimSamples);
    const int stretch = static_cast<int>(smoothedOff / kSamplesPerStretch);  // toward zero
    step.Stretch = std::clamp(stretch, -kMostStretchPerFrame, kMostStretchPerFrame);
    // The smoothed figure knows what this frame's stretch will do to the queue.
    pace.Smoothed -= step.Stretch;
    return step;
}

void StretchFrame(const int16_t* in, int count, int stretch, std::vector<int16_t>& out) {
    out.clear();
    if (count <= 0) return;
    stretch = std::clamp(stretch, -count / 2, count / 2);
    const int changes = std::abs(stretch);
    out.reserve(static_cast<size_t>(count + changes));
    // The k-th change falls at the middle of the k-th of `changes` equal parts.
    int next = 0;
    for (int i = 0; i < count; ++i) {
        const bool here = next < changes && i == static_cast<int>((2LL * next + 1) * count / (2LL * changes));
        if (here) ++next;
        if (here && stretch > 0) continue;  // left out
        out.push_back(in[i]);
        if (here && stretch < 0) out.push_back(in[i]);  // heard twice
    }
}
