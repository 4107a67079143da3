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
    uint16_t RetriggerGapMs;  // a repeat sooner than this is ignored (0: always restarts)
    const char* Text;         // see ParseSound for the notation
};

std::span<const SoundRow> SoundTable();
