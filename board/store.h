// What the board keeps, as plain operations over a connection: players and
// their token hashes, tickets, runs with their verdicts, the boards ranked in
// SQL, the queue of runs waiting for a verdict and the admin's changes.
// Every value from outside travels as a bound parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db.h"

struct Player {
    int64_t Id = 0;
    std::string Name;
};

struct Ticket {
    int64_t Id = 0;
    int64_t Player = 0;
    std::string Board;  // "all" or "daily/YYYY-MM-DD"
    int64_t Seed = 0;
    int64_t IssuedMs = 0;
};

struct RunInfo {
    int64_t Id = 0;
    int64_t Player = 0;
    std::string Board;
    std::string Status;  // pending, accepted, refused
    std::optional<std::string> Reason;
    std::optional<int64_t> Score;
    bool Hidden = false;
};

struct BoardEntry {
    int64_t Rank = 0;
    int64_t Player = 0;
    std::string Name;
    int64_t Score = 0;
    int64_t Run = 0;
    int64_t AcceptedMs = 0;
};

// Where a page of a board goes on: after this entry in board order.
struct BoardCursor {
    int64_t Score = 0;
    int64_t AcceptedMs = 0;
    int64_t Run = 0;
};

// Null when another player holds the name (compared without blanks).
std::optional<Player> CreatePlayer(DbConnection& c, const std::string& name, const std::string& tokenHash,
                                   int64_t nowMs);
std::optional<Player> PlayerByTokenHash(DbConnection& c, const std::string& tokenHash);
std::optional<Player> PlayerById(DbConnection& c, int64_t id);

Ticket CreateTicket(DbConnection& c, int64_t player, const std::string& board, int64_t seed, int64_t nowMs);

struct Submission {
    enum Kind { Created, Known, NoTicket, OtherPlayersTicket, TicketUsed, ReplayKnown } kind = NoTicket;
    RunInfo Run;  // Created and Known
};
// A replay for a ticket. Known: this player sent these very bytes for this
// ticket before (the answer is the run as it stands).
Submission SubmitRun(DbConnection& c, int64_t player, int64_t ticket, const std::string& replay,
                     const std::string& digest, const std::string& playVersion, int64_t nowMs);

std::optional<RunInfo> RunById(DbConnection& c, int64_t id);
// The replay of an accepted run that is not hidden.
std::optional<std::string> AcceptedReplay(DbConnection& c, int64_t run);
// The run's rank when it is its player's entry on its board.
std::optional<int64_t> RankOfRun(DbConnection& c, const std::string& board, int64_t run);

// One entry per player (the best score, the earlier accepted among equal
// ones), in board order: higher score first, then the earlier accepted.
// Equal scores share a rank (1, 2, 2, 4).
std::vector<BoardEntry> BoardPage(DbConnection& c, const std::string& board, const std::optional<BoardCursor>& after,
                                  int limit);
// The entries within `reach` places of the player's own; empty when the
// player has no entry on the board.
std::vector<BoardEntry> BoardAround(DbConnection& c, const std::string& board, int64_t player, int reach);

// ---- the queue ---------------------------------------------------------------

struct Claim {
    int64_t Run = 0;
    std::string ClaimId;
    std::string Replay;
    int64_t Seed = 0;
    int64_t IssuedMs = 0;
    int64_t SubmittedMs = 0;
    int Attempts = 0;  // this claim included
};
// Takes the oldest pending run nobody holds (or whose holder's claim ran
// out) for leaseMs.
std::optional<Claim> ClaimNextRun(DbConnection& c, const std::string& claimId, int64_t nowMs, int64_t leaseMs);
// Writes the verdict if the claim still holds; false when it ran out and the
// run went to another worker (whose verdict counts instead).
bool FinishRun(DbConnection& c, const Claim& claim, bool accepted, const std::string& reason, int64_t score,
               int64_t frames, const std::string& playVersion, int64_t nowMs);
// Moves the claim's end to nowMs + leaseMs while the run is being played;
// false when the claim is no longer this worker's (another took it over).
bool RenewClaim(DbConnection& c, const Claim& claim, int64_t nowMs, int64_t leaseMs);
// Gives the run back to the queue (its claim ends now); a run given back by
// a server that is stopping does not count the attempt against the run.
void ReleaseRun(DbConnection& c, const Claim& claim, bool attemptCounts = true);
// Ends every claim: for a store only this process uses.
int64_t ReleaseAllClaims(DbConnection& c);
int64_t PendingRuns(DbConnection& c);

// ---- the admin -----------------------------------------------------------------

// Hides (or shows again) a run on its board; the run and its replay stay.
bool SetRunHidden(DbConnection& c, int64_t run, bool hidden, int64_t nowMs);
enum class Rename { Done, NoPlayer, NameTaken };
Rename RenamePlayer(DbConnection& c, int64_t player, const std::string& name, int64_t nowMs);

// The name without its blanks, the form names are compared in.
std::string NameKey(const std::string& name);
