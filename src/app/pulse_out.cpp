// The frame-fed PulseAudio output: one main loop of libpulse's own, never
// run on a thread, only pumped without blocking when a frame is fed.
#include "app/pulse_out.h"

#include <pulse/pulseaudio.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/queue_pace.h"
#include "sound/sound_bank.h"  // kSampleRate, kSamplesPerMs

namespace {

// The queue ahead of a frame's first sample that the feed keeps to: enough
// for a frame timer a few milliseconds late, well under the 30 ms at which
// a sound starts to feel behind its picture.
constexpr int kAimMs = 12;
// Shorter or longer than these, the queue is set right at once.
constexpr int kShortestMs = 6;
constexpr int kLongestMs = 32;
// The stream's length asked of the server: short, so that the server keeps
// a short buffer in the device too (the feed writes a whole frame past it).
constexpr int kTargetLengthMs = 20;
// Never closer than this to what the server has handed to the device.
constexpr int kSinkMarginMs = 3;
constexpr int kRetryFrames = 30;  // a lost server is looked for again about once a second
constexpr int kAskEveryFrames = 8;  // the server's indices, about four times a second
constexpr int kOpenWaitMs = 1000;
// Frames written before the queue's figures count: the start settles first.
constexpr int64_t kSettleFrames = 30;

int64_t UsecToSamples(pa_usec_t usec) { return static_cast<int64_t>(usec) * kSampleRate / 1000000; }

// This thread's CPU time: what feeding the server costs the frame loop.
int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

enum class Progress { Waiting, Ready, Failed };

}  // namespace

struct PulseOut::Impl {
    pa_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
    bool Ready = false;    // the stream plays
    bool Lost = false;     // it went away; looked for again every kRetryFrames
    bool Running = false;  // the game steps frames: the stream is not corked
    int FramesSinceTry = 0;
    QueuePace Pace;
    std::vector<int16_t> Stretched;
    Stats Measured;
    double QueueSumMs = 0;
    int64_t QueueCount = 0;
    bool MeasureCost = false;
    pa_usec_t GoneOnAtUsec = 0;  // when the stream last went on after a stop
    int64_t FeedNs = 0;
    int64_t Dispatched = 0;

    void Close() {
        if (Stream) {
            pa_stream_disconnect(Stream);
            pa_stream_unref(Stream);
            Stream = nullptr;
        }
        if (Context) {
            pa_context_disconnect(Context);
            pa_context_unref(Context);
            Context = nullptr;
        }
        if (Loop) {
            pa_mainloop_free(Loop);
            Loop = nullptr;
        }
        Ready = false;
    }

    // Starts connecting to the default server; the answer comes as the loop
    // is pumped. Never starts a server of its own.
    bool StartConnect() {
        Loop = pa_mainloop_new();
        if (!Loop) return false;
        Context = pa_context_new(pa_mainloop_get_api(Loop), "Dorb Tumbo Zuziva");
        if (!Context || pa_context_connect(Context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            Close();
            return false;
        }
        return true;
    }

    // Reads the server's messages and sends what is waiting, without blocking.
    void Pump() {
        if (!Loop) return;
        for (int round = 0; round < 64; ++round) {
            const int dispatched = pa_mainloop_iterate(Loop, 0, nullptr);
            if (dispatched <= 0) break;
            Dispatched += dispatched;
        }
    }

    bool OpenStream() {
        const pa_sample_spec format{PA_SAMPLE_S16NE, kSampleRate, 1};
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "dorb-tumbo");
        Stream = pa_stream_new_with_proplist(Context, "Game sound", &format, nullptr, props);
        pa_proplist_free(props);
        if (!Stream) return false;
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(kTargetLengthMs * kSamplesPerMs * 2);
        attr.prebuf = 0;  // plays at once and goes on through a late frame
        attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        int flags = PA_STREAM_ADJUST_LATENCY;
        if (!Running) flags |= PA_STREAM_START_CORKED;
        return pa_stream_connect_playback(Stream, nullptr, &attr, static_cast<pa_stream_flags_t>(flags),
                                          nullptr, nullptr) == 0;
    }

    // Moves the connection on: the stream is opened once the server has
    // answered.
    Progress Advance() {
        const pa_context_state_t context = pa_context_get_state(Context);
        if (!PA_CONTEXT_IS_GOOD(context)) return Progress::Failed;
        if (context != PA_CONTEXT_READY) return Progress::Waiting;
        if (!Stream && !OpenStream()) return Progress::Failed;
        const pa_stream_state_t stream = pa_stream_get_state(Stream);
        if (!PA_STREAM_IS_GOOD(stream)) return Progress::Failed;
        return stream == PA_STREAM_READY ? Progress::Ready : Progress::Waiting;
    }

    void Found() {
        Ready = true;
        Lost = false;
        Pace = QueuePace{};
    }

    // While lost: a new connection about once a second, moved on a little
    // with every frame until it plays or fails.
    void KeepLooking() {
        if (!Loop) {
            if (++FramesSinceTry < kRetryFrames) return;
            FramesSinceTry = 0;
            if (!StartConnect()) return;
        }
        Pump();
        const Progress p = Advance();
        if (p == Progress::Ready) Found();
        else if (p == Progress::Failed) Close();
    }

    // The queue ahead of a sample written now: what the server held when it
    // last told its indices, plus what was written since, minus what has
    // played since, plus what waits in the device.
    static int64_t QueuedNow(const pa_timing_info& t) {
        int64_t queued = (t.write_index - t.read_index) / int64_t{sizeof(int16_t)} + UsecToSamples(t.sink_usec);
        if (t.playing) queued -= UsecToSamples(pa_timeval_age(&t.timestamp));
        return queued;
    }

    void Write(const int16_t* samples, int count) {
        FeedStep step;
        int64_t inDevice = 0;
        // Known from the second frame on, once the server has answered the
        // first frame's question.
        const pa_timing_info* timing = pa_stream_get_timing_info(Stream);
        // An answer from before the stream went on after a stop knows
        // nothing of the stop: the queue held then is written after, as is.
        const bool fresh = timing && pa_timeval_load(&timing->timestamp) >= GoneOnAtUsec;
        if (fresh && !timing->read_index_corrupt && !timing->write_index_corrupt) {
            const int64_t queued = QueuedNow(*timing);
            inDevice = UsecToSamples(timing->sink_usec);
            // A device that keeps a long buffer of its own sets a later aim.
            Pace.AimSamples = std::max<int64_t>(int64_t{kAimMs} * kSamplesPerMs,
                                                inDevice + int64_t{kSinkMarginMs} * kSamplesPerMs);
            Pace.ShortestSamples = Pace.AimSamples - int64_t{kAimMs - kShortestMs} * kSamplesPerMs;
            Pace.LongestSamples = Pace.AimSamples + int64_t{kLongestMs - kAimMs} * kSamplesPerMs;
            step = NextFeed(Pace, queued);
            const double aheadMs = double(step.Resync ? Pace.AimSamples : queued) / kSamplesPerMs;
            Measured.AimMs = double(Pace.AimSamples) / kSamplesPerMs;
            if (step.Resync) ++Measured.Resyncs;
            Measured.Stretched += std::abs(step.Stretch);
            if (Measured.Frames >= kSettleFrames) {
                QueueSumMs += aheadMs;
                ++QueueCount;
                Measured.MaxQueueMs = std::max(Measured.MaxQueueMs, aheadMs);
            }
        }
        StretchFrame(samples, count, step.Stretch, Stretched);
        const size_t bytes = Stretched.size() * sizeof(int16_t);
        if (step.Resync) {
            // Placed by the server's read position: at the aim, whatever the
            // queue held.
            const int64_t offset = (Pace.AimSamples - inDevice) * int64_t{sizeof(int16_t)};
            pa_stream_write(Stream, Stretched.data(), bytes, nullptr, offset, PA_SEEK_RELATIVE_ON_READ);
        } else {
            pa_stream_write(Stream, Stretched.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE);
        }
        // The server's indices are asked for every few frames only: between
        // answers libpulse counts the frames written itself and the time
        // played on tells the rest, and every message to the server wakes it,
        // which is the dearest part of feeding it. After a frame placed by the
        // read position the write position is known again from the answer.
        if (step.Resync || Measured.Frames % kAskEveryFrames == 0) {
            if (pa_operation* asked = pa_stream_update_timing_info(Stream, nullptr, nullptr))
                pa_operation_unref(asked);
        }
        ++Measured.Frames;
    }
};

PulseOut::PulseOut(bool measureCost) : impl_(std::make_unique<Impl>()) { impl_->MeasureCost = measureCost; }

PulseOut::~PulseOut() {
    impl_->Close();
}

bool PulseOut::Open() {
    Impl& p = *impl_;
    if (p.Ready) return true;
    if (!p.StartConnect()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenWaitMs);
    Progress progress = Progress::Waiting;
    while (progress == Progress::Waiting && std::chrono::steady_clock::now() < deadline) {
        // Waits for the server's next message, a few milliseconds at most.
        if (pa_mainloop_prepare(p.Loop, 10000) < 0 || pa_mainloop_poll(p.Loop) < 0 ||
            pa_mainloop_dispatch(p.Loop) < 0)
            break;
        progress = p.Advance();
    }
    if (progress != Progress::Ready) {
        p.Close();
        return false;
    }
    p.Found();
    return true;
}

bool PulseOut::Playing() const { return impl_->Ready; }

void PulseOut::Feed(const int16_t* samples, int count) {
    Impl& p = *impl_;
    if (!p.Ready) {
        if (p.Lost) p.KeepLooking();
        return;
    }
    const int64_t startNs = p.MeasureCost ? ThreadCpuNs() : 0;
    // One round with the server a frame: the frame is written by what the
    // earlier rounds brought, then the round sends it and reads whatever
    // the server said since (a server gone away among it).
    p.Write(samples, count);
    p.Pump();
    if (p.MeasureCost) p.FeedNs += ThreadCpuNs() - startNs;
    if (p.Advance() != Progress::Ready) {
        std::fprintf(stderr, "dorb-tumbo: sound device lost; playing on silent until one comes back\n");
        p.Close();
        p.Lost = true;
        p.FramesSinceTry = 0;
    }
}

void PulseOut::SetRunning(bool running) {
    Impl& p = *impl_;
    if (p.Running == running) return;
    p.Running = running;
    if (!p.Ready) return;
    if (pa_operation* op = pa_stream_cork(p.Stream, running ? 0 : 1, nullptr, nullptr)) pa_operation_unref(op);
    if (running) {
        timeval now{};
        p.GoneOnAtUsec = pa_timeval_load(pa_gettimeofday(&now));
        if (pa_operation* asked = pa_stream_update_timing_info(p.Stream, nullptr, nullptr)) pa_operation_unref(asked);
    }
    p.Pump();  // sent now: a menu may keep the frame loop waiting for long
}

PulseOut::Stats PulseOut::GetStats() const {
    Stats s = impl_->Measured;
    if (impl_->QueueCount > 0) s.MeanQueueMs = impl_->QueueSumMs / double(impl_->QueueCount);
    if (s.Frames > 0) {
        s.FeedCpuUs = double(impl_->FeedNs) / 1000.0 / double(s.Frames);
        s.DispatchedPerFrame = double(impl_->Dispatched) / double(s.Frames);
    }
    return s;
}
