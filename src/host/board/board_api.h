// The online board as data: the requests the game makes of it (method, URL,
// body, the player's token) and the reading of its answers. The session says
// what to ask; the front end performs the request with its own network
// library and hands back the status and the body, so the HTTP and the JSON
// are read here once for every front end. Nothing here does any I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A build without the online board (the browser page made with
// WEB_BOARD=off) defines DORB_WITHOUT_BOARD: there is never a board, and the
// code that would speak with one or keep its player is left out of it.
#ifdef DORB_WITHOUT_BOARD
constexpr bool kBoardBuilt = false;
#else
constexpr bool kBoardBuilt = true;
#endif

// Where the board is: its root, "https://host[:port][/prefix]", with plain
// "http" allowed only for this machine (127.0.0.1, ::1, localhost), where no
// one can listen in. An empty root means the page's own origin (the browser
// served by the board itself): paths are asked as they stand.
struct BoardUrl {
    std::string Root;  // without a trailing slash; empty: the same origin
};
// Checks a [board] url setting; nullopt with why when it cannot be used.
std::optional<BoardUrl> ParseBoardUrl(const std::string& text, std::string* why = nullptr);

// One request of the session. The token, when there is one, goes into an
// "Authorization: Bearer" header and nowhere else: a front end never logs,
// shows or stores a request's Token.
struct BoardRequest {
    uint64_t Id = 0;       // the session's number for it; the answer carries it back
    std::string Method;    // "GET" or "POST"
    std::string Url;       // the root and the path ("/api/tickets"), or the path alone
    std::string Body;      // JSON for a POST, else empty
    std::string Token;     // the player's token, or empty
};

// What came back. Status 0: no answer at all (no network, refused, a time
// limit passed, a redirect, which is never followed); Failure says why.
struct BoardAnswer {
    uint64_t Id = 0;
    int Status = 0;
    std::string Body;
    int RetryAfterSeconds = 0;  // the Retry-After header, 0 when absent
    std::string Failure;
};

// The answers' bodies are outside input: bounded before they are read (a
// replay of two hours fits).
constexpr size_t kMostAnswerBytes = 4 * 1024 * 1024;

// The kinds of ranked board a ticket is for.
enum class RankedKind { AllTime, Daily };

// ---- request bodies
std::string PlayerBody(const std::string& name);
std::string TicketBody(RankedKind kind);
std::string RunBody(int64_t ticket, const std::string& replay);

// ---- answers read (nullopt: not the answer the API gives)
struct PlayerAnswer {
    int64_t Player = 0;
    std::string Name;
    std::string Token;
};
std::optional<PlayerAnswer> ReadPlayer(const std::string& body);

struct TicketAnswer {
    int64_t Ticket = 0;
    uint64_t Seed = 0;
    std::string Board;  // "all" or "daily/YYYY-MM-DD"
};
std::optional<TicketAnswer> ReadTicket(const std::string& body);

// A run as POST /api/runs and GET /api/runs/ID give it.
struct RunAnswer {
    enum Status { Pending, Accepted, Refused } status = Pending;
    int64_t Run = 0;
    std::string Reason;   // Refused
    int64_t Score = 0;    // Accepted
    int64_t Rank = 0;     // Accepted and listed (0: not listed, e.g. hidden or not the player's best)
};
std::optional<RunAnswer> ReadRun(const std::string& body);

struct BoardRow {
    int64_t Rank = 0;
    int64_t Player = 0;
    std::string Name;
    int64_t Score = 0;
    int64_t Run = 0;
};
struct BoardPageAnswer {
    std::string Board;
    std::vector<BoardRow> Rows;
    std::string Next;  // the cursor of the next page, empty when there is none
};
std::optional<BoardPageAnswer> ReadBoardPage(const std::string& body);

// The error an answer names ({"error": text}), in one line of at most 60
// characters; otherwise "the board answered STATUS".
std::string AnswerError(const BoardAnswer& a);

// A text from the board as the game's font can show it: upper case, the
// font's characters only, at most `most` characters.
std::string FontText(const std::string& text, size_t most);
