// The browser's link to the online board: the session's requests performed
// with fetch (board.js) against the page's own origin or the board the
// settings name, each answer handed back to the session, and the board's
// player and sent games kept in local storage. The HTTP and the JSON are
// read by the session (host/board/board_api.h); here only bytes move.
#include "board_link.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>

#include "host/board/board_client.h"
#include "host/board/session_board.h"
#include "host/events/json_text.h"
#include "host/runs/session_hall.h"
#include "host/session/session.h"

namespace {

// ---- the page's side -------------------------------------------------------

EM_JS(void, PageBoardFetch,
      (double id, const char* method, const char* url, const char* body, const char* token), {
          dorbBoard.perform(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(body), UTF8ToString(token));
      });
// The kept text as UTF-8 in out: its length; -1 when none is kept; when it
// does not fit, -2 minus the room it needs.
EM_JS(int, PageBoardLoad, (int what, char* out, int capacity), {
    const text = dorbBoard.load(what);
    if (text === null) return -1;
    const bytes = new TextEncoder().encode(text);
    if (bytes.length + 1 > capacity) return -2 - (bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    return bytes.length;
});
EM_JS(int, PageBoardStore, (int what, const char* text), { return dorbBoard.store(what, UTF8ToString(text)) ? 1 : 0; });
EM_JS(double, PageBoardNowMs, (), { return performance.now(); });
EM_JS(void, PageFindOwnBoard, (int known), { dorbBoard.findOwnBoard(known !== 0); });

// Local storage holds a few megabytes per origin at most.
constexpr size_t kMostKeptBytes = 16 * 1024 * 1024;

// The board's texts in local storage (the player's, with the token, never
// leaves this origin's storage).
class LocalStorageBoardKeep : public BoardKeep {
public:
    std::optional<std::string> Read(BoardKept what) override {
        std::vector<char> text(64 * 1024);
        int n = PageBoardLoad(static_cast<int>(what), text.data(), static_cast<int>(text.size()));
        if (n < -1 && -2 - n <= static_cast<int>(kMostKeptBytes)) {
            text.resize(static_cast<size_t>(-2 - n));
            n = PageBoardLoad(static_cast<int>(what), text.data(), static_cast<int>(text.size()));
        }
        if (n < 0) return std::nullopt;
        return std::string(text.data(), static_cast<size_t>(n));
    }
    bool Write(BoardKept what, const std::string& text) override {
        return PageBoardStore(static_cast<int>(what), text.c_str()) != 0;
    }
};

LocalStorageBoardKeep boardKeep;
Session* linked = nullptr;
bool timerArmed = false;
double timerDue = 0;
void (*changed)(const SessionUpdate&) = nullptr;
// The page's own server was asked whether it is a board; the entry chosen
// meanwhile, chosen again when it is.
bool ownBoardAsked = false;
std::optional<MenuAction> entryWaiting;

void OnBoardTimer(void*) {
    timerArmed = false;
    PumpBoard();
}

}  // namespace

BoardKeep* PageBoardKeep() { return &boardKeep; }

SessionUpdate ChooseBoardEntry(MenuAction entry) {
    if (!linked) return SessionUpdate{};
    if (!linked->board().HasBoard() && !ownBoardAsked) {
        ownBoardAsked = true;
        entryWaiting = entry;
        PageFindOwnBoard(0);
    }
    const SessionUpdate u = linked->Post(input::Chosen(entry));
    PumpBoard();
    return u;
}

void LinkBoard(Session& session, void (*onChange)(const SessionUpdate&)) {
    linked = &session;
    changed = onChange;
    // The page asks its own server whether it is a board only when a board
    // of this origin is already known here (its player or a game waiting)
    // or when the player asks for the board (FindOwnBoard): a plain web
    // server answers with a 404 the browser reports on its console. A known
    // board that does not answer stays the board (board.js), as the
    // desktop's set board does: its games wait for it.
    if (session.board().client().KeepsAnythingOf("")) {
        ownBoardAsked = true;
        PageFindOwnBoard(1);
    }
    PumpBoard();
}

void PumpBoard() {
    if (!linked) return;
    const int64_t now = static_cast<int64_t>(PageBoardNowMs());
    for (const BoardRequest& r : linked->TakeBoardRequests(now))
        PageBoardFetch(static_cast<double>(r.Id), r.Method.c_str(), r.Url.c_str(), r.Body.c_str(), r.Token.c_str());
    const int64_t due = linked->BoardDueMs();
    if (due < 0) return;
    // One timer at a time, re-armed when something falls due sooner.
    if (timerArmed && timerDue <= static_cast<double>(due)) return;
    timerArmed = true;
    timerDue = static_cast<double>(due);
    emscripten_set_timeout(OnBoardTimer, static_cast<double>(std::max<int64_t>(1, due - now)), nullptr);
}

extern "C" {

// An answer to request id: its status (0: none, failure says why), body and
// Retry-After seconds.
EMSCRIPTEN_KEEPALIVE void dorb_board_answer(double id, int status, const char* body, int retryAfter,
                                            const char* failure) {
    if (!linked) return;
    BoardAnswer a;
    a.Id = static_cast<uint64_t>(id);
    a.Status = status;
    a.Body = body ? body : "";
    a.RetryAfterSeconds = retryAfter;
    a.Failure = failure ? failure : "";
    const SessionUpdate u = linked->BoardAnswered(a, static_cast<int64_t>(PageBoardNowMs()));
    PumpBoard();
    if (changed) changed(u);
}

// The server that serves the page answered /api/health: it is a board.
EMSCRIPTEN_KEEPALIVE void dorb_board_same_origin(int on) {
    if (!linked) return;
    linked->SetBoardSameOrigin(on != 0);
    SessionUpdate u;
    u.Changes = kChangedPicture;
    if (on && entryWaiting) {
        const SessionUpdate chosen = linked->Post(input::Chosen(*entryWaiting));
        u.Changes |= chosen.Changes;
    }
    entryWaiting.reset();
    PumpBoard();
    if (changed) changed(u);
}

// What the board's layer shows now, for the page's tests: the band of
// news, the status on a ranked game's game over, the board page (its
// title, rows, chosen row, line and the player's own game), the name entry,
// and every kept game's status.
EMSCRIPTEN_KEEPALIVE const char* dorb_board_shown() {
    static std::string text;
    if (!linked) return "{}";
    const SessionBoard& b = linked->board();
    const Game& live = linked->game();
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    const auto status = [](const SentGame* g) { return JsonString(g ? GameStatusText(*g) : ""); };
    const bool over = b.OverStatusShown(live);
    std::string rows;
    for (const BoardRow& r : b.Rows())
        rows += std::string(rows.empty() ? "" : ",") + "{\"rank\":" + std::to_string(r.Rank) +
                ",\"name\":" + JsonString(r.Name) + ",\"score\":" + std::to_string(r.Score) +
                ",\"run\":" + std::to_string(r.Run) + ",\"mine\":" + flag(b.IsMine(r)) + "}";
    std::string games;
    for (const SentGame& g : b.client().Games())
        games += std::string(games.empty() ? "" : ",") + "{\"ticket\":" + std::to_string(g.Ticket) +
                 ",\"status\":" + JsonString(GameStatusText(g)) + ",\"reason\":" + JsonString(g.Reason) + "}";
    std::string reason;
    if (over)
        for (const std::string& line : b.OverReasonLines()) reason += (reason.empty() ? "" : ",") + JsonString(line);
    const InitialsEntry& entry = linked->hall().entry();
    text = std::string("{\"news\":") + JsonString(b.News()) + ",\"over\":" + status(over ? b.LastSent() : nullptr) +
           ",\"overReason\":[" + reason + "]" +
           ",\"pageOpen\":" + flag(b.PageOpen()) + ",\"title\":" + JsonString(BoardViewTitle(b.View())) +
           ",\"rows\":[" + rows + "],\"chosen\":" + std::to_string(b.Chosen()) +
           ",\"line\":" + JsonString(b.PageLine()) + ",\"yours\":" + JsonString(b.PageGame() ? HallStatusLine(*b.PageGame()) : "") +
           ",\"nameOpen\":" + flag(entry.IsOpen() && entry.ForName()) + ",\"name\":" +
           JsonString(entry.Initials()) + ",\"cursor\":" + std::to_string(entry.Cursor()) +
           ",\"nameProblem\":" + JsonString(b.NameProblem()) + ",\"player\":" +
           JsonString(b.client().HasPlayer() ? b.client().PlayerName() : "") + ",\"hasBoard\":" +
           flag(b.HasBoard()) + ",\"games\":[" + games + "]}";
    return text.c_str();
}

}  // extern "C"
