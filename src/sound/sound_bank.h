// The game's sounds as the synthesizer plays them: every row of the sound
// table turned from its text into lists of tones, one list per voice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sound/sound_table.h"
#include "state/events.h"

constexpr int kSampleRate = 48000;
constexpr int kSamplesPerMs = kSampleRate / 1000;

// The four voices of the chip: two pulse waves with a choice of duty, a
// triangle and a noise generator.
enum class Voice : uint8_t { PulseA = 0, PulseB = 1, Triangle = 2, Noise = 3 };
constexpr int kVoiceCount = 4;

// One stretch of sound on one voice: pitch and loudness slide in straight
// lines from their first to their last value over its length.
struct Tone {
    uint32_t Samples = 0;
    uint32_t FromMilliHz = 0;  // noise: the rate at which the shift register steps
    uint32_t ToMilliHz = 0;
    uint8_t FromVolume = 0;  // 0..15
    uint8_t ToVolume = 0;
    uint8_t Duty = 2;        // pulses: 0..3 = 12.5, 25, 50, 75 %; noise: 1 = short, metallic loop
    bool Restart = false;    // starts the wave afresh: a new note (the noise register runs on)
    uint8_t Vibrato = 0;     // depth of a 5.5 Hz vibrato, 1/4096 of the pitch (0: none)
};

struct Sound {
    SoundKind Kind = SoundKind::Effect;
    SoundPriority Priority = SoundPriority::Action;
    SoundRepeat Repeat = SoundRepeat::Restart;
    uint32_t RetriggerGapSamples = 0;  // Hold: a repeat sooner than this is not started
    std::array<std::vector<Tone>, kVoiceCount> Voices;  // an empty list: voice not used
    uint32_t LengthSamples = 0;  // the longest voice
    // A tune's sections, where '%' marks them: for each, the index of every
    // voice's first tone there (the first section, at the start, included;
    // a tune without marks has that one alone). Play that comes back to a
    // tune may take it up at a section's start.
    std::vector<std::array<uint32_t, kVoiceCount>> Sections;
};

// Turns one row's text into tones. The text is parts separated by '|', each
// a voice letter (A, B pulses, T triangle, N noise) followed by words:
//   dN            duty of the pulse (0..3), or noise mode (0 long, 1 short)
//   MS:HZ[-HZ]:V[-V]  a tone: length in ms, pitch (slides to the second
//                 value), volume 0..15 (slides to the second value)
//   tMS           tunes: length of a sixteenth note in ms
//   vA-B          tunes: each note starts at volume A and fades to B
//   c5/2 f#4/1 r/4    tunes: a note (name, sharp, octave) or rest, and its
//                 length in sixteenths; each note ends with a short release
//   pD  px        tunes: pluck each note, its first 30 ms at pulse duty D; px: no pluck
//   ~N            tunes: notes longer than a quarter of a second then get a
//                 vibrato of depth N/4096 of their pitch (0: none)
//   k/2 s/2 h/1 o/2   tunes: drums on the triangle or the noise: kick,
//                 snare, closed and open hat, at the part's first volume
//   <N            tunes: the note or rest before is N sixteenths shorter
//   %             tunes: a section starts here; every voice of the tune marks
//                 the same sections at the same times
// Every part starts each note (and every jump in volume) with a short
// attack, and a part that ends loud ends with a short release, so that no
// sound starts or stops with a click.
// On a fault returns nullopt and says where in error.
std::optional<Sound> ParseSound(const std::string& text, SoundKind kind, uint32_t gapMs,
                                std::string& error);
// Every note and drum starts from silence with a short attack, so a sound
// never begins with a step, however soft its first tone.

// Every event's sound, parsed once. Built on first use; safe to call from
// any thread after that (and the first call is thread-safe too).
struct SoundBank {
    std::array<Sound, kGameEventCount> Sounds;
    std::array<std::string, kGameEventCount> Faults;  // non-empty: that row failed to parse
};
const SoundBank& GetSoundBank();

// The frequency of a note in thousandths of a hertz: MIDI numbering, A4 = 69.
uint32_t NoteMilliHz(int midiNote);
