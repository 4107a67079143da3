// The chip synthesizer: four voices (two pulses, a triangle, noise), each
// playing an effect over the music, mixed to 48 kHz mono 16-bit samples.
//
// Timing rule: one game frame is kSamplesPerFrame samples (33 ms at 48 kHz,
// 1584 samples, the game's own frame period), and a frame's events start
// their sounds at the first sample of that frame. So the sound of a run is a
// pure function of the sequence of per-frame event lists. A live front end
// may apply events at its own audio block boundaries instead; the sounds are
// the same, only where they start moves.
//
// Headroom: every voice peaks at kVoicePeak, and four of them together stay
// below the 16-bit limit, so mixing never clips and needs no limiter.
#pragma once

#include <array>
#include <cstdint>

#include "game/frame.h"
#include "sound/sound_bank.h"
#include "state/events.h"

constexpr int kSamplesPerFrame = kSamplesPerMs * kFramePeriodMs;
constexpr int kVolumeSteps = 15;
constexpr int kVoicePeak = 7650;  // 15 volume steps of 510
static_assert(kVoicePeak * kVoiceCount < 32767, "the mix must not clip");

// One voice's player: walks a list of tones sample by sample.
struct Oscillator {
    const std::vector<Tone>* Tones = nullptr;  // nullptr: silent
    bool Loops = false;
    uint32_t Next = 0;  // index of the tone after the current one
    uint32_t Left = 0;  // samples left in the current tone
    uint32_t Phase = 0;
    int64_t IncQ16 = 0;  // phase step per sample, 16 more fraction bits
    int64_t IncSlideQ16 = 0;
    int32_t VolumeQ16 = 0;
    int32_t VolumeSlideQ16 = 0;
    uint8_t Duty = 2;
    uint16_t Noise = 1;  // the 15-bit shift register
};

struct Channel {
    Oscillator Effect;  // wins over the music while it plays
    Oscillator Music;
    GameEvent EffectEvent = GameEvent::None;
    uint32_t EffectAge = UINT32_MAX;  // samples since the last effect started
};

struct Synth {
    std::array<Channel, kVoiceCount> Channels;
    GameEvent Tune = GameEvent::None;  // the jingle or looping tune playing
};

// Silence: stops every effect and tune.
void ResetSynth(Synth& s);

// Starts the sound of one event: an effect on its voices, or a tune. Any
// event of the game but a cheat stops the looping title tune: it belongs to
// the title alone.
void StartSound(Synth& s, GameEvent e);
void StartSounds(Synth& s, const FrameEvents& events);

// Renders count samples of the mix into out.
void RenderSound(Synth& s, int16_t* out, int count);

// One game frame of sound: the frame's events, then kSamplesPerFrame samples.
void RenderFrameSound(Synth& s, const FrameEvents& events, int16_t* out);

// True while any voice still sounds (an effect or a tune).
bool SynthBusy(const Synth& s);
