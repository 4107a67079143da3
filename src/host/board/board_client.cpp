// The board client's state: the player, the tickets asked for, the queue of
// sent games and the texts they are kept in (JSON, read field by field: a
// kept text may have been edited or cut, and reads as far as it is sound).
#include "host/board/board_client.h"

#include <algorithm>

#include "host/board/json_value.h"

namespace {

// The array member `name` of a kept text's object; nullptr when the text is
// not such an object.
const JsonValue* KeptList(const std::optional<JsonValue>& j, const char* name) {
    // The result points into j, so the caller must keep j alive while it walks the list.
    const JsonValue* list = j ? j->Find(name) : nullptr;
    return list && list->kind == JsonValue::Array ? list : nullptr;
}

// These words are what the kept games text holds. StateOfName must know each of them, or games
// saved under a new word are dropped at the next load.
const char* StateName(SentGame::State s) {
    switch (s) {
        case SentGame::Waiting: return "waiting";
        case SentGame::Pending: return "pending";
        case SentGame::Accepted: return "accepted";
        case SentGame::Refused: return "refused";
    }
    return "waiting";
}

std::optional<SentGame::State> StateOfName(const std::string& s) {
    if (s == "waiting") return SentGame::Waiting;
    if (s == "pending") return SentGame::Pending;
    if (s == "accepted") return SentGame::Accepted;
    if (s == "refused") return SentGame::Refused;
    return std::nullopt;
}

BoardNews ChangedNews(int64_t ticket) {
    BoardNews n;
    n.kind = BoardNews::GameChanged;
    n.Ticket = ticket;
    return n;
}

// A finished game is never asked about again, and only finished games may be dropped from the kept
// list.
bool Finished(const SentGame& g) { return g.state == SentGame::Accepted || g.state == SentGame::Refused; }

// Statuses that mean "later": no answer, too many requests, the board down or failing.
bool Later(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

// A wait named by the board wins, capped at an hour: 7200 seconds becomes 3600000 ms. Otherwise
// the wait doubles with each failure: 1000 ms after the first, 2000 after the second, 32000 after
// the sixth, and from the seventh on 64000 cut to 60000. The clamp also keeps the shift small
// however long the board is away.
int64_t RetryWaitMs(int failures, int retryAfterSeconds) {
    if (retryAfterSeconds > 0) return std::min<int64_t>(retryAfterSeconds, 3600) * 1000;
    const int doublings = std::clamp(failures - 1, 0, 6);
    return std::min<int64_t>(1000LL << doublings, 60000);
}

std::string GameStatusText(const SentGame& g) {
    switch (g.state) {
        // A game that has not failed yet shows as being sent, even while it is still queued. The
        // first failure changes the text, which is why Delay reports that one.
        case SentGame::Waiting: return g.Failures > 0 ? "WAITING FOR THE BOARD" : "SENDING";
        case SentGame::Pending: return "CHECKING";
        // The font's # reads as a times sign: the hall's word for a place.
        case SentGame::Accepted: return g.Rank > 0 ? "ON THE BOARD  PLACE " + std::to_string(g.Rank) : "ON THE BOARD";
        case SentGame::Refused: return "REFUSED";
    }
    return {};
}

std::string RefusedLine(const SentGame& g) { return g.state == SentGame::Refused ? FontText(g.Reason, 120) : ""; }

// A keep passed in is borrowed and must outlive the client. Without one, an in-memory keep owned
// by the client takes its place, so the rest of the code never tests keep_ for null.
BoardClient::BoardClient(BoardKeep* keep) : keep_(keep) {
    if (!keep_) {
        ownKeep_ = std::make_unique<MemoryBoardKeep>();
        keep_ = ownKeep_.get();
    }
    if (kBoardBuilt) LoadKept();
}

// Restores players and games, skipping unsound entries one by one so that a damaged entry does not
// cost the others. All players land in otherPlayers_; SetBoard later picks the one belonging to
// the board in use.
void BoardClient::LoadKept() {
    if (const std::optional<std::string> text = keep_->Read(BoardKept::Player)) {
        const std::optional<JsonValue> j = ParseJson(*text);
        if (const JsonValue* list = KeptList(j, "players"))
            for (const JsonValue& p : list->items) {
                KeptPlayer k;
                if (p.kind == JsonValue::Object && ReadText(p, "board", k.Root) && ReadInt(p, "player", k.Player) && ReadText(p, "name", k.Name) &&
                    ReadText(p, "token", k.Token) && k.Player > 0 && !k.Token.empty())
                    otherPlayers_.push_back(std::move(k));
            }
    }
    if (const std::optional<std::string> text = keep_->Read(BoardKept::Games)) {
        const std::optional<JsonValue> j = ParseJson(*text);
        if (const JsonValue* list = KeptList(j, "games"))
            for (const JsonValue& e : list->items) {
                if (e.kind != JsonValue::Object) continue;
                SentGame g;
                std::string state;
                int64_t score = 0;
                if (!ReadText(e, "board", g.Root) || !ReadInt(e, "ticket", g.Ticket) || !ReadText(e, "kind", g.Board) ||
                    !ReadInt(e, "score", score) || !ReadText(e, "state", state) || g.Ticket <= 0)
                    continue;
                const std::optional<SentGame::State> s = StateOfName(state);
                if (!s) continue;
                g.state = *s;
                // The kept number may be larger than the field: 3000000000 is stored as
                // 2147483647, and a negative score as 0.
                g.Score = static_cast<int32_t>(std::clamp<int64_t>(score, 0, INT32_MAX));
                // These four are written only when they have something to say, so a missing one is
                // no error here. The two checks below refuse the cases where a state cannot do
                // without one.
                ReadInt(e, "run", g.Run);
                ReadInt(e, "rank", g.Rank);
                ReadText(e, "reason", g.Reason);
                ReadText(e, "replay", g.Replay);
                // A game the board had not yet taken needs its replay; a
                // pending one whose run is not known cannot be asked about.
                if (g.state == SentGame::Waiting && g.Replay.empty()) continue;
                if (g.state == SentGame::Pending && g.Run <= 0) continue;
                games_.push_back(std::move(g));
            }
    }
}

// Rewrites the whole list, with the current player first and the players of other boards after it,
// so switching boards does not lose a token.
void BoardClient::KeepPlayer() {
    std::string list = "[";
    const auto add = [&](const KeptPlayer& p) {
        // The list starts as "[", so a length above 1 means an entry is already there and a comma
        // is due.
        if (list.size() > 1) list += ',';
        list += JsonObjectWriter().Text("board", p.Root).Int("player", p.Player).Text("name", p.Name)
                    .Text("token", p.Token).Done();
    };
    if (player_) add(*player_);
    for (const KeptPlayer& p : otherPlayers_) add(p);
    keep_->Write(BoardKept::Player, JsonObjectWriter().Raw("players", list + "]").Done());
}

// Trims the finished games, then writes the whole list anew. It may erase entries of games_, not
// only save them.
void BoardClient::KeepGames() {
    // The newest finished games are kept for their statuses; every game not
    // yet finished is kept whole.
    size_t finished = 0;
    for (auto it = games_.rbegin(); it != games_.rend(); ++it)
        if (Finished(*it)) ++finished;
    while (finished > kFinishedGamesKept) {
        // Games are appended as they are sent, so the first finished one found from the front is
        // the oldest.
        const auto oldest = std::find_if(games_.begin(), games_.end(), Finished);
        games_.erase(oldest);
        --finished;
    }
    std::string list = "[";
    for (const SentGame& g : games_) {
        JsonObjectWriter e;
        e.Text("board", g.Root).Int("ticket", g.Ticket).Text("kind", g.Board).Int("score", g.Score)
            .Text("state", StateName(g.state));
        if (g.Run > 0) e.Int("run", g.Run);
        if (g.Rank > 0) e.Int("rank", g.Rank);
        if (!g.Reason.empty()) e.Text("reason", g.Reason);
        // The replay is written only while the board has not taken the game. LoadKept relies on
        // this and drops a waiting game without one.
        if (g.state == SentGame::Waiting) e.Text("replay", g.Replay);
        if (list.size() > 1) list += ',';
        list += e.Done();
    }
    keep_->Write(BoardKept::Games, JsonObjectWriter().Raw("games", list + "]").Done());
}

// Switches boards and moves the players along: the current one goes to otherPlayers_, and the one
// whose root matches the new board comes out of it. Nothing is written, because the set of players
// as a whole stays the same.
void BoardClient::SetBoard(std::optional<BoardUrl> url) {
    const std::string root = url ? url->Root : std::string();
    // Both tests are needed: an empty root is a valid board (the page's own origin), so no board
    // and that board have the same root text.
    if (url_.has_value() == url.has_value() && root == root_) return;
    // Everything asked of the old board is forgotten: its answers are not
    // this board's (a game posted meanwhile is asked again and the board
    // knows it by its ticket and bytes).
    flights_.clear();
    ready_.clear();
    registering_ = ticketing_ = 0;
    // No answer will clear these flags any more; left set, they would keep the games from ever
    // being asked about again.
    for (SentGame& g : games_) g.InFlight = false;
    if (player_) otherPlayers_.push_back(*player_);
    player_.reset();
    url_ = std::move(url);
    root_ = root;
    if (!url_) return;
    const auto it = std::find_if(otherPlayers_.begin(), otherPlayers_.end(),
                                 [&](const KeptPlayer& p) { return p.Root == root_; });
    if (it != otherPlayers_.end()) {
        player_ = *it;
        // Taken out of the list so that a player is held in one place only; otherwise KeepPlayer
        // would write it twice.
        otherPlayers_.erase(it);
    }
}

// Looks at players and at games in any state, finished ones included.
bool BoardClient::KeepsAnythingOf(const std::string& root) const {
    if (player_ && player_->Root == root) return true;
    for (const KeptPlayer& p : otherPlayers_)
        if (p.Root == root) return true;
    for (const SentGame& g : games_)
        if (g.Root == root) return true;
    return false;
}

const std::string& BoardClient::PlayerName() const {
    // The method returns a reference, so the empty name needs an object that outlives the call.
    static const std::string kNone;
    return player_ ? player_->Name : kNone;
}

// Numbers the request and fills it in, but does not queue it. The caller must record a flight
// under the same Id, or Answer will ignore what comes back. Asking for the token without a player
// leaves it empty.
BoardRequest BoardClient::Request(const std::string& method, const std::string& path, const std::string& body,
                                  bool token) {
    BoardRequest r;
    r.Id = nextId_++;
    r.Method = method;
    r.Url = root_ + path;
    r.Body = body;
    if (token && player_) r.Token = player_->Token;
    return r;
}

// One registration runs at a time: a call while another is in flight, or without a board, does
// nothing. The player appears only when Answer reads a 201.
void BoardClient::Register(const std::string& name) {
    if (!url_ || registering_) return;
    BoardRequest r = Request("POST", "/api/players", PlayerBody(name), false);
    registering_ = r.Id;
    registeringName_ = name;
    flights_.push_back({r.Id, {Flight::Register}});
    ready_.push_back(std::move(r));
}

void BoardClient::AskTicket(RankedKind kind) {
    // The request carries the player's token, so a player must be registered first. A second call
    // is ignored until the first ticket is answered.
    if (!url_ || !player_ || ticketing_) return;
    BoardRequest r = Request("POST", "/api/tickets", TicketBody(kind), true);
    ticketing_ = r.Id;
    flights_.push_back({r.Id, {Flight::AskTicket}});
    ready_.push_back(std::move(r));
}

// Puts the game in the queue and saves it at once, so the replay is kept before any attempt to
// post it. The request itself is made by TakeRequests.
void BoardClient::Send(int64_t ticket, const std::string& board, int32_t score, const std::string& replay) {
    if (FindGame(ticket)) return;  // a ticket holds one game
    SentGame g;
    g.Root = root_;
    g.Ticket = ticket;
    g.Board = board;
    g.Score = score;
    g.Replay = replay;
    games_.push_back(std::move(g));
    KeepGames();
}

// Ticket numbers belong to a board, so the root must match too: the same number from another board
// is a different game.
SentGame* BoardClient::FindGame(int64_t ticket) {
    for (SentGame& g : games_)
        if (g.Ticket == ticket && g.Root == root_) return &g;
    return nullptr;
}

const SentGame* BoardClient::GameOfTicket(int64_t ticket) const {
    // The cast is harmless because FindGame changes nothing, and the result is const again.
    return const_cast<BoardClient*>(this)->FindGame(ticket);
}

// The path is used as given and no token is sent. The returned Id comes back as PageRequest in the
// news, so a caller can tell its pages apart; 0 means there is no board and nothing was asked.
uint64_t BoardClient::AskPage(const std::string& path) {
    if (!url_) return 0;
    BoardRequest r = Request("GET", path, "", false);
    const uint64_t id = r.Id;
    flights_.push_back({id, {Flight::Page}});
    ready_.push_back(std::move(r));
    return id;
}

void BoardClient::AskReplay(int64_t run) {
    if (!url_) return;
    BoardRequest r = Request("GET", "/api/runs/" + std::to_string(run) + "/replay", "", false);
    // The flight carries the run number, so the news can name the run even when the replay could
    // not be read. The 0 is the unused game ticket.
    flights_.push_back({r.Id, {Flight::Replay, 0, run}});
    ready_.push_back(std::move(r));
}

// Hands over the queued requests, then adds one for each game of this board that is due: a post
// for a waiting game, a question about the verdict for a pending one. The caller must pass each
// result to Answer, also when there was none (Status 0), because the game stays in flight until
// then.
std::vector<BoardRequest> BoardClient::TakeRequests(int64_t nowMs) {
    std::vector<BoardRequest> out = std::move(ready_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    ready_.clear();
    if (!url_) return out;
    for (SentGame& g : games_) {
        if (g.Root != root_ || g.InFlight || Finished(g) || g.DueMs > nowMs) continue;
        // A game's posts carry the player's token: without a player (the
        // name not yet given again) it waits.
        if (g.state == SentGame::Waiting && !player_) continue;
        BoardRequest r = g.state == SentGame::Waiting
                             ? Request("POST", "/api/runs", RunBody(g.Ticket, g.Replay), true)
                             : Request("GET", "/api/runs/" + std::to_string(g.Run), "", false);
        // The flight keeps the ticket and not a pointer, since games_ may change before the answer
        // comes.
        flights_.push_back({r.Id, {g.state == SentGame::Waiting ? Flight::Post : Flight::Verdict, g.Ticket}});
        // Set as the request is handed out, so the next call does not post the same game twice.
        g.InFlight = true;
        out.push_back(std::move(r));
    }
    return out;
}

// Tells when TakeRequests will next have something: -1 for nothing to wait for, 0 for at once,
// otherwise the earliest due time. Its tests must stay the same as those in TakeRequests, or the
// caller would wake for a game that is not handed out.
int64_t BoardClient::NextDueMs() const {
    if (!url_) return -1;
    int64_t due = -1;
    for (const SentGame& g : games_) {
        if (g.Root != root_ || g.InFlight || Finished(g)) continue;
        if (g.state == SentGame::Waiting && !player_) continue;
        if (due < 0 || g.DueMs < due) due = g.DueMs;
    }
    if (!ready_.empty()) due = 0;
    return due;
}

std::vector<BoardNews> BoardClient::TakeNews() {
    std::vector<BoardNews> out = std::move(news_);
    news_.clear();
    return out;
}

// Counts the failure before working out the wait, so the first one waits 1000 ms: failing at 5000
// makes the game due at 6000, and failing again then makes it due at 8000. A Retry-After replaces
// these waits.
void BoardClient::Delay(SentGame& g, const BoardAnswer& a, int64_t nowMs) {
    const bool wasFine = g.Failures == 0;
    ++g.Failures;
    g.DueMs = nowMs + RetryWaitMs(g.Failures, a.RetryAfterSeconds);
    // Only the first failure in a row makes news, because later ones do not change the text shown
    // for the game.
    if (wasFine) news_.push_back(ChangedNews(g.Ticket));
}

void BoardClient::AnswerGame(SentGame& g, const Flight& f, const BoardAnswer& a, int64_t nowMs) {
    g.InFlight = false;
    // Tested first, so that 408 and 429 count as "later" and do not reach the branch below that
    // refuses a game on a 4xx status.
    if (Later(a.Status)) return Delay(g, a, nowMs);
    // A copy, since the fields are overwritten below and the end of the method compares old with
    // new.
    const SentGame before = g;
    std::optional<RunAnswer> run;
    // The body decides, not the status alone: a 200 that ReadRun cannot read leaves run empty and
    // ends in a delay.
    if (a.Status == 200 || a.Status == 202) run = ReadRun(a.Body);
    if (run) {
        g.Failures = 0;
        // Kept for the pending case: verdicts are asked for by run number, not by ticket.
        g.Run = run->Run;
        g.Replay.clear();  // the board has it: never posted again
        switch (run->status) {
            case RunAnswer::Pending:
                g.state = SentGame::Pending;
                // A pending game becomes due again after a fixed time, not the growing wait that
                // failures get.
                g.DueMs = nowMs + kVerdictPollMs;
                break;
            case RunAnswer::Accepted:
                g.state = SentGame::Accepted;
                g.Rank = run->Rank;
                break;
            case RunAnswer::Refused:
                g.state = SentGame::Refused;
                g.Reason = run->Reason;
                break;
        }
    } else if (f.kind == Flight::Post && a.Status >= 400 && a.Status < 500) {
        // The board will not take it (a used ticket, another player's, a bad
        // token, a body it cannot read): it stays refused with the reason.
        g.state = SentGame::Refused;
        // The reason must be kept with the game because it is not asked about again, and
        // RefusedLine shows it later.
        g.Reason = AnswerError(a);
        g.Replay.clear();
    } else {
        // An answer that is not the API's (a verdict asked for and not
        // found, a page of some other server): asked again later.
        return Delay(g, a, nowMs);
    }
    if (g.state != before.state || g.Rank != before.Rank || before.Failures != 0) {
        KeepGames();
        news_.push_back(ChangedNews(g.Ticket));
    }
}

// Matches an answer to its flight by Id, then turns it into one piece of news. Answers about sent
// games go to AnswerGame, which makes its own.
void BoardClient::Answer(const BoardAnswer& a, int64_t nowMs) {
    const auto it = std::find_if(flights_.begin(), flights_.end(), [&](const auto& e) { return e.first == a.Id; });
    if (it == flights_.end()) return;  // an answer to nothing asked of this board
    // Copied before the erase, which would leave the iterator invalid. Erasing first also means a
    // second answer with the same Id is ignored.
    const Flight f = it->second;
    flights_.erase(it);
    BoardNews n;
    switch (f.kind) {
        case Flight::Register: {
            // Cleared whatever the answer was, so that a refused name can be followed by another
            // try.
            registering_ = 0;
            // Only 201 with a readable body counts as success; any other mix is reported as a
            // refusal.
            const std::optional<PlayerAnswer> p = a.Status == 201 ? ReadPlayer(a.Body) : std::nullopt;
            if (p) {
                player_ = KeptPlayer{root_, p->Player, p->Name, p->Token};
                KeepPlayer();
                n.kind = BoardNews::Registered;
                n.Name = p->Name;
            } else {
                n.kind = BoardNews::NameRefused;
                // Sets a name in use apart from other failures, so a caller can ask for a
                // different name only when that helps.
                n.Taken = a.Status == 409;
                n.Why = a.Status == 409 ? "another player has that name" : AnswerError(a);
            }
            break;
        }
        case Flight::AskTicket: {
            ticketing_ = 0;
            const std::optional<TicketAnswer> t = a.Status == 201 ? ReadTicket(a.Body) : std::nullopt;
            if (t) {
                n.kind = BoardNews::TicketGiven;
                n.Ticket = t->Ticket;
                n.Seed = t->Seed;
                n.Board = t->Board;
            } else if (a.Status == 401) {
                // The board does not know this player (its data started
                // again): the old token is dropped and the name asked again.
                player_.reset();
                // Written at once, or the dropped token would be back at the next start. Waiting
                // games of this board now hold until Register brings a new player.
                KeepPlayer();
                n.kind = BoardNews::UnknownPlayer;
                n.Why = AnswerError(a);
            } else {
                n.kind = BoardNews::TicketRefused;
                n.Why = a.Status == 429 && a.RetryAfterSeconds > 0
                            ? "the board is busy, try again in " + std::to_string(a.RetryAfterSeconds) + " s"
                            : AnswerError(a);
            }
            break;
        }
        case Flight::Post:
        case Flight::Verdict:
            // The game is looked up again by ticket and may be gone, in which case the answer is
            // dropped. Returning here skips the shared news at the end.
            if (SentGame* g = FindGame(f.GameTicket)) AnswerGame(*g, f, a, nowMs);
            return;
        case Flight::Page: {
            const std::optional<BoardPageAnswer> page = a.Status == 200 ? ReadBoardPage(a.Body) : std::nullopt;
            if (page) {
                n.kind = BoardNews::PageRead;
                n.Page = *page;
            } else {
                n.kind = BoardNews::PageFailed;
                // A player with no entry yet is no failure of the board.
                n.Why = a.Status == 404 ? "no entry yet" : AnswerError(a);
            }
            // Set for success and failure alike, so the caller knows which of its page requests
            // this closes.
            n.PageRequest = a.Id;
            break;
        }
        case Flight::Replay:
            n.Run = f.Run;
            // The replay is passed on as raw bytes, so only its size is checked here: neither
            // empty nor above the answer limit.
            if (a.Status == 200 && !a.Body.empty() && a.Body.size() <= kMostAnswerBytes) {
                n.kind = BoardNews::ReplayRead;
                n.Replay = a.Body;
            } else {
                n.kind = BoardNews::ReplayFailed;
                n.Why = AnswerError(a);
            }
            break;
    }
    news_.push_back(std::move(n));
}
