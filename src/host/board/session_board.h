// The session's online board: the road of a ranked game (the player's name
// asked once and registered, a ticket asked for, the game started from the
// ticket's seed, its replay queued at its game over), the lines the game
// shows about it (a band over the picture, the sent game's status on the
// game over), and the board's pages. The session calls it at a few points
// (a menu entry, a live frame stepped, the front end's clock and its
// answers) and starts the ranked game itself when a ticket comes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "host/board/board_client.h"
#include "state/game.h"

// A ticket the session is to start a game from.
struct RankedStart {
    int64_t Ticket = 0;
    uint64_t Seed = 0;
    std::string Board;  // "all" or "daily/YYYY-MM-DD"
};

// The line under a board page about the player's last game sent: "YOURS"
// and its status, a refusal with its reason as far as the line holds it
// (whole words; the game over shows it all).
std::string HallStatusLine(const SentGame& g);

// The board pages of the hall: all time, today's, around the player.
enum class BoardView { AllTime, Today, AroundMe };
constexpr int kBoardPageRows = 7;
// Where the board page's rows begin (screen y), and the band behind the
// player's own rows.
constexpr int kBoardRowsTop = 34;
constexpr Colour kBoardOwnRowBand = Rgb(0x3f, 0x3f, 0x74);
// How long a band of news stays over the picture (frames; about 4 s).
constexpr int kBoardNewsFrames = 120;
// The lines a refusal's reason may take on the game over (the board's
// longest reasons need three).
constexpr size_t kBoardReasonLines = 3;

class SessionBoard {
public:
    // keep: where the player and the queue are kept (null: memory only).
    explicit SessionBoard(BoardKeep* keep);

    // The [board] url setting; sameOrigin: the page is served by a board
    // (it answered /api/health), used when no address is set.
    void SetBoard(const std::string& url, bool sameOrigin);
    bool HasBoard() const { return client_.HasBoard(); }
    // Why there is no board, for the menu and the options ("NO BOARD SET").
    const std::string& NoBoardWhy() const { return noBoardWhy_; }
    BoardClient& client() { return client_; }
    const BoardClient& client() const { return client_; }

    // ---- a ranked game
    // The menu's entry: asks for a ticket, or first for the player's name
    // (WantsName); without a board only the band says why.
    void Choose(RankedKind kind);
    // The name entry is to open (the session opens it and hands back the name).
    bool WantsName() const { return wantsName_; }
    // The same, once: the session opens the entry.
    bool TakeNameWanted() {
        const bool w = wantsName_;
        wantsName_ = false;
        return w;
    }
    // The name last typed, offered again after a refusal.
    const std::string& LastName() const { return lastName_; }
    // The player asked for the board (a ranked game, its pages) while none
    // was set: a page served by a board may look for its own.
    bool BoardAsked() const { return boardAsked_; }
    const std::string& NameProblem() const { return nameProblem_; }
    void NameGiven(const std::string& name);
    void NameCancelled();
    // A ticket came: the game to start (once).
    std::optional<RankedStart> TakeStart();
    // The session started the ranked game from start.
    void Began(const RankedStart& start);
    bool PlayingRanked() const { return playing_.has_value(); }
    // After each live frame: at the ranked game's game over its replay
    // (recording() is the run so far) goes into the queue.
    template <class Recording>
    void AfterLiveFrame(const Game& g, Recording&& recording) {
        if (playing_ && g.Scene == kSceneGameOver) Over(g, recording());
        else if (g.Scene != kSceneGameOver) overShown_ = false;
    }
    // The run ended another way (a restart, another game, a loaded state):
    // the ticket is given up, nothing is sent.
    void Abandon();
    // The last ranked game sent, while its game over is shown.
    const SentGame* LastSent() const;

    // ---- the board's pages
    // Today's UTC day (YYYY-MM-DD) from the front end's clock: today's board.
    void SetToday(const std::string& day) { today_ = day; }
    void OpenPage(BoardView view);
    void ClosePage() { pageOpen_ = false; }
    bool PageOpen() const { return pageOpen_; }
    BoardView View() const { return view_; }
    const std::vector<BoardRow>& Rows() const { return rows_; }
    const std::string& PageLine() const { return pageLine_; }  // "ASKING THE BOARD", "NO ENTRY YET", ...
    int Chosen() const { return chosen_; }
    // A row of the player of this board (drawn on a band).
    bool IsMine(const BoardRow& r) const;
    void Move(int rows);        // up and down
    void NextView(int step);    // left and right
    // Fire on a row: its replay is asked for; WatchText gives it when it came.
    void WatchChosen();
    void WatchRow(int row);
    // A tap or click: on a row watches it, on the title goes to the next
    // page, elsewhere leaves (true: the page closed).
    bool Tap(int x, int y);
    std::optional<std::string> TakeWatch();

    // ---- the options screen's row: the board and the player's name on it
    // ("BOB AT BOARD.EXAMPLE.ORG", the board alone before a name is given,
    // "NONE" without a board), and the heading's line while it is chosen
    // (the whole of it, what a ranked game will ask, or why there is none).
    struct OptionsLines {
        std::string Value, Hint;
    };
    // room: the row's characters for it (the port is left out first).
    OptionsLines OptionsRow(size_t room) const;

    // ---- the loop (the front end's clock, in ms)
    std::vector<BoardRequest> TakeRequests(int64_t nowMs) { return client_.TakeRequests(nowMs); }
    void Answer(const BoardAnswer& a, int64_t nowMs);
    int64_t NextDueMs() const { return client_.NextDueMs(); }
    // One frame passed (the band's time).
    void Frame() {
        if (newsFrames_ > 0) --newsFrames_;
    }

    // ---- what is drawn
    // The band of news ("ASKING THE BOARD FOR A TICKET", "NO BOARD SET", ...), if any.
    const std::string& News() const { return newsFrames_ > 0 ? news_ : kNoNews; }
    // Draws the band, the ranked game's status on its game over, or the
    // board page over a picture; false when there is nothing to draw.
    bool Draw(const Game& live, Bitmap& picture) const;
    // Whether Draw has anything to draw now.
    bool DrawsOver(const Game& live) const { return pageOpen_ || newsFrames_ > 0 || OverStatusShown(live); }
    // The last ranked game's status is on its game over.
    bool OverStatusShown(const Game& live) const {
        return overShown_ && live.Scene == kSceneGameOver && LastSent();
    }
    // The board's reason for refusing the last ranked game, as the game over
    // shows it: cut at blanks into up to kBoardReasonLines lines (empty
    // unless it was refused).
    std::vector<std::string> OverReasonLines() const;
    // The game whose status the board page shows under YOURS: the last one
    // sent, else the newest kept (null: none).
    const SentGame* PageGame() const;

private:
    void Say(const std::string& line);
    void Over(const Game& g, const std::string& replay);
    void AskRows();
    void Heard(const BoardNews& n);
    static const std::string kNoNews;

    BoardClient client_;
    std::string noBoardWhy_;
    std::optional<RankedKind> wanted_;  // the ranked game chosen, waiting for a name or a ticket
    bool wantsName_ = false;
    std::string nameProblem_;
    std::string lastName_;
    bool boardAsked_ = false;
    std::optional<RankedStart> start_;
    std::optional<RankedStart> playing_;
    int64_t lastSent_ = 0;  // the ticket of the last ranked game sent
    bool overShown_ = false;  // its game over is on the screen
    std::string news_;
    int newsFrames_ = 0;
    bool pageOpen_ = false;
    BoardView view_ = BoardView::AllTime;
    std::vector<BoardRow> rows_;
    std::string pageLine_;
    uint64_t pageAsked_ = 0;
    int chosen_ = 0;
    std::string today_;
    int64_t watchAsked_ = 0;
    std::optional<std::string> watch_;
};

// The page's title line for a view.
const char* BoardViewTitle(BoardView v);
// A row of a board page as drawn: the chosen mark, the rank, the name and the score.
std::string BoardRowLine(const BoardRow& r, bool chosen);
