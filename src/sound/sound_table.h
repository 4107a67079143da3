// The sound table: one row per game event, saying in text what the chip
// plays for it (an effect, a jingle or the looping title tune).
#pragma once

#include <cstdint>
#include <span>

#include "state/events.h"

enum class SoundKind : uint8_t {
    Effect,    // plays once on its voices, over any music
    Jingle,    // a tune played once; replaces any tune
    LoopTune,  // a tune that plays until an event of the game stops it
};

// How much a sound matters when voices are short: a sound never takes a voice
// from a more important one that still plays.
enum class SoundPriority : uint8_t {
    Routine,  // steps, score ticks: frequent and small
    Action,   // shots, bounces, the player's own moves
    Event,    // hits, catches, successes, timers
    Major,    // losing a life, a crash, a subgame's start and end
};

// What an effect fired again while it still plays does. Whatever the rule,
// the repeat is heard: the sound that was playing fades out in a few
// milliseconds and the new one starts from its attack.
enum class SoundRepeat : uint8_t {
    Restart,  // starts again on the voices it plays on
    Layer,    // a single-part effect sounds beside itself on a free voice, else restarts
    Hold,     // within its gap the first one goes on: a sound held while two things touch
};

struct SoundRow {
    GameEvent Event;
    SoundKind Kind;
    SoundPriority Priority;
    SoundRepeat Repeat;       // what a repeat while it plays does
    uint16_t RetriggerGapMs;  // Hold: a repeat sooner than this lets the first go on
    const char* Text;         // see ParseSound for the notation
};

std::span<const SoundRow> SoundTable();
