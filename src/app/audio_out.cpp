// SDL2 audio output for the chip synthesizer. Built without SDL2, the class
// is a silent stand-in and the game runs as before.
#include "app/audio_out.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sound/synth.h"

#ifdef DORB_HAVE_SDL2
#include "app/alsa_quiet.h"
#endif

#ifdef DORB_HAVE_SDL2
#include <SDL.h>
#endif
#ifdef DORB_HAVE_PULSE
#include "app/pulse_out.h"
#endif

namespace {

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One frame's events on their way to the audio thread.
struct FrameMessage {
    std::array<GameEvent, FrameEvents::kCapacity> Items{};
    int Count = 0;
    int64_t PushedNs = 0;
};

constexpr int kBlockSamples = 512;  // about 10.7 ms at 48 kHz
constexpr int kMinBlockSamples = 128;
constexpr int kMaxBlockSamples = 4096;
constexpr size_t kRingSize = 64;    // frames; a second of busy frames while the device lags
constexpr int kRetryFrames = 30;    // a lost device is looked for again about once a second

// The device's block: DORB_AUDIO_BLOCK=N (128 to 4096 samples) trades
// latency for fewer wake-ups of the audio thread on machines where each one
// is dear; anything else gives the default.
int BlockSamples() {
    const char* text = std::getenv("DORB_AUDIO_BLOCK");
    if (!text || !*text) return kBlockSamples;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < kMinBlockSamples || n > kMaxBlockSamples) return kBlockSamples;
    return static_cast<int>(n);
}

// DORB_AUDIO_STATS=1: the measurements of the run, one line on stderr at the end.
bool StatsAsked() {
    const char* asked = std::getenv("DORB_AUDIO_STATS");
    return asked && *asked == '1';
}

#ifdef DORB_HAVE_PULSE
// The frame-fed PulseAudio way is taken unless DORB_AUDIO_OUTPUT=sdl, or
// SDL_AUDIODRIVER asks for another driver first.
bool PulseWanted() {
    const char* output = std::getenv("DORB_AUDIO_OUTPUT");
    if (output && std::strcmp(output, "sdl") == 0) return false;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || !*driver) return true;
    const std::string names = driver;
    const std::string first = names.substr(0, names.find(','));
    return first == "pulseaudio" || first == "pulse";
}
#endif

}  // namespace

struct AudioOut::Impl {
    // The ring: the frame loop alone writes Head, the audio thread alone
    // writes Tail; each reads the other's with acquire ordering.
    std::array<FrameMessage, kRingSize> Ring{};
    std::atomic<size_t> Head{0};
    std::atomic<size_t> Tail{0};
    std::atomic<bool>* SoundOn = nullptr;
    std::atomic<int>* MusicVolume = nullptr;
    std::atomic<int>* EffectsVolume = nullptr;
    std::atomic<bool>* MusicInPlay = nullptr;

    // Owned by the audio thread while the device is open.
    Synth Voices;
    Stats Measured;
#ifdef DORB_HAVE_PULSE
    std::unique_ptr<PulseOut> Pulse;  // set: the frame-fed way, SDL stays unused
#endif
    double WaitSumMs = 0;
    bool SeenFirst = false;

    bool Open = false;
    bool Running = false;
    bool Lost = false;        // the device went away; the subsystem is kept for a retry
    int FramesSinceTry = 0;
#ifdef DORB_HAVE_SDL2
    SDL_AudioDeviceID Device = 0;
    // Set while a device is looked for: ALSA's own lines held back.
    std::unique_ptr<AlsaQuiet> Quiet;
#endif

    // While no device runs, the frame loop owns the synthesizer and plays
    // each stepped frame into nothing, so that a device that comes finds the
    // tune where the game is, not where the device went (or at its start).
    std::array<int16_t, kSamplesPerFrame> Unheard{};
    void PlayUnheard(const FrameEvents& events) { RenderFrameSound(Voices, events, Unheard.data()); }

    void Fill(int16_t* out, int count) {
        const int64_t now = NowNs();
        size_t tail = Tail.load(std::memory_order_relaxed);
        const size_t head = Head.load(std::memory_order_acquire);
        for (; tail != head; ++tail) {
            const FrameMessage& m = Ring[tail % kRingSize];
            for (int i = 0; i < m.Count; ++i) StartSound(Voices, m.Items[static_cast<size_t>(i)]);
            const double waitMs = double(now - m.PushedNs) / 1e6;
            // The first frame waits for the device to start; it is no measure.
            if (!SeenFirst) {
                SeenFirst = true;
                continue;
            }
            Measured.FramesWithEvents += 1;
            WaitSumMs += waitMs;
            if (waitMs > Measured.MaxWaitMs) Measured.MaxWaitMs = waitMs;
        }
        Tail.store(tail, std::memory_order_release);
        SetBusVolume(Voices, SoundBus::Music, MusicVolume->load(std::memory_order_relaxed));
        SetBusVolume(Voices, SoundBus::Effects, EffectsVolume->load(std::memory_order_relaxed));
        SetMusicInPlay(Voices, MusicInPlay->load(std::memory_order_relaxed));
        RenderSound(Voices, out, count);
        if (!SoundOn->load(std::memory_order_relaxed)) std::memset(out, 0, sizeof(int16_t) * size_t(count));
        Measured.Callbacks += 1;
    }
};

#ifdef DORB_HAVE_SDL2
namespace {
void AudioCallback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioOut::Impl*>(user)->Fill(reinterpret_cast<int16_t*>(stream), bytes / 2);
}
}  // namespace
#endif

AudioOut::AudioOut() : impl_(std::make_unique<Impl>()) {
    impl_->SoundOn = &soundOn_;
    impl_->MusicVolume = &musicVolume_;
    impl_->EffectsVolume = &effectsVolume_;
    impl_->MusicInPlay = &musicInPlay_;
}

AudioOut::~AudioOut() {
    const bool sayStats = StatsAsked();
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) {
        if (sayStats) {
            const Stats s = GetStats();
            std::fprintf(stderr,
                         "dorb-tumbo: sound: fed by frames, %lld frames, queue mean %.2f ms max %.2f ms, "
                         "aim %.1f ms, %lld resyncs, %lld samples stretched, %.0f us and %.1f dispatches a frame\n",
                         static_cast<long long>(s.FramesWithEvents), s.MeanWaitMs, s.MaxWaitMs, s.AimMs,
                         static_cast<long long>(s.Resyncs), static_cast<long long>(s.SamplesStretched),
                         s.FeedCpuUs, s.DispatchedPerFrame);
        }
        return;
    }
#endif
#ifdef DORB_HAVE_SDL2
    if (impl_->Open) {
        if (sayStats) {
            const Stats s = GetStats();
            std::fprintf(stderr,
                         "dorb-tumbo: sound: %lld frames with events, wait mean %.2f ms max %.2f ms, "
                         "device block %.2f ms, %lld blocks\n",
                         static_cast<long long>(s.FramesWithEvents), s.MeanWaitMs, s.MaxWaitMs,
                         s.DeviceBlockMs, static_cast<long long>(s.Callbacks));
        }
        SDL_CloseAudioDevice(impl_->Device);
    }
    if (impl_->Open || impl_->Lost) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
    }
#endif
}

#ifdef DORB_HAVE_SDL2
namespace {
// SDL_AUDIODRIVER naming only drivers this SDL was built without (such as
// "none"): no device can ever come, so none is looked for.
bool AskedDriverMissing() {
    const char* asked = SDL_getenv("SDL_AUDIODRIVER");
    if (!asked || !*asked) return false;
    const std::string names = asked;
    size_t start = 0;
    while (start <= names.size()) {
        const size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
            if (SDL_strcasecmp(name.c_str(), SDL_GetAudioDriver(i)) == 0) return false;
        start = comma + 1;
    }
    return true;
}
}  // namespace
#endif

bool AudioOut::Open() {
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) return impl_->Pulse->Playing();
    if (PulseWanted()) {
        auto pulse = std::make_unique<PulseOut>(StatsAsked());
        if (pulse->Open()) {
            impl_->Pulse = std::move(pulse);
            return true;
        }
        // No server answers: SDL's drivers may still find a device.
    }
#endif
#ifdef DORB_HAVE_SDL2
    if (impl_->Open) return true;
    impl_->Quiet = std::make_unique<AlsaQuiet>();
    // The window belongs to Qt: SDL gets neither signals nor video.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "dorb-tumbo: no sound: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && OpenDevice()) return true;
    if (AskedDriverMissing()) {
        std::fprintf(stderr, "dorb-tumbo: no sound: %s\n", SDL_GetError());
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        return false;
    }
    // No device or sound server yet: the game plays on silent and looks for
    // one about once a second, as for a device lost while playing.
    std::fprintf(stderr, "dorb-tumbo: no sound: %s; playing on silent until a device comes\n",
                 SDL_GetError());
    impl_->Lost = true;
    impl_->FramesSinceTry = 0;
    return false;
#else
    std::fprintf(stderr, "dorb-tumbo: no sound: built without SDL2\n");
    return false;
#endif
}

bool AudioOut::OpenDevice() {
#ifdef DORB_HAVE_SDL2
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(BlockSamples());
    want.callback = AudioCallback;
    want.userdata = impl_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants.
    impl_->Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl_->Device == 0) return false;
    impl_->Quiet.reset();
    impl_->Measured.DeviceBlockMs = 1000.0 * have.samples / have.freq;
    impl_->Open = true;
    return true;
#else
    return false;
#endif
}

void AudioOut::KeepDevice() {
#ifdef DORB_HAVE_SDL2
    if (impl_->Open) {
        // A device unplugged or a sound server gone: SDL stops the device.
        if (SDL_GetAudioDeviceStatus(impl_->Device) != SDL_AUDIO_STOPPED) return;
        std::fprintf(stderr, "dorb-tumbo: sound device lost; playing on silent until one comes back\n");
        SDL_CloseAudioDevice(impl_->Device);
        impl_->Device = 0;
        impl_->Open = false;
        impl_->Running = false;
        impl_->Lost = true;
        impl_->FramesSinceTry = 0;
        impl_->Quiet = std::make_unique<AlsaQuiet>();
        return;
    }
    if (!impl_->Lost || ++impl_->FramesSinceTry < kRetryFrames) return;
    impl_->FramesSinceTry = 0;
    // The subsystem afresh, so that a restarted server or a new default
    // device is found; failures stay quiet, the one line has been said.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice()) return;
    impl_->Lost = false;
    // Nothing waits in the ring: the frames without a device were played
    // into nothing, not kept to be heard late.
    impl_->Tail.store(impl_->Head.load(std::memory_order_relaxed), std::memory_order_release);
    SetRunning(true);  // frames are being stepped, or no frame would be pushed
#endif
}

bool AudioOut::IsOpen() const {
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) return impl_->Pulse->Playing();
#endif
    return impl_->Open;
}

bool AudioOut::FeedsFrames() const {
#ifdef DORB_HAVE_PULSE
    return impl_->Pulse != nullptr;
#else
    return false;
#endif
}

void AudioOut::PushFrame(const FrameEvents& events, const std::vector<int16_t>& mixed) {
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) {
        impl_->Pulse->Feed(mixed.data(), static_cast<int>(mixed.size()));
        return;
    }
#endif
    (void)mixed;
    KeepDevice();
    if (!impl_->Open) {
        if (impl_->Lost) impl_->PlayUnheard(events);
        return;
    }
    if (events.Count == 0) return;
    const size_t head = impl_->Head.load(std::memory_order_relaxed);
    // A full ring means the device has stalled; the newest frame is dropped.
    if (head - impl_->Tail.load(std::memory_order_acquire) >= kRingSize) return;
    FrameMessage& m = impl_->Ring[head % kRingSize];
    m.Count = 0;
    for (GameEvent e : events) m.Items[static_cast<size_t>(m.Count++)] = e;
    m.PushedNs = NowNs();
    impl_->Head.store(head + 1, std::memory_order_release);
}

void AudioOut::SetRunning(bool running) {
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) {
        impl_->Running = running;
        impl_->Pulse->SetRunning(running);
        return;
    }
#endif
    if (!impl_->Open || impl_->Running == running) return;
    impl_->Running = running;
#ifdef DORB_HAVE_SDL2
    SDL_PauseAudioDevice(impl_->Device, running ? 0 : 1);
#endif
}

bool AudioOut::Running() const { return impl_->Running; }

void AudioOut::SetSoundOn(bool on) { soundOn_.store(on); }

void AudioOut::SetVolumes(int music, int effects, bool musicInPlay) {
    musicVolume_.store(music);
    effectsVolume_.store(effects);
    musicInPlay_.store(musicInPlay);
}

AudioOut::Stats AudioOut::GetStats() const {
    Stats s;
#ifdef DORB_HAVE_PULSE
    if (impl_->Pulse) {
        const PulseOut::Stats p = impl_->Pulse->GetStats();
        s.FramesWithEvents = p.Frames;
        s.MeanWaitMs = p.MeanQueueMs;
        s.MaxWaitMs = p.MaxQueueMs;
        s.AimMs = p.AimMs;
        s.Resyncs = p.Resyncs;
        s.SamplesStretched = p.Stretched;
        s.FeedCpuUs = p.FeedCpuUs;
        s.DispatchedPerFrame = p.DispatchedPerFrame;
        return s;
    }
#endif
#ifdef DORB_HAVE_SDL2
    if (!impl_->Open) return s;
    SDL_LockAudioDevice(impl_->Device);
    s = impl_->Measured;
    if (s.FramesWithEvents > 0) s.MeanWaitMs = impl_->WaitSumMs / double(s.FramesWithEvents);
    SDL_UnlockAudioDevice(impl_->Device);
#endif
    return s;
}
