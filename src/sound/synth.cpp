// The synthesizer's mixer: which voice each effect gets, the tunes and their
// order, the two buses, the high-pass and the soft knee on the mix. All arithmetic is in
// integers, so the same events give the same samples on any machine.
#include "sound/synth.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint32_t kCutFadeSamples = 4 * kSamplesPerMs;      // an effect taken off its voice fades this fast
constexpr uint32_t kTitleFadeSamples = 50 * kSamplesPerMs;   // the title tune's fade when play starts
constexpr uint32_t kHotelFadeSamples = 400 * kSamplesPerMs;  // the hotel's tune as play leaves the hotel
// The high-pass: y = x - x' + R y', R = 1 - 2 pi 10 Hz / 48 kHz, in 1/65536.
constexpr int64_t kHighPassR = 65450;
// The soft knee: above kKneeLevel the mix rises by this share of what it
// would, so that eight voices at full volume (and a band-limited jump's
// overshoot) end just inside full scale.
constexpr int64_t kLoudestMix = int64_t{2} * kVoiceCount * kVoicePeak * 21 / 20;
constexpr int64_t kKneeSlopeQ16 = ((32767 - kKneeLevel) << 16) / (kLoudestMix - kKneeLevel);
// The mix is drawn voice by voice in blocks of this many samples.
constexpr uint32_t kRenderBlock = 256;

const Sound& SoundOf(GameEvent e) { return GetSoundBank().Sounds[static_cast<size_t>(e)]; }

bool MusicPlaying(const Synth& s) {
    for (const Channel& c : s.Channels)
        if (c.Music.Tones != nullptr) return true;
    return false;
}

// The section a tune starts from: the hotel's where it is to go on, any
// other tune's first.
size_t StartSection(const Synth& s, GameEvent e) {
    const size_t sections = SoundOf(e).Sections.size();
    return e == GameEvent::HotelShown && s.HotelSection < sections ? s.HotelSection : 0;
}

void StartMusic(Synth& s, GameEvent e) {
    const Sound& sound = SoundOf(e);
    const size_t section = StartSection(s, e);
    s.Tune = e;
    s.TuneFadeLeft = 0;
    for (size_t v = 0; v < kVoiceCount; ++v) {
        Oscillator& music = s.Channels[v].Music;
        if (sound.Voices[v].empty()) {
            music.Tones = nullptr;
            continue;
        }
        StartOscillator(music, sound.Voices[v], sound.Kind == SoundKind::LoopTune);
        if (section > 0) music.Next = sound.Sections[section][v];  // a section starts each voice on a note
    }
}

// The section of the tune playing now (by its first voice's tone), and so
// the one after it, which the hotel's tune takes up when it comes again.
void NoteNextSection(Synth& s) {
    if (s.Tune != GameEvent::HotelShown) return;
    const Sound& sound = SoundOf(s.Tune);
    for (size_t v = 0; v < kVoiceCount; ++v) {
        const Oscillator& music = s.Channels[v].Music;
        if (music.Tones == nullptr || sound.Voices[v].empty()) continue;
        const uint32_t playing = music.Next > 0 ? music.Next - 1 : 0;  // the tone sounding now
        size_t section = 0;
        while (section + 1 < sound.Sections.size() && sound.Sections[section + 1][v] <= playing) ++section;
        s.HotelSection = static_cast<uint8_t>((section + 1) % sound.Sections.size());
        return;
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

// A tune: at once if no music plays, else after what plays (a fading tune
// or a jingle), unless it is already waiting.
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

// A looping tune's time is over: it fades out (in its own time) and no
// longer waits to come.
void EndLoopTune(Synth& s, GameEvent tune, uint32_t fade) {
    for (GameEvent& w : s.Waiting)
        if (w == tune) w = GameEvent::None;
    if (s.Waiting[0] == GameEvent::None) s.Waiting = {s.Waiting[1], GameEvent::None};
    if (s.Tune == tune && s.TuneFadeLeft == 0) {
        NoteNextSection(s);
        s.TuneFadeLeft = fade;
        s.TuneFadeLength = fade;
    }
}

// A looping tune wanted (again): it goes on, or follows what plays (a tune
// fading out, itself too, fades to the end first: coming back to full
// volume at once would be a step).
void WantLoopTune(Synth& s, GameEvent tune) {
    if (s.Tune != tune || s.TuneFadeLeft > 0) QueueMusic(s, tune);
}

// Events that take play out of the hotel, and with it the hotel's tune.
bool LeavesTheHotel(GameEvent e) {
    return e == GameEvent::SubgameSetUp || e == GameEvent::Caught || e == GameEvent::TitleShown ||
           e == GameEvent::MuseumCard || SoundOf(e).Kind == SoundKind::Jingle;
}

// What it costs to take voice c for event e: negative when it may not be
// taken; otherwise the lower the better: for a sound that restarts, the
// voice it plays on; then a free voice; then one that plays the same event
// (a layered sound beside itself); then the least important sound.
int TakeCost(const Synth& s, const Channel& c, GameEvent e, const Sound& sound) {
    if (c.Effect.Tones == nullptr) return 1;
    const bool own = c.EffectEvent == e;
    const int playing = static_cast<int>(c.EffectPriority);
    if (c.EffectBatch == s.Batch) return sound.Priority > c.EffectPriority ? 21 + playing : -1;
    if (own && sound.Repeat == SoundRepeat::Restart) return 0;
    if (c.EffectPriority > sound.Priority) return -1;
    return own ? 2 : 3 + playing;
}

// Takes the voice's effect off it: a sound already heard fades out on the
// voice's fade (one not yet heard, started in this same batch, just goes).
void TakeOff(Channel& c) {
    if (c.Effect.Tones == nullptr || c.EffectAge == 0) return;
    c.Fading = c.Effect;
    FadeOscillator(c.Fading, kCutFadeSamples);
}

void StartEffect(Synth& s, GameEvent e, const Sound& sound) {
    // A held sound repeated within its gap goes on.
    if (sound.Repeat == SoundRepeat::Hold)
        for (const Channel& c : s.Channels)
            if (c.EffectEvent == e && c.Effect.Tones != nullptr && c.EffectAge < sound.RetriggerGapSamples) return;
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
            const int cost = TakeCost(s, s.Channels[v], e, sound);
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
        if (TakeCost(s, c, e, sound) < 0) continue;
        TakeOff(c);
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
    const bool musicInPlay = s.MusicInPlay;
    s = Synth{};
    s.BusVolume = volumes;
    s.MusicInPlay = musicInPlay;
}

void SetBusVolume(Synth& s, SoundBus bus, int volume) {
    s.BusVolume[static_cast<size_t>(bus)] = static_cast<uint8_t>(std::clamp(volume, 0, kBusVolumeMax));
}

int BusVolume(const Synth& s, SoundBus bus) { return s.BusVolume[static_cast<size_t>(bus)]; }

void SetMusicInPlay(Synth& s, bool on) {
    if (s.MusicInPlay == on) return;
    s.MusicInPlay = on;
    if (!on) EndLoopTune(s, GameEvent::HotelShown, kHotelFadeSamples);
    else if (s.InHotel) WantLoopTune(s, GameEvent::HotelShown);
}

void StartSound(Synth& s, GameEvent e) {
    const auto index = static_cast<size_t>(e);
    if (e == GameEvent::None || index >= GetSoundBank().Sounds.size()) return;
    const Sound& sound = SoundOf(e);
    if (e != GameEvent::CheatAccepted && e != GameEvent::TitleShown)
        EndLoopTune(s, GameEvent::TitleShown, kTitleFadeSamples);
    if (e == GameEvent::HotelShown) {
        s.InHotel = true;
        if (s.MusicInPlay) WantLoopTune(s, e);
        return;
    }
    if (LeavesTheHotel(e)) {
        s.InHotel = false;
        EndLoopTune(s, GameEvent::HotelShown, kHotelFadeSamples);
    }
    switch (sound.Kind) {
        case SoundKind::Effect: StartEffect(s, e, sound); break;
        case SoundKind::Jingle: QueueMusic(s, e); break;
        case SoundKind::LoopTune: WantLoopTune(s, e); break;
    }
}

void StartSounds(Synth& s, const FrameEvents& events) {
    for (GameEvent e : events) StartSound(s, e);
}

namespace {

// The soft knee on the mix: as drawn up to kKneeLevel, then bent.
int16_t Knee(int64_t x) {
    const int64_t magnitude = x < 0 ? -x : x;
    if (magnitude <= kKneeLevel) return static_cast<int16_t>(x);
    const int64_t bent = std::min<int64_t>(32767, kKneeLevel + (((magnitude - kKneeLevel) * kKneeSlopeQ16) >> 16));
    return static_cast<int16_t>(x < 0 ? -bent : bent);
}

}  // namespace

void RenderSound(Synth& s, int16_t* out, int count, const BusTaps& taps) {
    const int32_t effectGain = BusGainQ16(s, SoundBus::Effects);
    const int32_t musicGain = BusGainQ16(s, SoundBus::Music);
    // Each bus's mix of one block: what is still to come from before, then
    // the block's samples, then room for the voices' look-ahead.
    std::array<int32_t, kRenderBlock + kMixRingSize> effects, music;
    std::array<int32_t, kRenderBlock> fadeGains;
    for (int start = 0; start < count; start += static_cast<int>(kRenderBlock)) {
        const uint32_t n = std::min(kRenderBlock, static_cast<uint32_t>(count - start));
        std::copy(s.Ring.begin(), s.Ring.end(), effects.begin());
        std::fill(effects.begin() + kMixRingSize, effects.begin() + kMixRingSize + n, 0);
        std::copy(s.MusicRing.begin(), s.MusicRing.end(), music.begin());
        std::fill(music.begin() + kMixRingSize, music.begin() + kMixRingSize + n, 0);
        // The music's samples in this block: all of them, or those before
        // the end of a looping tune's fade, each at its own gain.
        uint32_t musicCount = n;
        const int32_t* musicGains = nullptr;
        bool tuneEnds = false;
        if (s.TuneFadeLeft > 0) {
            const uint32_t left = s.TuneFadeLeft - 1;  // samples still heard
            const uint32_t length = std::max(s.TuneFadeLength, s.TuneFadeLeft);
            musicCount = std::min(n, left);
            for (uint32_t i = 0; i < musicCount; ++i)
                fadeGains[i] = static_cast<int32_t>(int64_t{musicGain} * (left - i) / length);
            musicGains = fadeGains.data();
            tuneEnds = left < n;
            s.TuneFadeLeft = tuneEnds ? 0 : s.TuneFadeLeft - n;
        }
        for (size_t v = 0; v < kVoiceCount; ++v) {
            Channel& c = s.Channels[v];
            const auto voice = static_cast<Voice>(v);
            if (c.Effect.Tones != nullptr) PlayBlock(c.Effect, voice, effectGain, nullptr, effects.data(), n);
            if (c.Fading.Tones != nullptr) PlayBlock(c.Fading, voice, effectGain, nullptr, effects.data(), n);
            if (c.Music.Tones != nullptr && musicCount > 0)
                PlayBlock(c.Music, voice, musicGain, musicGains, music.data(), musicCount);
            c.EffectAge = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, uint64_t{c.EffectAge} + n));
        }
        if (tuneEnds) StopMusic(s);
        for (uint32_t i = 0; i < n; ++i) {
            const int32_t in = effects[i] + music[i];
            s.HighPassOutQ16 = (int64_t{in - s.HighPassIn} << 16) + ((s.HighPassOutQ16 * kHighPassR) >> 16);
            s.HighPassIn = in;
            out[start + static_cast<int>(i)] = Knee((s.HighPassOutQ16 + 32768) >> 16);
        }
        if (taps.Music != nullptr) std::copy(music.begin(), music.begin() + n, taps.Music + start);
        if (taps.Effects != nullptr) std::copy(effects.begin(), effects.begin() + n, taps.Effects + start);
        std::copy(effects.begin() + n, effects.begin() + n + kMixRingSize, s.Ring.begin());
        std::copy(music.begin() + n, music.begin() + n + kMixRingSize, s.MusicRing.begin());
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
