// Save states of the session: the live game (with its texts, the wall's
// picture and the screen), the synthesizer, the host's own state (pause,
// held moves, frame counts, the options screen, the calm picture's watch and
// the run being recorded) and the run being watched or the demo, if one is
// shown (its text, how far it has played and its game), as bytes of one
// fixed size, so that a front end's
// save states, rewind and netplay can keep them. The bytes begin with a mark,
// a format version and a checksum; anything else is refused whole.
#pragma once

#include <cstddef>
#include <cstdint>

// Every state takes exactly this many bytes (the unused end is zero).
constexpr size_t kSessionStateBytes = 1024 * 1024;
// Raised whenever the layout of the bytes or the meaning of a saved number
// changes (3: the options' keys page gained its pad rows, so its row
// numbers moved): a state of another version is refused.
constexpr uint32_t kSessionStateVersion = 4;
// The run recorded so far is kept in a state up to this size; a longer one
// is dropped and the run is no longer kept as a best run.
constexpr size_t kStateRecordingBytes = 512 * 1024;
