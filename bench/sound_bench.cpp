// The synthesizer's cost for one game frame of sound (1584 samples), shown
// with the other benchmarks as a multiple of the plain screen copy, and as a
// multiple of a plain chip measured in the same run: the same tones drawn as
// bare waves, sample by sample, with no band-limited jumps, no fades, no
// high-pass and one voice per effect part (what the game's synthesizer did
// before its voices were smoothed). Its cost target: under 1.5 times that.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "sound/synth.h"

namespace {

// The plain chip: every voice draws its bare wave, an effect's part always on
// the voice its row names, over the music that keeps its time beneath it.
struct PlainOscillator {
    const std::vector<Tone>* Tones = nullptr;
    bool Loops = false;
    uint32_t Next = 0, Left = 0, Phase = 0;
    int64_t IncQ16 = 0, IncSlideQ16 = 0;
    int32_t VolumeQ16 = 0, VolumeSlideQ16 = 0;
    uint8_t Duty = 2;
    uint16_t Noise = 1;
};

struct PlainChannel {
    PlainOscillator Effect, Music;
};

struct PlainChip {
    std::array<PlainChannel, kVoiceCount> Channels;
};

int64_t PlainInc(uint32_t milliHz) {
    const uint64_t hz = std::min<uint64_t>(milliHz, (kSampleRate - 1) * 1000ull);
    return static_cast<int64_t>((hz << 32) / (kSampleRate * 1000ull)) << 16;
}

bool PlainNextTone(PlainOscillator& o) {
    while (o.Left == 0) {
        if (o.Next >= o.Tones->size()) {
            if (!o.Loops) {
                o.Tones = nullptr;
                return false;
            }
            o.Next = 0;
        }
        const Tone& t = (*o.Tones)[o.Next++];
        if (t.Samples == 0) continue;
        o.Left = t.Samples;
        o.Duty = t.Duty;
        if (t.Restart) o.Phase = 0;
        const int64_t from = PlainInc(t.FromMilliHz), to = PlainInc(t.ToMilliHz);
        o.IncQ16 = from;
        o.IncSlideQ16 = (to - from) / static_cast<int64_t>(t.Samples);
        o.VolumeQ16 = static_cast<int32_t>(t.FromVolume) << 16;
        o.VolumeSlideQ16 =
            ((static_cast<int32_t>(t.ToVolume) - t.FromVolume) << 16) / static_cast<int32_t>(t.Samples);
    }
    return true;
}

int32_t PlainSample(PlainOscillator& o, Voice voice) {
    if (o.Tones == nullptr || (o.Left == 0 && !PlainNextTone(o))) return 0;
    constexpr uint32_t kThreshold[4] = {0x20000000u, 0x40000000u, 0x80000000u, 0xC0000000u};
    const int32_t volume = std::clamp(o.VolumeQ16, 0, kVolumeSteps << 16);
    const int32_t amp = (volume * (kVoicePeak / kVolumeSteps)) >> 16;
    const uint32_t old = o.Phase;
    int32_t out = 0;
    switch (voice) {
        case Voice::PulseA:
        case Voice::PulseB: out = o.Phase < kThreshold[o.Duty & 3] ? amp : -amp; break;
        case Voice::Triangle: {
            const auto step = static_cast<int32_t>(o.Phase >> 27);
            out = ((step < 16 ? 15 - step : step - 16) * 2 - 15) * (amp / 15);
            break;
        }
        case Voice::Noise: out = (o.Noise & 1) ? amp : -amp; break;
    }
    o.Phase += static_cast<uint32_t>(o.IncQ16 >> 16);
    if (voice == Voice::Noise && o.Phase < old) {
        const int tap = o.Duty == 1 ? 6 : 1;
        const auto bit = static_cast<uint16_t>((o.Noise ^ (o.Noise >> tap)) & 1);
        o.Noise = static_cast<uint16_t>((o.Noise >> 1) | (bit << 14));
    }
    o.IncQ16 += o.IncSlideQ16;
    o.VolumeQ16 += o.VolumeSlideQ16;
    --o.Left;
    return out;
}

void PlainStart(PlainChip& chip, GameEvent e) {
    const Sound& sound = GetSoundBank().Sounds[static_cast<size_t>(e)];
    for (size_t v = 0; v < kVoiceCount; ++v) {
        if (sound.Voices[v].empty()) continue;
        PlainOscillator& o = sound.Kind == SoundKind::Effect ? chip.Channels[v].Effect : chip.Channels[v].Music;
        o = PlainOscillator{};
        o.Tones = &sound.Voices[v];
        o.Loops = sound.Kind == SoundKind::LoopTune;
    }
}

void PlainFrame(PlainChip& chip, const FrameEvents& events, int16_t* out) {
    for (GameEvent e : events) PlainStart(chip, e);
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        int32_t mix = 0;
        for (size_t v = 0; v < kVoiceCount; ++v) {
            PlainChannel& c = chip.Channels[v];
            const auto voice = static_cast<Voice>(v);
            const int32_t music = PlainSample(c.Music, voice);
            mix += c.Effect.Tones != nullptr ? PlainSample(c.Effect, voice) : music;
        }
        out[i] = static_cast<int16_t>(std::clamp(mix, -32767, 32767));
    }
}

// The two cases: the title tune alone (no events), and all four voices busy
// (a shot, a hit and a crash started every frame).
FrameEvents Events(bool busy) {
    FrameEvents events;
    if (busy) {
        events.Add(GameEvent::LaserFire);
        events.Add(GameEvent::HillsHit);
        events.Add(GameEvent::ScoutCrash);
    }
    return events;
}

void BM_SynthFrameTitleTune(benchmark::State& state) {
    auto s = std::make_unique<Synth>();
    StartSound(*s, GameEvent::TitleShown);
    std::vector<int16_t> out(kSamplesPerFrame);
    const FrameEvents none;
    for (auto _ : state) {
        RenderFrameSound(*s, none, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SynthFrameTitleTune);

void BM_SynthFrameBusy(benchmark::State& state) {
    auto s = std::make_unique<Synth>();
    std::vector<int16_t> out(kSamplesPerFrame);
    const FrameEvents busy = Events(true);
    for (auto _ : state) {
        RenderFrameSound(*s, busy, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SynthFrameBusy);

double ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The synthesizer against the plain chip, taken in turns within one
// benchmark so that a busy machine slows both alike. The benchmark's own time
// is the synthesizer's alone (one frame per iteration; the plain chip's turn
// is outside the timing); "vs_plain" is the synthesizer's cost as a multiple
// of the plain chip's, both timed by this thread's processor clock.
void BM_SynthAgainstPlainChip(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    auto s = std::make_unique<Synth>();
    auto chip = std::make_unique<PlainChip>();
    if (!busy) {
        StartSound(*s, GameEvent::TitleShown);
        PlainStart(*chip, GameEvent::TitleShown);
    }
    const FrameEvents events = Events(busy);
    std::vector<int16_t> out(kSamplesPerFrame);
    double synthNs = 0, plainNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double t0 = ThreadCpuNs();
        PlainFrame(*chip, events, out.data());
        benchmark::DoNotOptimize(out.data());
        const double t1 = ThreadCpuNs();
        state.ResumeTiming();
        RenderFrameSound(*s, events, out.data());
        benchmark::DoNotOptimize(out.data());
        const double t2 = ThreadCpuNs();
        plainNs += t1 - t0;
        synthNs += t2 - t1;
    }
    if (plainNs > 0) state.counters["vs_plain"] = synthNs / plainNs;
    state.SetLabel(busy ? "busy frame; target: vs_plain under 1.5" : "title tune; target: vs_plain under 1.5");
}
BENCHMARK(BM_SynthAgainstPlainChip)->Arg(0)->Arg(1);

}  // namespace
