// Keeping a frame-fed sound queue at its aim. The frame loop writes each
// stepped frame's samples straight into the sound server's queue; the queue
// ahead of a frame's first sample is how late its sounds are heard. The
// frame timer and the sound card keep slightly different time, and a late
// or early frame moves the queue too, so before each write the feed looks at
// the queue and either sets it right at once (far off: at the start, after a
// stall) or drops or repeats a few samples spread over the frame (a little
// off: the clocks' drift), which no ear hears.
#pragma once

#include <cstdint>
#include <vector>

struct QueuePace {
    int64_t AimSamples = 0;  // the queue ahead of a frame's first sample to keep to
    // Outside these, the queue is set right at once: too short is a gap
    // about to be heard, too long a sound heard late.
    int64_t ShortestSamples = 0;
    int64_t LongestSamples = 0;
    // The queue as seen over the last frames; a single frame's timer lateness
    // is no reason to stretch.
    double Smoothed = 0;
    bool Started = false;
    // Frames in a row found outside the bounds: one alone is a frame timer
    // or a server a little late, which the next frame makes up.
    int FramesOutside = 0;
};

// What to do with the next frame's samples.
struct FeedStep {
    // Write the frame with its first sample at the aim, whatever is queued
    // (silence before it when the queue ran short, the queue's unplayed end
    // written over when it ran long).
    bool Resync = false;
    // Samples to leave out of the frame (positive) or to repeat (negative).
    int Stretch = 0;
};

// At most this many samples are dropped or repeated in one frame (0.5%).
constexpr int kMostStretchPerFrame = 8;

// The step for a frame whose first sample would now be queuedSamples ahead
// of the speaker (negative: the queue ran dry that long ago).
FeedStep NextFeed(QueuePace& pace, int64_t queuedSamples);

// The frame's samples with `stretch` of them left out (positive) or
// repeated (negative), spread evenly so that no stretch of the wave bends.
void StretchFrame(const int16_t* in, int count, int stretch, std::vector<int16_t>& out);
