// The board's SQL, written once for both stores.
#include "store.h"

namespace {

// Reads by position, so it depends on the order in kRunColumns. Reason and score may be NULL; a
// missing score leaves run.Score as it was constructed instead of turning into 0.
RunInfo ReadRun(const DbRow& r) {
    // id, player, board, status, reason, score, hidden
    RunInfo run;
    run.Id = AsInt(r[0]);
    run.Player = AsInt(r[1]);
    run.Board = r[2].value_or("");
    run.Status = r[3].value_or("");
    run.Reason = r[4];
    if (r[5]) run.Score = AsInt(r[5]);
    run.Hidden = AsInt(r[6]) != 0;
    return run;
}

// SubmitRun appends digest to this list and reads it as column 7, so a column added here moves
// that index as well as those in ReadRun.
constexpr const char* kRunColumns = "id, player, board, status, reason, score, hidden";

// Every player's best accepted run on board ?1, ranked: rnk shares ranks
// between equal scores, pos is the place in board order.
constexpr const char* kRanked =
    "WITH best AS ("
    " SELECT id, player, score, verdict_ms,"
    "  ROW_NUMBER() OVER (PARTITION BY player ORDER BY score DESC, verdict_ms, id) AS rn"
    " FROM runs WHERE board = ?1 AND status = 'accepted' AND hidden = 0),"
    " ranked AS ("
    " SELECT id, player, score, verdict_ms, RANK() OVER (ORDER BY score DESC) AS rnk,"
    "  ROW_NUMBER() OVER (ORDER BY score DESC, verdict_ms, id) AS pos"
    " FROM best WHERE rn = 1) ";

// Follows kRanked and reads its ranked table. The order of the columns is the one ReadEntries
// expects, and callers append their own WHERE, JOIN or ORDER BY.
constexpr const char* kEntryColumns =
    "SELECT r.rnk, r.player, p.name, r.score, r.id, r.verdict_ms FROM ranked r JOIN players p ON p.id = r.player ";

std::vector<BoardEntry> ReadEntries(const DbRows& rows) {
    std::vector<BoardEntry> out;
    out.reserve(rows.size());
    for (const DbRow& r : rows)
        out.push_back({AsInt(r[0]), AsInt(r[1]), r[2].value_or(""), AsInt(r[3]), AsInt(r[4]), AsInt(r[5])});
    return out;
}

// Called inside the caller's transaction, so a change and its log line are stored together or not
// at all.
void Note(DbConnection& c, int64_t nowMs, const std::string& action) {
    c.Exec("INSERT INTO admin_log (at_ms, action) VALUES (?1, ?2)", {nowMs, action});
}

}  // namespace

// Names that differ only in blanks share a key: "A BC" and "ABC" both give "ABC".
std::string NameKey(const std::string& name) {
    std::string key;
    for (char ch : name)
        if (ch != ' ') key += ch;
    return key;
}

std::optional<Player> CreatePlayer(DbConnection& c, const std::string& name, const std::string& tokenHash,
                                   int64_t nowMs) {
    try {
        const DbRows rows = c.Exec(
            "INSERT INTO players (name, name_key, token_hash, created_ms) VALUES (?1, ?2, ?3, ?4) RETURNING id",
            {name, NameKey(name), tokenHash, nowMs});
        return Player{AsInt(rows.at(0)[0]), name};
    } catch (const DbError& e) {
        // A clash with a stored row is an expected outcome and gives nothing; any other database
        // error goes on to the caller.
        if (e.kind == DbError::Conflict) return std::nullopt;
        throw;
    }
}

std::optional<Player> PlayerByTokenHash(DbConnection& c, const std::string& tokenHash) {
    const DbRows rows = c.Exec("SELECT id, name FROM players WHERE token_hash = ?1", {tokenHash});
    if (rows.empty()) return std::nullopt;
    return Player{AsInt(rows[0][0]), rows[0][1].value_or("")};
}

std::optional<Player> PlayerById(DbConnection& c, int64_t id) {
    const DbRows rows = c.Exec("SELECT id, name FROM players WHERE id = ?1", {id});
    if (rows.empty()) return std::nullopt;
    return Player{AsInt(rows[0][0]), rows[0][1].value_or("")};
}

Ticket CreateTicket(DbConnection& c, int64_t player, const std::string& board, int64_t seed, int64_t nowMs) {
    const DbRows rows =
        c.Exec("INSERT INTO tickets (player, board, seed, issued_ms) VALUES (?1, ?2, ?3, ?4) RETURNING id",
               {player, board, seed, nowMs});
    return Ticket{AsInt(rows.at(0)[0]), player, board, seed, nowMs};
}

// Stores a replay against a ticket, or says why not. The check lambda looks for the ticket, its
// owner, an earlier run on it and the same replay elsewhere, in that order, and sets out.kind on
// each path; it returns true only when it inserted a run.
Submission SubmitRun(DbConnection& c, int64_t player, int64_t ticket, const std::string& replay,
                     const std::string& digest, const std::string& playVersion, int64_t nowMs) {
    Submission out;
    const auto check = [&]() -> bool {
        const DbRows t = c.Exec("SELECT player, board, seed, issued_ms FROM tickets WHERE id = ?1", {ticket});
        if (t.empty()) {
            out.kind = Submission::NoTicket;
            return false;
        }
        if (AsInt(t[0][0]) != player) {
            out.kind = Submission::OtherPlayersTicket;
            return false;
        }
        const DbRows used = c.Exec(std::string("SELECT ") + kRunColumns + ", digest FROM runs WHERE ticket = ?1", {ticket});
        if (!used.empty()) {
            // The same replay sent again for the same ticket, as after a lost answer, gets the
            // existing run back, so a client can repeat its request. A different replay for that
            // ticket is turned down.
            if (used[0][7] == digest) {
                out.kind = Submission::Known;
                out.Run = ReadRun(used[0]);
            } else {
                out.kind = Submission::TicketUsed;
            }
            return false;
        }
        // The ticket is unused at this point, so a match means the same replay was already stored
        // under another ticket.
        if (!c.Exec("SELECT id FROM runs WHERE digest = ?1", {digest}).empty()) {
            out.kind = Submission::ReplayKnown;
            return false;
        }
        // Board, seed and issue time are copied from the ticket row rather than taken from the
        // caller, so the run is judged by what was issued.
        const DbRows made = c.Exec(
            std::string("INSERT INTO runs (ticket, player, board, seed, issued_ms, submitted_ms, replay, digest,"
                        " play_version, status) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'pending') RETURNING ") +
                kRunColumns,
            {ticket, player, t[0][1].value_or(""), AsInt(t[0][2]), AsInt(t[0][3]), nowMs, replay, digest,
             playVersion});
        out.kind = Submission::Created;
        out.Run = ReadRun(made.at(0));
        return true;
    };
    try {
        InTransaction(c, [&] { check(); });
    } catch (const DbError& e) {
        // The lookups and the insert are separate statements, so a parallel request can get in
        // between and make the insert conflict. Running check again finds the row that won and
        // reports Known, TicketUsed or ReplayKnown.
        if (e.kind != DbError::Conflict) throw;
        // Another request took the ticket or sent the bytes in between.
        InTransaction(c, [&] {
            if (check()) throw DbError(DbError::Conflict, "the ticket or the replay was taken meanwhile");
        });
    }
    return out;
}

std::optional<RunInfo> RunById(DbConnection& c, int64_t id) {
    const DbRows rows = c.Exec(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = ?1", {id});
    if (rows.empty()) return std::nullopt;
    return ReadRun(rows[0]);
}

// Uses the same conditions as the ranking, so a pending, refused or hidden run looks the same as
// one that does not exist.
std::optional<std::string> AcceptedReplay(DbConnection& c, int64_t run) {
    const DbRows rows =
        c.Exec("SELECT replay FROM runs WHERE id = ?1 AND status = 'accepted' AND hidden = 0", {run});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].value_or("");
}

// Only a player's best run is ranked. Someone with accepted runs of 900 and 700 has a rank for the
// first and none for the second.
std::optional<int64_t> RankOfRun(DbConnection& c, const std::string& board, int64_t run) {
    const DbRows rows = c.Exec(std::string(kRanked) + "SELECT rnk FROM ranked WHERE id = ?2", {board, run});
    if (rows.empty()) return std::nullopt;
    return AsInt(rows[0][0]);
}

// Pages by position in the order rather than by offset, so entries added higher up don't shift the
// next page. After the cursor 500.1000.7 come scores below 500, then among the 500s a later
// verdict, or the same verdict time with an id above 7. This condition must match the sort order
// behind pos in kRanked. Ranks are computed before it applies, so later pages keep their true
// ranks.
std::vector<BoardEntry> BoardPage(DbConnection& c, const std::string& board, const std::optional<BoardCursor>& after,
                                  int limit) {
    if (!after)
        return ReadEntries(c.Exec(std::string(kRanked) + kEntryColumns + "ORDER BY r.pos LIMIT ?2",
                                  {board, int64_t{limit}}));
    return ReadEntries(c.Exec(
        std::string(kRanked) + kEntryColumns +
            "WHERE r.score < ?2 OR (r.score = ?2 AND (r.verdict_ms > ?3 OR (r.verdict_ms = ?3 AND r.id > ?4)))"
            " ORDER BY r.pos LIMIT ?5",
        {board, after->Score, after->AcceptedMs, after->Run, int64_t{limit}}));
}

// Adds one more table, me, to the WITH list of kRanked, which is why the text starts with a comma.
// With reach 2, position 10 gives places 8 to 12 and position 1 gives 1 to 3. A player who is not
// on the board leaves me empty, and the join then returns nothing.
std::vector<BoardEntry> BoardAround(DbConnection& c, const std::string& board, int64_t player, int reach) {
    return ReadEntries(c.Exec(std::string(kRanked) + ", me AS (SELECT pos FROM ranked WHERE player = ?2) " +
                                  kEntryColumns +
                                  "JOIN me ON r.pos BETWEEN me.pos - ?3 AND me.pos + ?3 ORDER BY r.pos",
                              {board, player, int64_t{reach}}));
}

// Takes the oldest pending run that is unclaimed or whose lease has run out, and counts the
// attempt in the same statement. At time 100000 with a lease of 60000 the claim lasts through
// 160000. The holder extends it with RenewClaim and ends it with FinishRun or ReleaseRun, each of
// which checks the claim id.
std::optional<Claim> ClaimNextRun(DbConnection& c, const std::string& claimId, int64_t nowMs, int64_t leaseMs) {
    // On PostgreSQL a row another server is just taking is passed over, so servers move on to the
    // next run instead of waiting for each other.
    const std::string lock = c.dialect() == Dialect::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
    // The outer conditions are checked again on the row itself, so two
    // servers picking the same run at once cannot both hold it.
    const DbRows rows = c.Exec(
        "UPDATE runs SET claimed_by = ?1, claim_until = ?2, attempts = attempts + 1"
        " WHERE id = (SELECT id FROM runs WHERE status = 'pending' AND (claim_until IS NULL OR claim_until < ?3)"
        " ORDER BY id LIMIT 1" +
            lock +
            ") AND status = 'pending' AND (claim_until IS NULL OR claim_until < ?3)"
            " RETURNING id, replay, seed, issued_ms, submitted_ms, attempts",
        {claimId, nowMs + leaseMs, nowMs});
    if (rows.empty()) return std::nullopt;
    const DbRow& r = rows[0];
    return Claim{AsInt(r[0]), claimId, r[1].value_or(""), AsInt(r[2]), AsInt(r[3]), AsInt(r[4]),
                 static_cast<int>(AsInt(r[5]))};
}

// Writes the verdict only while this claim still holds the run; false means another worker took it
// over or it is already decided, and nothing was changed. The lease time is not tested, so a late
// verdict still counts if nobody else has claimed the run.
bool FinishRun(DbConnection& c, const Claim& claim, bool accepted, const std::string& reason, int64_t score,
               int64_t frames, const std::string& playVersion, int64_t nowMs) {
    std::vector<DbParam> params{std::string(accepted ? "accepted" : "refused")};
    // The parameters are pushed in the order of the placeholders ?1 to ?8. An accepted run stores
    // a score and a NULL reason, a refused one the reverse.
    if (accepted) params.insert(params.end(), {DbParam(nullptr), DbParam(score)});
    else params.insert(params.end(), {DbParam(reason), DbParam(nullptr)});
    params.insert(params.end(), {DbParam(frames), DbParam(playVersion), DbParam(nowMs), DbParam(claim.Run),
                                 DbParam(claim.ClaimId)});
    const DbRows rows = c.Exec(
        "UPDATE runs SET status = ?1, reason = ?2, score = ?3, frames = ?4, play_version = ?5, verdict_ms = ?6,"
        " claimed_by = NULL, claim_until = NULL WHERE id = ?7 AND status = 'pending' AND claimed_by = ?8 RETURNING id",
        params);
    return !rows.empty();
}

// The new end counts from nowMs, not from the old end. False tells the holder that the run is no
// longer its own.
bool RenewClaim(DbConnection& c, const Claim& claim, int64_t nowMs, int64_t leaseMs) {
    return !c.Exec("UPDATE runs SET claim_until = ?1 WHERE id = ?2 AND status = 'pending' AND claimed_by = ?3"
                   " RETURNING id",
                   {nowMs + leaseMs, claim.Run, claim.ClaimId})
                .empty();
}

// Gives the run back for anyone to claim. With attemptCounts false it subtracts the 1 that
// ClaimNextRun added. After FinishRun it does nothing, since claimed_by is NULL by then.
void ReleaseRun(DbConnection& c, const Claim& claim, bool attemptCounts) {
    c.Exec("UPDATE runs SET claimed_by = NULL, claim_until = NULL, attempts = attempts - ?3"
           " WHERE id = ?1 AND claimed_by = ?2",
           {claim.Run, claim.ClaimId, int64_t{attemptCounts ? 0 : 1}});
}

// Frees claims whoever holds them, so the caller must be the only server on this database.
// Attempts already counted stay counted.
int64_t ReleaseAllClaims(DbConnection& c) {
    return static_cast<int64_t>(
        c.Exec("UPDATE runs SET claimed_by = NULL, claim_until = NULL WHERE status = 'pending' AND claimed_by IS NOT NULL"
               " RETURNING id")
            .size());
}

// Includes runs a worker has claimed, since they stay 'pending' until their verdict.
int64_t PendingRuns(DbConnection& c) { return AsInt(c.Exec("SELECT COUNT(*) FROM runs WHERE status = 'pending'").at(0)[0]); }

// True means the run exists, even if it already had this state; the log gets a line either way.
// Hiding a player's best run lets the next best take its place, because the ranking leaves hidden
// runs out before it picks.
bool SetRunHidden(DbConnection& c, int64_t run, bool hidden, int64_t nowMs) {
    bool found = false;
    InTransaction(c, [&] {
        found = !c.Exec("UPDATE runs SET hidden = ?1 WHERE id = ?2 RETURNING id", {int64_t{hidden ? 1 : 0}, run}).empty();
        if (found) Note(c, nowMs, std::string(hidden ? "hide" : "show") + " run " + std::to_string(run));
    });
    return found;
}

// The old name is read before the update because the log line needs it. For an unknown player the
// lambda returns early, so nothing is written and out stays NoPlayer. The name is stored as given,
// so it should have been through ParseName, as it has in the admin command.
Rename RenamePlayer(DbConnection& c, int64_t player, const std::string& name, int64_t nowMs) {
    Rename out = Rename::NoPlayer;
    try {
        InTransaction(c, [&] {
            const DbRows old = c.Exec("SELECT name FROM players WHERE id = ?1", {player});
            if (old.empty()) return;
            c.Exec("UPDATE players SET name = ?1, name_key = ?2 WHERE id = ?3", {name, NameKey(name), player});
            Note(c, nowMs, "rename player " + std::to_string(player) + " from '" + old[0][0].value_or("") + "' to '" +
                               name + "'");
            out = Rename::Done;
        });
    } catch (const DbError& e) {
        if (e.kind != DbError::Conflict) throw;
        return Rename::NameTaken;
    }
    return out;
}
