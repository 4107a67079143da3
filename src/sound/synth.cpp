// The chip synthesizer's voices and mixer. All arithmetic is in integers, so
// the same events give the same samples on any machine.
#include "sound/synth.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kVolumeUnit = kVoicePeak / kVolumeSteps;  // 510
constexpr int32_t kTriangleUnit = kVoicePeak / (kVolumeSteps * 15);  // 34: 15 levels a side
constexpr uint32_t kDutyThreshold[4] = {0x20000000u, 0x40000000u, 0x80000000u, 0xC0000000u};

int64_t IncFor(uint32_t milliHz) {
    // Noise steps at most once a sample.
    const uint64_t hz = std::min<uint64_t>(milliHz, (kSampleRate - 1) * 1000ull);
    return static_cast<int64_t>((hz << 32) / (kSampleRate * 1000ull)) << 16;
}

// Moves to the next tone; false when the list has ended (and does not loop).
bool NextTone(Oscillator& o) {
    const std::vector<Tone>& tones = *o.Tones;
    while (o.Left == 0) {
        if (o.Next >= tones.size()) {
            if (!o.Loops) {
                o.Tones = nullptr;
                return false;
            }
            o.Next = 0;
        }
        const Tone& t = tones[o.Next++];
        if (t.Samples == 0) continue;
        o.Left = t.Samples;
        o.Duty = t.Duty;
        if (t.Restart) {
            o.Phase = 0;
            o.Noise = 1;
        }
        const int64_t from = IncFor(t.FromMilliHz), to = IncFor(t.ToMilliHz);
        o.IncQ16 = from;
        o.IncSlideQ16 = (to - from) / static_cast<int64_t>(t.Samples);
        o.VolumeQ16 = static_cast<int32_t>(t.FromVolume) << 16;
        o.VolumeSlideQ16 = ((static_cast<int32_t>(t.ToVolume) - t.FromVolume) << 16) /
                           static_cast<int32_t>(t.Samples);
    }
    return true;
}

int32_t NextSample(Oscillator& o, Voice voice) {
    if (o.Tones == nullptr) return 0;
    if (o.Left == 0 && !NextTone(o)) return 0;
    const int32_t volume = std::clamp(o.VolumeQ16, 0, kVolumeSteps << 16);
    const uint32_t oldPhase = o.Phase;
    int32_t out = 0;
    switch (voice) {
        case Voice::PulseA:
        case Voice::PulseB: {
            const int32_t amp = (volume * kVolumeUnit) >> 16;
            out = o.Phase < kDutyThreshold[o.Duty & 3] ? amp : -amp;
            break;
        }
        case Voice::Triangle: {
            // 32 steps: down from 15 to 0, up from 0 to 15, as -15..15 in twos.
            const int32_t step = static_cast<int32_t>(o.Phase >> 27);
            const int32_t level = (step < 16 ? 15 - step : step - 16) * 2 - 15;
            out = (level * ((volume * kTriangleUnit) >> 16));
            break;
        }
        case Voice::Noise: {
            const int32_t amp = (volume * kVolumeUnit) >> 16;
            out = (o.Noise & 1) ? amp : -amp;
            break;
        }
    }
    o.Phase += static_cast<uint32_t>(o.IncQ16 >> 16);
    if (voice == Voice::Noise && o.Phase < oldPhase) {
        const int tap = o.Duty == 1 ? 6 : 1;
        const uint16_t bit = static_cast<uint16_t>((o.Noise ^ (o.Noise >> tap)) & 1);
        o.Noise = static_cast<uint16_t>((o.Noise >> 1) | (bit << 14));
    }
    o.IncQ16 += o.IncSlideQ16;
    o.VolumeQ16 += o.VolumeSlideQ16;
    --o.Left;
    return out;
}

void StartOscillator(Oscillator& o, const std::vector<Tone>& tones, bool loops) {
    o = Oscillator{};
    o.Tones = &tones;
    o.Loops = loops;
}

}  // namespace

void ResetSynth(Synth& s) { s = Synth{}; }

void StartSound(Synth& s, GameEvent e) {
    const SoundBank& bank = GetSoundBank();
    const auto index = static_cast<size_t>(e);
    if (e == GameEvent::None || index >= bank.Sounds.size()) return;
    const Sound& sound = bank.Sounds[index];
    if (e != GameEvent::CheatAccepted && e != GameEvent::TitleShown && s.Tune != GameEvent::None &&
        bank.Sounds[static_cast<size_t>(s.Tune)].Kind == SoundKind::LoopTune) {
        for (Channel& c : s.Channels) c.Music = Oscillator{};
        s.Tune = GameEvent::None;
    }
    if (sound.Kind != SoundKind::Effect) {
        s.Tune = e;
        for (size_t v = 0; v < kVoiceCount; ++v) {
            Oscillator& music = s.Channels[v].Music;
            if (sound.Voices[v].empty()) music = Oscillator{};
            else StartOscillator(music, sound.Voices[v], sound.Kind == SoundKind::LoopTune);
        }
        return;
    }
    for (size_t v = 0; v < kVoiceCount; ++v) {
        if (sound.Voices[v].empty()) continue;
        Channel& c = s.Channels[v];
        // A repeat within the gap is not heard: the first one goes on.
        if (c.EffectEvent == e && c.EffectAge < sound.RetriggerGapSamples) continue;
        StartOscillator(c.Effect, sound.Voices[v], false);
        c.EffectEvent = e;
        c.EffectAge = 0;
    }
}

void StartSounds(Synth& s, const FrameEvents& events) {
    for (GameEvent e : events) StartSound(s, e);
}

void RenderSound(Synth& s, int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        int32_t mix = 0;
        for (size_t v = 0; v < kVoiceCount; ++v) {
            Channel& c = s.Channels[v];
            const Voice voice = static_cast<Voice>(v);
            // The music runs on under an effect so that it keeps its time.
            const int32_t music = NextSample(c.Music, voice);
            if (c.EffectAge < UINT32_MAX) ++c.EffectAge;
            if (c.Effect.Tones != nullptr) {
                mix += NextSample(c.Effect, voice);
            } else {
                mix += music;
            }
        }
        out[i] = static_cast<int16_t>(std::clamp(mix, -32767, 32767));
    }
    if (s.Tune != GameEvent::None) {
        bool playing = false;
        for (const Channel& c : s.Channels) playing = playing || c.Music.Tones != nullptr;
        if (!playing) s.Tune = GameEvent::None;
    }
}

void RenderFrameSound(Synth& s, const FrameEvents& events, int16_t* out) {
    StartSounds(s, events);
    RenderSound(s, out, kSamplesPerFrame);
}

bool SynthBusy(const Synth& s) {
    for (const Channel& c : s.Channels)
        if (c.Effect.Tones != nullptr || c.Music.Tones != nullptr) return true;
    return false;
}
