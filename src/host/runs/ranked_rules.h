// The rules a ranked game's replay is held to, by whoever checks it: the
// board before it lists a run (after its ticket's own checks), and
// `dorb-sim --verify FILE --ranked` on the player's own machine, so both
// give the same verdict in the same words. A ranked replay is one game from
// start-up, played at full speed to its game over, without restarts or
// cheat entries, and its header agrees with its play.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/replay.h"

struct RankedVerdict {
    enum Kind { Accepted, Refused, Stopped } kind = Refused;
    std::string Reason;  // Refused: why, in words a player understands
    int64_t Score = 0;   // Accepted: the score the game gives
    int64_t Frames = 0;  // the frames played
};

// Reads the text into out; empty when it is a whole replay of this play
// version, else the refusal ("damaged replay: ...", "another version of the
// game: ...").
std::string LoadRankedReplay(const std::string& text, Replay& out);

// What the replay's lines alone refuse (a restart, a cheat entry, a game
// speed under full); empty when nothing.
std::string RankedLinesRefusal(const Replay& replay);

// Plays the replay through with this program's own core and judges its
// play: one game, over at the last frame, no cheat mode, the header's start
// and score those of the game. goOn, when given, is asked every 1024 frames;
// when it says no, the verdict is Stopped (the caller knows why).
RankedVerdict JudgeRankedPlay(Replay replay, const std::function<bool()>& goOn = {});

// Every rule a replay's text is held to by itself: it loads as a replay of
// this play version, its lines, then its play.
RankedVerdict JudgeRankedReplay(const std::string& text, const std::function<bool()>& goOn = {});

// The verdict as one line, e.g. "accepted: score 1230 in 18000 frames" or
// "refused: a cheat entry".
std::string RankedVerdictLine(const RankedVerdict& v);
