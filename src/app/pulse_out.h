// The game's sound straight into a PulseAudio server (or PipeWire's pulse
// server), fed by the frame loop itself: each stepped frame's mixed samples
// are written as the frame is stepped, and the server's messages are read
// then too. No thread of ours wakes between frames, which is what makes
// this output cheap: a thread woken for every 10 ms block costs about as
// much as the whole game on some machines. The queue ahead of each frame is
// kept near its aim (queue_pace.h), so a frame's sounds are heard about that
// long after it is stepped.
#pragma once

#include <cstdint>
#include <memory>

class PulseOut {
public:
    // measureCost: the feed's own CPU time is measured (two more system
    // calls a frame), for the run's stats.
    explicit PulseOut(bool measureCost = false);
    ~PulseOut();
    PulseOut(const PulseOut&) = delete;
    PulseOut& operator=(const PulseOut&) = delete;

    // Connects to the default server and opens the game's stream, waiting
    // at most about a second; false when no server answers.
    bool Open();
    // The stream plays: open, and not lost since.
    bool Playing() const;

    // One stepped frame's samples. Also keeps the connection: a server gone
    // away is said once on stderr and looked for again about once a second
    // (frames fed in the meantime are not heard).
    void Feed(const int16_t* samples, int count);

    // Stopped (paused, in a menu), the stream is corked: what is queued
    // waits and is heard when the game goes on.
    void SetRunning(bool running);

    struct Stats {
        int64_t Frames = 0;        // frames written
        int64_t Resyncs = 0;       // times the queue was set right at once
        int64_t Stretched = 0;     // samples dropped or repeated in all
        double MeanQueueMs = 0;    // the queue ahead of a frame's first sample
        double MaxQueueMs = 0;
        double AimMs = 0;
        double FeedCpuUs = 0;           // CPU time of Feed, per frame (when measured)
        double DispatchedPerFrame = 0;  // server messages and the like handled
    };
    Stats GetStats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};
