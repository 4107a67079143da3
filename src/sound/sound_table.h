// The sound table: one row per game event, saying in text what the chip
// plays for it (an effect, a jingle or the looping title tune).
#pragma once

#include <cstdint>
#include <span>

#include "sound/sound_bank.h"

struct SoundRow {
    GameEvent Event;
    SoundKind Kind;
    SoundPriority Priority;
    SoundRepeat Repeat;       // what a repeat while it plays does
    uint16_t RetriggerGapMs;  // Hold: a repeat sooner than this lets the first go on
    const char* Text;         // see ParseSound for the notation
};

std::span<const SoundRow> SoundTable();
