// The game's side of the online board: the player (registered once, the
// token kept), the tickets of ranked games, and the queue of finished ranked
// games, kept between runs until the board has given its verdict. It only
// says which requests are due and reads the answers handed back (board_api.h);
// the clock is the front end's, passed in as milliseconds.
//
// A finished game is posted until the board has it (an answer with a run
// id), then never posted again: after that only its verdict is asked for.
// No answer, a busy board (429, 503) or a failing one (5xx) only delays it,
// by the Retry-After the board asks for or by a growing wait; a refusal (4xx)
// ends it with the board's reason, which is kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/board/board_api.h"

// What is kept between runs, as two texts: the player (with the token: the
// desktop's file is readable by its owner only, the page's is local
// storage) and the sent games.
enum class BoardKept { Player, Games };

class BoardKeep {
public:
    virtual ~BoardKeep() = default;
    // nullopt when nothing is kept yet.
    virtual std::optional<std::string> Read(BoardKept what) = 0;
    virtual bool Write(BoardKept what, const std::string& text) = 0;
};

// Keeps them in memory (tests, dorb-sim, a front end with nowhere to keep them).
class MemoryBoardKeep : public BoardKeep {
public:
    std::map<BoardKept, std::string> Texts;
    int Writes = 0;
    std::optional<std::string> Read(BoardKept what) override {
        const auto it = Texts.find(what);
        if (it == Texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(BoardKept what, const std::string& text) override {
        Texts[what] = text;
        ++Writes;
        return true;
    }
};

// A finished ranked game on its way to the board.
struct SentGame {
    enum State { Waiting, Pending, Accepted, Refused };
    std::string Root;      // the board it is for (its games go nowhere else)
    int64_t Ticket = 0;
    std::string Board;     // "all" or "daily/YYYY-MM-DD"
    int32_t Score = 0;     // the score the game gave here
    std::string Replay;    // until the board has it
    State state = Waiting;
    int64_t Run = 0;       // Pending and after
    int64_t Rank = 0;      // Accepted: its place (0: not listed, not the player's best)
    std::string Reason;    // Refused: the board's reason
    int Failures = 0;      // answers missed in a row (not kept)
    int64_t DueMs = 0;     // when it is asked again (not kept: a restart asks at once)
    bool InFlight = false; // (not kept)
};

// The line a game's state shows in the game's font: SENDING, WAITING FOR
// THE BOARD (no answer lately), CHECKING (the board plays it again), ON THE
// BOARD  PLACE 12, REFUSED (the reason apart, RefusedLine: in the font, up
// to 120 characters, more than the screen's lines show, so that they are
// cut at a blank, never inside a word).
std::string GameStatusText(const SentGame& g);
std::string RefusedLine(const SentGame& g);

// What the session hears back.
struct BoardNews {
    enum Kind {
        Registered,    // Name: the player is known to the board now
        NameRefused,   // Why; Taken: another player has it (ask again)
        TicketGiven,   // Ticket, Seed, Board: start the ranked game
        TicketRefused, // Why (no answer, a busy board, ...)
        UnknownPlayer, // the board does not know the token: the name is asked again
        GameChanged,   // Ticket: a sent game's state changed
        PageRead,      // Page: a board page (PageRequest tells which)
        PageFailed,    // Why
        ReplayRead,    // Run, Replay: an entry's replay to watch
        ReplayFailed,  // Why
    } kind = Registered;
    std::string Name, Why, Board, Replay;
    bool Taken = false;
    int64_t Ticket = 0, Run = 0;
    uint64_t Seed = 0;
    uint64_t PageRequest = 0;
    BoardPageAnswer Page;
};

// Waits after a missed answer: 1 s, 2 s, 4 s, ... up to 60 s; a Retry-After
// of the board is used as it stands, up to an hour.
int64_t RetryWaitMs(int failures, int retryAfterSeconds);
// How often a pending verdict is asked for.
constexpr int64_t kVerdictPollMs = 1000;
// Finished games kept for their statuses (the newest); games not yet
// finished are all kept.
constexpr size_t kFinishedGamesKept = 20;

class BoardClient {
public:
    // keep: where the player and the games are kept (null: memory only).
    explicit BoardClient(BoardKeep* keep);

    // The board from the settings (nullopt: none set). The page served by
    // the board itself passes an empty root.
    void SetBoard(std::optional<BoardUrl> url);
    bool HasBoard() const { return url_.has_value(); }
    const std::string& Root() const { return root_; }
    // Whether a player or a sent game of the board at root is kept.
    bool KeepsAnythingOf(const std::string& root) const;

    // ---- the player of this board
    bool HasPlayer() const { return player_.has_value(); }
    const std::string& PlayerName() const;
    int64_t PlayerId() const { return player_ ? player_->Player : 0; }
    void Register(const std::string& name);
    bool Registering() const { return registering_ != 0; }

    // ---- ranked games
    void AskTicket(RankedKind kind);
    bool AskingTicket() const { return ticketing_ != 0; }
    // A ranked game is over: its replay goes into the queue (kept at once).
    void Send(int64_t ticket, const std::string& board, int32_t score, const std::string& replay);
    const std::vector<SentGame>& Games() const { return games_; }
    const SentGame* GameOfTicket(int64_t ticket) const;

    // ---- the board's pages and replays (GET path, e.g. "/api/boards/all?limit=8")
    uint64_t AskPage(const std::string& path);
    void AskReplay(int64_t run);

    // ---- the loop: the requests due now (each sent once; its answer comes
    // back through Answer), and when the next one is due (-1: none waits on
    // the clock).
    std::vector<BoardRequest> TakeRequests(int64_t nowMs);
    void Answer(const BoardAnswer& a, int64_t nowMs);
    int64_t NextDueMs() const;
    std::vector<BoardNews> TakeNews();

private:
    struct Flight {
        enum Kind { Register, AskTicket, Post, Verdict, Page, Replay } kind;
        int64_t GameTicket = 0;  // Post, Verdict: the game's ticket
        int64_t Run = 0;         // Replay
    };
    BoardRequest Request(const std::string& method, const std::string& path, const std::string& body, bool token);
    void AnswerGame(SentGame& g, const Flight& f, const BoardAnswer& a, int64_t nowMs);
    void Delay(SentGame& g, const BoardAnswer& a, int64_t nowMs);
    void LoadKept();
    void KeepPlayer();
    void KeepGames();
    SentGame* FindGame(int64_t ticket);

    BoardKeep* keep_;
    std::unique_ptr<MemoryBoardKeep> ownKeep_;
    std::optional<BoardUrl> url_;
    std::string root_;
    struct KeptPlayer {
        std::string Root;
        int64_t Player = 0;
        std::string Name, Token;
    };
    std::optional<KeptPlayer> player_;       // of this board
    std::vector<KeptPlayer> otherPlayers_;   // of other boards, kept as they were
    std::vector<SentGame> games_;
    uint64_t nextId_ = 1;
    std::vector<std::pair<uint64_t, Flight>> flights_;  // by request id; a few at a time
    std::vector<BoardRequest> ready_;  // asked by the session, sent at the next TakeRequests
    uint64_t registering_ = 0, ticketing_ = 0;
    std::string registeringName_;
    std::vector<BoardNews> news_;
};
