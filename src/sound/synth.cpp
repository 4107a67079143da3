// The synthesizer's mixer: which voice each sound gets, the tunes and their
// order, the two buses and the high-pass on the mix. All arithmetic is in
// integers, so the same events give the same samples on any machine.
#include "sound/synth.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kCutFadeSamples = 4 * kSamplesPerMs;    // a replaced effect fades this fast
constexpr uint32_t kTuneFadeSamples = 50 * kSamplesPerMs;  // the title tune's fade when play starts
// The high-pass: y = x - x' + R y', R = 1 - 2 pi 10 Hz / 48 kHz, in 1/65536.
constexpr int64_t kHighPassR = 65450;
// The mix is drawn voice by voice in blocks of this many samples.
constexpr uint32_t kRenderBlock = 256;

const Sound& SoundOf(GameEvent e) { return GetSoundBank().Sounds[static_cast<size_t>(e)]; }

bool IsTitleTune(GameEvent e) { return e != GameEvent::None && SoundOf(e).Kind == SoundKind::LoopTune; }

bool MusicPlaying(const Synth& s) {
    for (const Channel& c : s.Channels)
        if (c.Music.Tones != nullptr) return true;
    return false;
}

void StartMusic(Synth& s, GameEvent e) {
    const Sound& sound = SoundOf(e);
    s.Tune = e;
    s.TuneFadeLeft = 0;
    for (size_t v = 0; v < kVoiceCount; ++v) {
        Oscillator& music = s.Channels[v].Music;
        if (sound.Voices[v].empty()) music.Tones = nullptr;
        else StartOscillator(music, sound.Voices[v], sound.Kind == SoundKind::LoopTune);
    }
}

void StopMusic(Synth& s) {
    for (Channel& c : s.Channels) c.Music.Tones = nullptr;
    s.Tune = GameEvent::None;
    s.TuneFadeLeft = 0;
}

// When the music has ended: the next waiting tune.
void StartWaitingMusic(Synth& s) {
    if (MusicPlaying(s) || s.Waiting[0] == GameEvent::None) return;
    const GameEvent next = s.Waiting[0];
    s.Waiting = {s.Waiting[1], GameEvent::None};
    StartMusic(s, next);
}

// A tune: at once if no music plays, else after what plays (a fading title
// tune or a jingle), unless it is already waiting.
void QueueMusic(Synth& s, GameEvent e) {
    if (!MusicPlaying(s)) {
        StartMusic(s, e);
        return;
    }
    for (GameEvent& w : s.Waiting) {
        if (w == e) return;
        if (w == GameEvent::None) {
            w = e;
            return;
        }
    }
}

// Play starts: the title tune fades out, and no longer waits to come back.
void EndTitleTune(Synth& s) {
    for (GameEvent& w : s.Waiting)
        if (IsTitleTune(w)) w = GameEvent::None;
    if (s.Waiting[0] == GameEvent::None) s.Waiting = {s.Waiting[1], GameEvent::None};
    if (IsTitleTune(s.Tune) && s.TuneFadeLeft == 0) s.TuneFadeLeft = kTuneFadeSamples;
}

// What it costs to take voice c for event e of priority p: negative when it
// may not be taken; otherwise the lower the better: a free voice, then one
// that plays the same event (a repeat takes over its own sound), then the
// least important sound.
int TakeCost(const Synth& s, const Channel& c, GameEvent e, SoundPriority p) {
    if (c.Effect.Tones == nullptr) return 0;
    const int playing = static_cast<int>(c.EffectPriority);
    if (c.EffectBatch == s.Batch) return p > c.EffectPriority ? 20 + playing : -1;
    if (c.EffectPriority > p) return -1;
    return c.EffectEvent == e ? 1 : 2 + playing;
}

void StartEffect(Synth& s, GameEvent e, const Sound& sound) {
    // A repeat within the gap is not heard: the first one goes on.
    for (const Channel& c : s.Channels)
        if (c.EffectEvent == e && c.EffectAge < sound.RetriggerGapSamples) return;
    std::array<size_t, kVoiceCount> target = {0, 1, 2, 3};
    // An effect with one tonal part (pulse or triangle) plays it on whichever
    // tonal voice costs least: its own first, then the other pulse, then the
    // third, so that sounds of one frame find room beside one another.
    size_t tonalParts = 0, written = 0;
    for (size_t v = 0; v < kVoiceCount; ++v) {
        if (v == static_cast<size_t>(Voice::Noise) || sound.Voices[v].empty()) continue;
        ++tonalParts;
        written = v;
    }
    if (tonalParts == 1) {
        int best = -1;
        for (size_t v : {size_t(0), size_t(1), size_t(2)}) {
            const int cost = TakeCost(s, s.Channels[v], e, sound.Priority);
            if (cost < 0) continue;
            const int distance = v == written ? 0 : (v < 2 && written < 2) ? 1 : 2;
            const int key = cost * 4 + distance;
            if (best < 0 || key < best) {
                best = key;
                target[written] = v;
            }
        }
    }
    for (size_t v = 0; v < kVoiceCount; ++v) {
        if (sound.Voices[v].empty()) continue;
        Channel& c = s.Channels[target[v]];
        if (TakeCost(s, c, e, sound.Priority) < 0) continue;
        if (c.Effect.Tones != nullptr) {
            c.Fading = c.Effect;
            FadeOscillator(c.Fading, kCutFadeSamples);
        }
        StartOscillator(c.Effect, sound.Voices[v], false);
        c.EffectEvent = e;
        c.EffectPriority = sound.Priority;
        c.EffectAge = 0;
        c.EffectBatch = s.Batch;
    }
}

int32_t BusGainQ16(const Synth& s, SoundBus bus) {
    return (int32_t{s.BusVolume[static_cast<size_t>(bus)]} << 16) / kBusVolumeMax;
}

}  // namespace

void ResetSynth(Synth& s) {
    const auto volumes = s.BusVolume;
    s = Synth{};
    s.BusVolume = volumes;
}

void SetBusVolume(Synth& s, SoundBus bus, int volume) {
    s.BusVolume[static_cast<size_t>(bus)] = static_cast<uint8_t>(std::clamp(volume, 0, kBusVolumeMax));
}

int BusVolume(const Synth& s, SoundBus bus) { return s.BusVolume[static_cast<size_t>(bus)]; }

void StartSound(Synth& s, GameEvent e) {
    const auto index = static_cast<size_t>(e);
    if (e == GameEvent::None || index >= GetSoundBank().Sounds.size()) return;
    const Sound& sound = SoundOf(e);
    if (e != GameEvent::CheatAccepted && e != GameEvent::TitleShown) EndTitleTune(s);
    switch (sound.Kind) {
        case SoundKind::Effect: StartEffect(s, e, sound); break;
        case SoundKind::Jingle: QueueMusic(s, e); break;
        case SoundKind::LoopTune:
            // The title again: the tune goes on (or comes back at once).
            if (s.Tune == e) s.TuneFadeLeft = 0;
            else QueueMusic(s, e);
            break;
    }
}

void StartSounds(Synth& s, const FrameEvents& events) {
    for (GameEvent e : events) StartSound(s, e);
}

void RenderSound(Synth& s, int16_t* out, int count) {
    const int32_t effectGain = BusGainQ16(s, SoundBus::Effects);
    const int32_t musicGain = BusGainQ16(s, SoundBus::Music);
    // The mix of one block: what is still to come from before, then the
    // block's samples, then room for the voices' look-ahead.
    std::array<int32_t, kRenderBlock + kMixRingSize> mix;
    std::array<int32_t, kRenderBlock> fadeGains;
    for (int start = 0; start < count; start += static_cast<int>(kRenderBlock)) {
        const uint32_t n = std::min(kRenderBlock, static_cast<uint32_t>(count - start));
        std::copy(s.Ring.begin(), s.Ring.end(), mix.begin());
        std::fill(mix.begin() + kMixRingSize, mix.begin() + kMixRingSize + n, 0);
        // The music's samples in this block: all of them, or those before
        // the end of the title tune's fade, each at its own gain.
        uint32_t musicCount = n;
        const int32_t* musicGains = nullptr;
        bool tuneEnds = false;
        if (s.TuneFadeLeft > 0) {
            const uint32_t left = s.TuneFadeLeft - 1;  // samples still heard
            musicCount = std::min(n, left);
            for (uint32_t i = 0; i < musicCount; ++i)
                fadeGains[i] = static_cast<int32_t>(int64_t{musicGain} * (left - i) / kTuneFadeSamples);
            musicGains = fadeGains.data();
            tuneEnds = left < n;
            s.TuneFadeLeft = tuneEnds ? 0 : s.TuneFadeLeft - n;
        }
        for (size_t v = 0; v < kVoiceCount; ++v) {
            Channel& c = s.Channels[v];
            const auto voice = static_cast<Voice>(v);
            // The music runs on under an effect so that it keeps its time,
            // and is heard again from the sample after the effect's end.
            const uint32_t effectTook =
                c.Effect.Tones == nullptr ? 0 : PlayBlock(c.Effect, voice, effectGain, nullptr, mix.data(), n);
            const uint32_t underEffect = std::min(effectTook, musicCount);
            if (underEffect > 0) PlayBlock(c.Music, voice, 0, nullptr, nullptr, underEffect);
            if (musicCount > underEffect)
                PlayBlock(c.Music, voice, musicGain, musicGains == nullptr ? nullptr : musicGains + underEffect,
                          mix.data() + underEffect, musicCount - underEffect);
            if (c.Fading.Tones != nullptr) PlayBlock(c.Fading, voice, effectGain, nullptr, mix.data(), n);
            c.EffectAge = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, uint64_t{c.EffectAge} + n));
        }
        if (tuneEnds) StopMusic(s);
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t in = mix[i];
            s.HighPassOutQ16 = (int64_t{in - s.HighPassIn} << 16) + ((s.HighPassOutQ16 * kHighPassR) >> 16);
            s.HighPassIn = in;
            const int64_t mixed = (s.HighPassOutQ16 + 32768) >> 16;
            out[start + static_cast<int>(i)] = static_cast<int16_t>(std::clamp<int64_t>(mixed, -32767, 32767));
        }
        std::copy(mix.begin() + n, mix.begin() + n + kMixRingSize, s.Ring.begin());
    }
    if (!MusicPlaying(s)) {
        s.Tune = GameEvent::None;
        StartWaitingMusic(s);
    }
    ++s.Batch;
}

void RenderFrameSound(Synth& s, const FrameEvents& events, int16_t* out) {
    StartSounds(s, events);
    RenderSound(s, out, kSamplesPerFrame);
}

bool SynthBusy(const Synth& s) {
    for (const Channel& c : s.Channels)
        if (c.Effect.Tones != nullptr || c.Music.Tones != nullptr || c.Fading.Tones != nullptr) return true;
    return s.Waiting[0] != GameEvent::None;
}
