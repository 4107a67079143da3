// The board's verdict on a submitted run: the replay played again with this
// program's own core, trusting nothing the client said. The ticket's own
// checks are here (its age, its seed, a game sent no sooner than it can have
// been played); what the replay itself must be is the game's ranked rules
// (host/runs/ranked_rules.h), which dorb-sim applies the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/runs/ranked_rules.h"

struct RunFacts {
    std::string Replay;
    uint64_t TicketSeed = 0;
    int64_t IssuedMs = 0;     // when the ticket was given out
    int64_t SubmittedMs = 0;  // when the replay arrived
};

// Accepted, Refused with its reason, or Stopped (no verdict).
using Verdict = RankedVerdict;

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
