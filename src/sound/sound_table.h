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

struct SoundRow {
    GameEvent Event;
    SoundKind Kind;
    SoundPriority Priority;
    uint16_t RetriggerGapMs;  // a repeat sooner than this is ignored (0: always restarts)
    const char* Text;         // see ParseSound for the notation
};

std::span<const SoundRow> SoundTable();
