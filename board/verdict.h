// The board's verdict on a submitted run: the replay played again with this
// program's own core, trusting nothing the client said. A ranked game is one
// game from the ticket's seed, at full speed, without restarts or cheat
// entries, sent no sooner than it can have been played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct RunFacts {
    std::string Replay;
    uint64_t TicketSeed = 0;
    int64_t IssuedMs = 0;     // when the ticket was given out
    int64_t SubmittedMs = 0;  // when the replay arrived
};

struct Verdict {
    enum Kind { Accepted, Refused, Stopped } kind = Refused;
    std::string Reason;  // Refused
    int64_t Score = 0;   // Accepted: the score the game gives
    int64_t Frames = 0;  // the frames played
};

// A ticket is good for a day.
constexpr int64_t kTicketLifeMs = 24LL * 60 * 60 * 1000;
// A frame lasts 33 1/3 ms at full speed; a game cannot arrive sooner than
// its frames take, less this slack for clocks and the first request.
constexpr int64_t kFrameMs = 33;
constexpr int64_t kSubmitSlackMs = 3000;

// goOn is asked every 1024 frames of play; when it says no, the verdict is
// Stopped (no verdict: the caller knows why it stopped, out of time or its
// claim on the run lost, and what to do with the run).
Verdict JudgeRun(const RunFacts& run, const std::function<bool()>& goOn);
