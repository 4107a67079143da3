// The frame-fed sound queue's pacing: when it is set right at once, how it
// follows two clocks that drift apart, and how a frame is stretched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "app/queue_pace.h"

namespace {

constexpr int64_t kMs = 48;  // samples
constexpr int kFrame = 1584;

QueuePace Pace() {
    QueuePace p;
    p.AimSamples = 12 * kMs;
    p.ShortestSamples = 6 * kMs;
    p.LongestSamples = 32 * kMs;
    return p;
}

TEST(QueuePace, SetRightAtOnceOnlyWhenTheQueueIsReallyOff) {
    struct Case {
        const char* what;
        std::vector<int64_t> queues;  // measured before each frame, after a first frame at the aim
        std::vector<bool> resyncs;
    };
    const Case cases[] = {
        {"at the aim", {12 * kMs, 13 * kMs, 11 * kMs}, {false, false, false}},
        {"one late frame is made up by the next", {4 * kMs, 12 * kMs, 12 * kMs}, {false, false, false}},
        {"one early frame", {40 * kMs, 12 * kMs}, {false, false}},
        {"short two frames in a row", {5 * kMs, 5 * kMs, 12 * kMs}, {false, true, false}},
        {"long two frames in a row", {33 * kMs, 40 * kMs}, {false, true}},
        {"ran dry: the gap is heard already", {-1, 12 * kMs}, {true, false}},
        {"short, then long: still outside", {5 * kMs, 33 * kMs}, {false, true}},
    };
    for (const Case& c : cases) {
        QueuePace pace = Pace();
        EXPECT_TRUE(NextFeed(pace, 12 * kMs).Resync) << "the first frame places the queue";
        for (size_t i = 0; i < c.queues.size(); ++i)
            EXPECT_EQ(NextFeed(pace, c.queues[i]).Resync, c.resyncs[i]) << c.what << ", frame " << i;
    }
}

// A model of the server: it plays at its own rate, the frame loop writes a
// frame at its own, and the queue is read with the frame timer's jitter.
struct PlayedRun {
    int Resyncs = 0;
    int64_t Stretched = 0;  // dropped minus repeated
    int64_t WorstOffAfterSettling = 0;
};

PlayedRun Play(double deviceSpeed, double jitterMs, int frames) {
    QueuePace pace = Pace();
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-jitterMs, jitterMs);
    double queue = 12 * kMs;
    PlayedRun run;
    std::vector<int16_t> out;
    const std::vector<int16_t> frame(kFrame, 100);
    for (int f = 0; f < frames; ++f) {
        queue -= kFrame * deviceSpeed;
        const int64_t seen = std::llround(queue + jitter(rng) * kMs);
        const FeedStep step = NextFeed(pace, seen);
        if (step.Resync) {
            ++run.Resyncs;
            queue = static_cast<double>(pace.AimSamples);
        }
        StretchFrame(frame.data(), kFrame, step.Stretch, out);
        queue += static_cast<double>(out.size());
        run.Stretched += step.Stretch;
        if (f > frames / 2) {
            const int64_t off = std::llabs(std::llround(queue - kFrame) - pace.AimSamples);
            run.WorstOffAfterSettling = std::max(run.WorstOffAfterSettling, off);
        }
    }
    return run;
}

TEST(QueuePace, FollowsDriftingClocksWithoutGapsOrJumps) {
    struct Case {
        double deviceSpeed;  // the sound card's clock against the frame timer's
        double jitterMs;
    };
    const Case cases[] = {{1.0, 0}, {1.0, 3}, {1.0001, 2}, {0.9999, 2}, {1.002, 3}, {0.998, 3}};
    constexpr int kFrames = 30 * 60 * 5;  // five minutes
    for (const Case& c : cases) {
        const PlayedRun run = Play(c.deviceSpeed, c.jitterMs, kFrames);
        const std::string what = "device speed " + std::to_string(c.deviceSpeed) + ", jitter " +
                                 std::to_string(c.jitterMs) + " ms";
        EXPECT_EQ(run.Resyncs, 1) << what << ": only the first frame is placed at once";
        EXPECT_LE(run.WorstOffAfterSettling, 4 * kMs) << what;
        // What the clocks drifted apart is made up by stretching, but for
        // where the queue stands against its aim at the end.
        const double drift = (c.deviceSpeed - 1) * kFrame * kFrames;
        EXPECT_NEAR(static_cast<double>(-run.Stretched), drift, 4.0 * kMs) << what;
    }
}

TEST(QueuePace, TooFastADeviceIsSetRightNowAndThen) {
    // 2% off is more than stretching may make up (0.5% at most): the queue is
    // set right at once from time to time instead of drifting away.
    const PlayedRun run = Play(1.02, 0, 30 * 60);
    EXPECT_GT(run.Resyncs, 1);
    EXPECT_LE(run.WorstOffAfterSettling, 32 * kMs);
}

TEST(StretchFrame, DropsOrRepeatsSamplesSpreadOverTheFrame) {
    std::vector<int16_t> ramp(kFrame);
    std::iota(ramp.begin(), ramp.end(), int16_t{0});
    std::vector<int16_t> out;
    for (int stretch : {0, 1, 3, 8, -1, -3, -8}) {
        StretchFrame(ramp.data(), kFrame, stretch, out);
        ASSERT_EQ(static_cast<int>(out.size()), kFrame - stretch) << stretch;
        EXPECT_EQ(out.front(), ramp.front()) << "the frame starts where it did";
        EXPECT_EQ(out.back(), ramp.back()) << "and ends where it did";
        // Where the ramp skips or stands still, a sample was left out or
        // repeated; those places lie about a frame / |stretch| apart.
        std::vector<size_t> changes;
        for (size_t i = 1; i < out.size(); ++i) {
            const int step = out[i] - out[i - 1];
            ASSERT_TRUE(step >= 0 && step <= 2) << stretch << " at " << i;
            if (step != 1) changes.push_back(i);
        }
        ASSERT_EQ(static_cast<int>(changes.size()), std::abs(stretch)) << stretch;
        for (size_t k = 1; k < changes.size(); ++k) {
            const double gap = static_cast<double>(changes[k] - changes[k - 1]);
            EXPECT_NEAR(gap, double(kFrame) / std::abs(stretch), 2.0) << stretch;
        }
    }
    // Nothing in, nothing out; more than half a frame is never taken.
    StretchFrame(ramp.data(), 0, 3, out);
    EXPECT_TRUE(out.empty());
    StretchFrame(ramp.data(), 10, 9, out);
    EXPECT_EQ(out.size(), 5u);
}

}  // namespace
