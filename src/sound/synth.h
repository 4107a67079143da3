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
// Voices: the music (the tunes and the jingles) has four voices of its own
// and the effects have four more, so no effect ever takes a note from the
// music, at any volume. An effect takes the effect voices its row names (an
// effect with a single pulse or triangle part may take any of those three
// voices), but never one that a more important effect still plays, and never
// one that another sound of the same frame has just taken unless it matters
// more. A sound taken off a voice fades out in a few milliseconds while the
// new one starts from its attack, so a take-over never clicks; a sound fired
// again while it plays is heard again, by its row's repeat rule.
//
// Buses: the music and the effects each have a volume 0..10; 10, the
// default, plays them as written. Each bus is mixed on its own and the two
// are added; a caller may tap each bus before they are.
//
// Tunes: the title tune belongs to the title and fades when anything else
// happens; the hotel's tune plays from HotelShown (play coming into the
// hotel) until play leaves it (a subgame, a capture, a jingle, the title),
// and only while music in play is on. Each fades out in its own time. The
// hotel's tune, when it comes again, starts at the section after the one it
// left (so short stays go through its sections, not its first bars again).
//
// Headroom: every voice peaks at kVoicePeak; the effects' four voices
// together stay below the 16-bit limit. With the music on top the mix passes
// a soft knee above kKneeLevel that bends eight voices at full volume into
// range, so the mix never clips. Before that it passes a gentle high-pass
// (about 10 Hz) that keeps it centred on zero.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "base/screen.h"
#include "sound/sound_bank.h"
#include "sound/voice.h"
#include "state/events.h"

constexpr int kSamplesPerFrame = kSamplesPerMs * kFramePeriodMs;
constexpr int kVolumeSteps = 15;
constexpr int kVoicePeak = 7650;  // 15 volume steps of 510
static_assert(kVoicePeak * kVoiceCount < 32767, "the effects alone must not clip");
constexpr int kKneeLevel = 24576;  // three quarters of full scale: below it the mix is as drawn

enum class SoundBus : uint8_t { Music = 0, Effects = 1 };
constexpr int kBusCount = 2;
constexpr int kBusVolumeMax = 10;

// One voice of the chip, twice: its effect voice (with the fade of the last
// effect taken off it) and its music voice.
struct Channel {
    Oscillator Effect;
    Oscillator Music;
    Oscillator Fading;  // the last effect taken off this voice, fading out
    GameEvent EffectEvent = GameEvent::None;
    SoundPriority EffectPriority = SoundPriority::Routine;
    uint32_t EffectAge = UINT32_MAX;  // samples since the last effect started
    uint32_t EffectBatch = 0;         // the batch of starts it came with
};

struct Synth {
    std::array<Channel, kVoiceCount> Channels;
    GameEvent Tune = GameEvent::None;  // the jingle or looping tune playing
    std::array<GameEvent, 2> Waiting{};  // tunes that start when the one playing ends, in order
    uint32_t TuneFadeLeft = 0;           // samples left of the looping tune's fade-out
    uint32_t TuneFadeLength = 0;         // the whole of that fade
    bool MusicInPlay = true;             // the hotel's tune may play
    bool InHotel = false;                // play is in the hotel (since HotelShown, until it leaves)
    uint8_t HotelSection = 0;            // the section the hotel's tune starts from when it next comes
    std::array<uint8_t, kBusCount> BusVolume{kBusVolumeMax, kBusVolumeMax};
    // Sounds started between two renders are one frame's: they count as one
    // batch and do not take voices from one another.
    uint32_t Batch = 1;
    // The mix still to come: Ring[i] is added to the i-th sample after the
    // last one rendered (the voices draw ahead of the output).
    std::array<int32_t, kMixRingSize> Ring{};       // the effects'
    std::array<int32_t, kMixRingSize> MusicRing{};  // the music's
    int32_t HighPassIn = 0;
    int64_t HighPassOutQ16 = 0;
};

// The fields a save state keeps (state/state_io.h).
template <class Io, class S>
    requires std::is_same_v<std::remove_const_t<S>, Synth>
void StateFields(Io& io, S& s) {
    for (auto& c : s.Channels) {
        StateFields(io, c.Effect);
        StateFields(io, c.Music);
        StateFields(io, c.Fading);
        io.Below(c.EffectEvent, kGameEventCount);
        io.Within(c.EffectPriority, SoundPriority::Routine, SoundPriority::Major);
        io(c.EffectAge);
        io(c.EffectBatch);
    }
    io.Below(s.Tune, kGameEventCount);
    for (auto& e : s.Waiting) io.Below(e, kGameEventCount);
    io(s.TuneFadeLeft);
    io(s.TuneFadeLength);
    io(s.InHotel);
    io.Below(s.HotelSection, GetSoundBank().Sounds[static_cast<size_t>(GameEvent::HotelShown)].Sections.size());
    for (auto& v : s.BusVolume) io.Within(v, 0, kBusVolumeMax);
    io(s.Batch);
    io.Bytes(s.Ring.data(), sizeof s.Ring);
    io.Bytes(s.MusicRing.data(), sizeof s.MusicRing);
    io(s.HighPassIn);
    io(s.HighPassOutQ16);
}

// Silence: stops every effect and tune. The bus volumes and music in play
// stay as they were.
void ResetSynth(Synth& s);

// The volume of a bus, 0 (silent) to kBusVolumeMax (as written); values
// outside are clamped.
void SetBusVolume(Synth& s, SoundBus bus, int volume);
int BusVolume(const Synth& s, SoundBus bus);

// Music in play: the hotel's tune on (the default) or off. Off fades a
// playing hotel tune; on starts it again if play is in the hotel.
void SetMusicInPlay(Synth& s, bool on);

// Starts the sound of one event: an effect on its voices, or a tune. Any
// event of the game but a cheat fades out the looping title tune: it belongs
// to the title alone. A jingle that comes while another plays follows it.
void StartSound(Synth& s, GameEvent e);
void StartSounds(Synth& s, const FrameEvents& events);

// Each bus's samples as mixed, before the two are added (for measuring: the
// music bus is untouched by any effect). Either pointer may be null.
struct BusTaps {
    int32_t* Music = nullptr;
    int32_t* Effects = nullptr;
};

// Renders count samples of the mix into out (and each bus into taps).
void RenderSound(Synth& s, int16_t* out, int count, const BusTaps& taps = {});

// One game frame of sound: the frame's events, then kSamplesPerFrame samples.
void RenderFrameSound(Synth& s, const FrameEvents& events, int16_t* out);

// True while any voice still sounds (an effect, a fade or a tune).
bool SynthBusy(const Synth& s);
