// Save states of the session: the live game, the synthesizer, the host's own
// state (pause, held moves, frame counts, the options screen, the calm
// picture's watch), the runs (the best run, the run being recorded, the run
// being watched or the demo with its game) as bytes of one fixed size, so
// that a front end's save states, rewind and netplay can keep them. Each
// type names its saved fields beside itself (StateFields, state/state_io.h);
// what can be made again from the rest is not kept (the screen, the wall's
// picture, the last frame's sound, a shown run's replay), so a state is a
// few kilobytes and the rest of the fixed size is zero.
//
// The bytes begin with a mark, the format version, the play version
// (kPlayVersion), the length and a checksum. A state of another format or
// of another play version is refused whole, as is one whose numbers play
// cannot make; one of the same play and format loads into any build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/runs/hall_watch.h"
#include "host/runs/replay.h"
#include "host/runs/session_runs.h"
#include "host/screens/calm.h"
#include "host/screens/options_screen.h"
#include "sound/synth.h"
#include "state/game.h"

// Raised whenever the layout of the bytes or the meaning of a saved number
// changes (4: the screen, the wall's picture and the frame's sound left the
// state, the best run and the play version came in; 5: the calm picture
// keeps its own view; 6: the hall's watch over the run and the recording's
// daily day; 7: the music's own ring, its fade's length, whether play is in
// the hotel and the section the hotel's tune comes back at; 8: the moves a
// script holds and each pad's last reading): a state of another format is
// refused.
constexpr uint32_t kSessionStateVersion = 8;
constexpr size_t kStateHeaderBytes = 8 + 4 + 8 + 4 + 8;
// Room for everything but the run texts (two games, the synthesizer, the
// host's state): a few kilobytes in play.
constexpr size_t kStateFixedBytes = 32 * 1024;
// Every state takes exactly this many bytes (the unused end is zero).
constexpr size_t kSessionStateBytes = kStateHeaderBytes + kStateFixedBytes + kStateRecordingBytes + 2 * kStateRunBytes;

// What loading a state reads into before anything of the session changes:
// the same fields as the session and its runs, by the same names
// (Session::StateFields, SessionRuns::StateFields). Kept by the session from
// one load to the next, so that a load reuses the room of the last.
struct SessionRunsLoad {
    int frame_ = 0;
    int32_t lastScene_ = 0;
    int idleFrames_ = 0;
    bool holdBack_ = false;
    ShownRun shownFrom_ = ShownRun::None;
    bool demo_ = false, paused_ = false, fast_ = false;
    int holdLeft_ = 0, skipTo_ = 0;
    std::unique_ptr<ReplayPlayer::Progress> shown_ = std::make_unique<ReplayPlayer::Progress>();
    std::string bestRun_;
    std::string shownText_;
    RunRecorder recorder_;
    // Made by PrepareState when the state shows a run other than the one
    // shown now; null: the one shown now goes on.
    std::unique_ptr<ReplayPlayer> player;
    bool wallKnown = false;  // shown_'s game has the picture of its wall tiles
};

struct SessionLoad {
    std::unique_ptr<Game> game_;
    std::unique_ptr<Synth> synth_ = std::make_unique<Synth>();
    uint8_t pause_ = 0;
    std::vector<std::string> held_;
    Keys padMoves_, touchMoves_, lastMoves_, scriptMoves_;
    std::vector<PadState> pads_;
    int64_t framesStepped_ = 0, framesMixed_ = 0;
    OptionsScreen options_;
    CalmPicture calm_;
    HallWatch hallWatch_;
    std::unique_ptr<SessionRunsLoad> runs_ = std::make_unique<SessionRunsLoad>();
    bool wallKnown = false;  // game_ has the picture of its wall tiles
};
