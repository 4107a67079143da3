// One voice's player: walks a list of tones a run at a time and draws the
// wave of its voice (a pulse with band-limited jumps, a triangle that starts
// each note at its zero crossing, or a noise register that runs free, its
// changes of level band-limited like the pulse's jumps).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "sound/sound_bank.h"

// Samples the voices' output waits before it leaves the mixer, so that a
// pulse's jump can be smoothed on both sides (a sixth of a millisecond).
constexpr int kMixDelay = 8;
constexpr int kMixRingSize = 32;  // the mix carried past a block: above the delay plus the jump's spread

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
    uint8_t Vibrato = 0;  // depth of the current tone's vibrato, 1/4096 of its pitch
    uint32_t VibratoPhase = 0;
    uint16_t Noise = 0x4D2B;  // the 15-bit shift register: seeded once, never reset by a new sound
    uint16_t LoopNoise = 0;   // a looping tune's register at its start: each time round sounds the same
};

// A tone list of the sound bank as a number a save state can keep: 0 for
// none, else 1 + its event * kVoiceCount + its voice.
constexpr uint32_t kToneListCodes = 1 + kGameEventCount * kVoiceCount;
uint32_t ToneListCode(const std::vector<Tone>* tones);
const std::vector<Tone>* ToneListOfCode(uint32_t code);  // code below kToneListCodes

// The fields a save state keeps (state/state_io.h).
template <class Io, class O>
    requires std::is_same_v<std::remove_const_t<O>, Oscillator>
void StateFields(Io& io, O& o) {
    uint32_t tones = ToneListCode(o.Tones);
    io.Below(tones, kToneListCodes);
    if constexpr (Io::kReading) o.Tones = ToneListOfCode(tones);
    io(o.Loops);
    io(o.Next);
    if (o.Tones && o.Next > o.Tones->size()) io.Fail();
    io(o.Left);
    io(o.Phase);
    io(o.IncQ16);
    io(o.IncSlideQ16);
    io(o.VolumeQ16);
    io(o.VolumeSlideQ16);
    io.Within(o.Duty, 0, 3);
    io(o.Vibrato);
    io(o.VibratoPhase);
    io(o.Noise);
    io(o.LoopNoise);
}

// Starts a list of tones from its beginning. The noise register runs on
// (a looping list takes it back to where it was here at each turn).
void StartOscillator(Oscillator& o, const std::vector<Tone>& tones, bool loops);

// Turns a playing oscillator into a short fade of what it was playing: its
// volume slides to zero over the given samples and then it stops.
void FadeOscillator(Oscillator& o, uint32_t samples);

// Plays the oscillator for up to count samples into mix, scaled by gainQ16
// (65536: as written), or by gainsQ16[i] at sample i when gainsQ16 is given.
// Sample i's bare wave goes to mix[i + kMixDelay] and the smoothing of a
// pulse's jump to mix[i .. i + kStepTaps), so mix holds count + kMixRingSize
// values. Without mix it only keeps time (phase, tones, noise register).
// Returns the samples it took: count, or, when its tones ran out, up to and
// including the one at which it found that they had (it is silent then).
uint32_t PlayBlock(Oscillator& o, Voice voice, int32_t gainQ16, const int32_t* gainsQ16, int32_t* mix,
                   uint32_t count);
