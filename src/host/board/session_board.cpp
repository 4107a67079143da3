// The ranked game's road, the board's news band, the game over's status
// and the board pages, drawn in the game's font over a copy of the picture.
#include "host/board/session_board.h"

#include <algorithm>

#include "base/screen.h"
#include "base/sheet_layout.h"
#include "host/runs/hall_screens.h"
#include "render/render.h"

const std::string SessionBoard::kNoNews;

namespace {

constexpr int kChars = kScreenWidth / spritesheet::kGlyphWidth;  // 29 to a line

// Rows outside the picture are clipped, so top may be negative and the band may run past the
// bottom.
void Band(Bitmap& picture, int top, int height) {
    for (int y = std::max(0, top); y < std::min(picture.Height, top + height); ++y)
        for (int x = 0; x < picture.Width; ++x) picture.Set(x, y, kBlack);
}

void Centred(const Game& g, Bitmap& picture, int y, const std::string& text) {
    // Cut hard at the line's width, even inside a word; longer texts must go through Wrap first.
    // The cut also keeps the starting x from turning negative on a picture of the screen's width.
    const std::string line = text.substr(0, kChars);
    DrawText(g, picture, (picture.Width - spritesheet::kGlyphWidth * static_cast<int>(line.size())) / 2, y, line);
}

// A text cut into lines of at most kChars at blanks (a word longer than a
// line is cut), at most `lines` of them.
std::vector<std::string> Wrap(const std::string& text, size_t lines) {
    std::vector<std::string> out;
    std::string rest = text;
    // Whatever is left once `lines` lines are full is dropped without a mark.
    while (!rest.empty() && out.size() < lines) {
        if (rest.size() <= static_cast<size_t>(kChars)) {
            out.push_back(rest);
            break;
        }
        // The search starts at index kChars, one past the last character that fits, so a first
        // word of exactly 29 characters followed by a blank stays whole. A blank at index 0 would
        // give an empty line, so the text is then cut at the full width.
        size_t cut = rest.rfind(' ', kChars);
        if (cut == std::string::npos || cut == 0) cut = kChars;
        out.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    }
    return out;
}

// Where the board is, as the font shows it: the host and its port (after
// the font's dot) without the scheme or a path (the font has no slash). A
// page's own origin is the site that served it.
std::string HostText(const std::string& root, bool withPort) {
    if (root.empty()) return "THIS SITE";
    const size_t scheme = root.find("://");
    std::string host = scheme == std::string::npos ? root : root.substr(scheme + 3);
    // Without a slash find gives npos, the largest size, and min leaves the host as it is.
    host.resize(std::min(host.size(), host.find('/')));
    const size_t colon = host.rfind(':');
    // A colon with a "]" somewhere after it lies inside a bracketed IPv6 host and is not the start
    // of a port.
    if (!withPort && colon != std::string::npos && host.find(']', colon) == std::string::npos) host.resize(colon);
    return FontText(host, 64);
}

std::string Padded(std::string s, size_t width, bool right) {
    // Cutting first keeps the subtraction below from wrapping. `right` puts the text at the right
    // edge, with the blanks before it.
    if (s.size() > width) s.resize(width);
    const std::string pad(width - s.size(), ' ');
    return right ? pad + s : s + pad;
}

}  // namespace

// Tries the fullest wording first and gives up YOURS before any of the reason; only when that is
// still too long is the reason shortened.
std::string HallStatusLine(const SentGame& g) {
    const std::string status = "YOURS  " + GameStatusText(g);
    const std::string reason = RefusedLine(g);
    // A place of three figures or more leaves no room for YOURS: the place
    // is never cut.
    if (reason.empty()) return status.size() <= static_cast<size_t>(kChars) ? status : GameStatusText(g);
    for (const std::string& line : {status + "  " + reason, GameStatusText(g) + "  " + reason})
        if (line.size() <= static_cast<size_t>(kChars)) return line;
    // The whole words that fit (the game over shows them all).
    const std::string head = GameStatusText(g) + "  ";
    std::string line = head + reason.substr(0, kChars - head.size());
    // Both lines tried above were too long, so the reason does have a character just past the cut.
    // If it is a blank, the last word is whole and the line stays; otherwise the line goes back to
    // its last blank. With a head of 9 characters, 20 of the reason are taken and reason[20]
    // decides.
    const size_t blank = reason[kChars - head.size()] == ' ' ? line.size() : line.rfind(' ');
    // A last blank that belongs to the head means the reason's first word alone is too long; it is
    // then shown cut rather than left out.
    if (blank > head.size()) line.resize(blank);
    return line;
}

std::string BoardRowLine(const BoardRow& r, bool chosen) {
    // Figures are never cut: a rank past three figures or a score past
    // eight only widen their column.
    const auto figures = [](int64_t n, size_t width) {
        const std::string s = std::to_string(n);
        return Padded(s, std::max(width, s.size()), true);
    };
    // Usually 1 + 3 + 1 + 10 + 1 + 8 = 24 characters of the line's 29; a rank of 1234 makes it 25.
    return std::string(chosen ? "*" : " ") + figures(r.Rank, 3) + " " + Padded(FontText(r.Name, 10), 10, false) + " " +
           figures(r.Score, 8);
}

const char* BoardViewTitle(BoardView v) {
    switch (v) {
        case BoardView::AllTime: return "BOARD  ALL TIME";
        case BoardView::Today: return "BOARD  TODAY";
        case BoardView::AroundMe: return "BOARD  AROUND ME";
    }
    return "";
}

// Run once with no address, so that the client and noBoardWhy_ agree before the settings are
// applied.
SessionBoard::SessionBoard(BoardKeep* keep) : client_(keep) { SetBoard("", false); }

void SessionBoard::SetBoard(const std::string& url, bool sameOrigin) {
    // Returns before client_ is touched, which is why the methods that use the board test
    // kBoardBuilt as well.
    if (!kBoardBuilt) {
        noBoardWhy_ = "NO BOARD IN THIS BUILD";
        return;
    }
    std::string why;
    std::optional<BoardUrl> parsed = ParseBoardUrl(url, &why);
    // An empty address counts as a board only for a page the board itself serves; an address that
    // is given wins even there.
    if (url.empty() && sameOrigin) parsed = BoardUrl{};
    noBoardWhy_ = parsed ? "" : (url.empty() ? "NO BOARD SET" : "BOARD ADDRESS NOT USABLE");
    client_.SetBoard(parsed);
}

// Gives the option's value and the line explaining it. `room` limits the value only: if name and
// host do not fit, the port is dropped from it, and the explaining line, with the full 29
// characters, shows both or at least the host with its port.
SessionBoard::OptionsLines SessionBoard::OptionsRow(size_t room) const {
    if (!kBoardBuilt || !client_.HasBoard()) return {"NONE", noBoardWhy_};
    const std::string host = HostText(client_.Root(), true);
    if (!client_.HasPlayer()) return {host, "A RANKED GAME ASKS YOUR NAME"};
    const std::string name = FontText(client_.PlayerName(), 10);
    const std::string both = name + " AT " + host;
    const std::string row = both.size() <= room ? both : name + " AT " + HostText(client_.Root(), false);
    return {row, both.size() <= static_cast<size_t>(kChars) ? both : host.substr(0, kChars)};
}

// A new line replaces the one showing and starts its time afresh, so of two calls in a row only
// the second is seen.
void SessionBoard::Say(const std::string& line) {
    news_ = FontText(line, kChars);
    newsFrames_ = kBoardNewsFrames;
}

void SessionBoard::Choose(RankedKind kind) {
    if (!kBoardBuilt || !client_.HasBoard()) {
        boardAsked_ = true;
        return Say(noBoardWhy_);
    }
    // While a name or a ticket is being asked for, another choice is ignored; otherwise wanted_
    // could change under the answer that is on its way.
    if (client_.Registering() || client_.AskingTicket()) return;
    // Set before the player is looked for: it outlasts the name entry and the registration, and
    // Heard asks for the ticket from it once the name is accepted.
    wanted_ = kind;
    nameProblem_.clear();
    if (!client_.HasPlayer()) {
        wantsName_ = true;
        return;
    }
    client_.AskTicket(kind);
    Say("ASKING THE BOARD FOR A TICKET");
}

// wanted_ is left alone here. The answer reaches Heard as Registered, which goes on to the ticket,
// or as NameRefused, which opens the entry again.
void SessionBoard::NameGiven(const std::string& name) {
    wantsName_ = false;
    lastName_ = name;
    if (kBoardBuilt) client_.Register(name);
    Say("SENDING YOUR NAME");
}

void SessionBoard::NameCancelled() {
    wantsName_ = false;
    // Forgotten with the entry, so that a later registration does not ask for a ticket nobody
    // waits for.
    wanted_.reset();
}

std::optional<RankedStart> SessionBoard::TakeStart() {
    std::optional<RankedStart> s = std::move(start_);
    // Moving out of an optional leaves it holding a moved-from value, so without the reset the
    // same start would be handed out again.
    start_.reset();
    return s;
}

// Must come before Over, which takes the ticket and the board from playing_.
void SessionBoard::Began(const RankedStart& start) {
    playing_ = start;
    Say(start.Board == "all" ? "RANKED GAME  FIRE TO START" : "DAILY RANKED GAME  FIRE");
}

// The game is dropped without being sent; lastSent_ still names the ranked game before it.
void SessionBoard::Abandon() { playing_.reset(); }

// Needs a game set by Began and not abandoned since, because playing_ is read unchecked. It is
// cleared at once, so a game goes to Send at most once.
void SessionBoard::Over(const Game& g, const std::string& replay) {
    const RankedStart s = *playing_;
    playing_.reset();
    lastSent_ = s.Ticket;
    overShown_ = true;
    // A run too long to record leaves no replay: nothing can be sent.
    if (replay.empty()) return Say("THE GAME IS TOO LONG TO SEND");
    if (kBoardBuilt) client_.Send(s.Ticket, s.Board, g.Score, replay);
}

// Ticket 0 stands for no game yet. Only the ticket is remembered and the game looked up on each
// call, so the state shown is the queue's current one.
const SentGame* SessionBoard::LastSent() const { return lastSent_ ? client_.GameOfTicket(lastSent_) : nullptr; }

std::vector<std::string> SessionBoard::OverReasonLines() const {
    const SentGame* g = LastSent();
    return g ? Wrap(RefusedLine(*g), kBoardReasonLines) : std::vector<std::string>{};
}

bool SessionBoard::IsMine(const BoardRow& r) const {
    // HasPlayer comes first because PlayerId gives 0 without a player, and a row with player 0
    // would then pass as one's own.
    return client_.HasPlayer() && r.Player == client_.PlayerId();
}

// The last ranked game finished here comes first; without one in the queue, the queue's last entry
// stands in.
const SentGame* SessionBoard::PageGame() const {
    if (const SentGame* g = LastSent()) return g;
    return client_.Games().empty() ? nullptr : &client_.Games().back();
}

void SessionBoard::Answer(const BoardAnswer& a, int64_t nowMs) {
    client_.Answer(a, nowMs);
    // The news are taken out as a list of their own, so Heard may make new requests of the client
    // while the loop runs.
    for (const BoardNews& n : client_.TakeNews()) Heard(n);
}

void SessionBoard::Heard(const BoardNews& n) {
    switch (n.kind) {
        case BoardNews::Registered:
            Say("WELCOME " + n.Name);
            // A choice is still waiting for this name, so its ticket is asked for at once and that
            // line takes the place of the welcome.
            if (wanted_) {
                client_.AskTicket(*wanted_);
                Say("ASKING THE BOARD FOR A TICKET");
            }
            break;
        case BoardNews::NameRefused:
            // Asked again, with the reason on the entry.
            nameProblem_ = FontText(n.Taken ? "name taken, another please" : n.Why, kChars);
            // The entry opens again only while a ranked game is wanted; otherwise the reason goes
            // to the news band.
            wantsName_ = wanted_.has_value();
            if (!wantsName_) Say(n.Why);
            break;
        case BoardNews::TicketGiven:
            // Answered, so a later registration will not ask for a second ticket.
            wanted_.reset();
            start_ = RankedStart{n.Ticket, n.Seed, n.Board};
            break;
        case BoardNews::TicketRefused:
            wanted_.reset();
            Say(n.Why);
            break;
        case BoardNews::UnknownPlayer:
            nameProblem_ = "THE BOARD DOES NOT KNOW YOU";
            wantsName_ = wanted_.has_value();
            break;
        case BoardNews::GameChanged: break;  // drawn from the queue as it stands
        case BoardNews::PageRead:
            // Only the latest request counts: after a quick change of view, the earlier view's
            // answer would otherwise fill the page under the wrong title. A pageAsked_ of 0
            // matches no request, since the client numbers them from 1.
            if (n.PageRequest != pageAsked_) break;
            rows_ = n.Page.Rows;
            if (rows_.size() > static_cast<size_t>(kBoardPageRows)) rows_.resize(kBoardPageRows);
            pageLine_ = rows_.empty() ? "NO ENTRY YET" : "";
            // The chosen row stays where it can: row 5 becomes row 2 on a page of three. The inner
            // max keeps the upper bound at 0 for an empty page, since clamp needs bounds in order.
            chosen_ = std::clamp(chosen_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
            break;
        case BoardNews::PageFailed:
            if (n.PageRequest != pageAsked_) break;
            rows_.clear();
            pageLine_ = FontText(n.Why, kChars);
            break;
        case BoardNews::ReplayRead:
            if (n.Run == watchAsked_) watch_ = n.Replay;
            watchAsked_ = 0;
            break;
        case BoardNews::ReplayFailed:
            watchAsked_ = 0;
            pageLine_ = FontText(n.Why, kChars);
            break;
    }
}

void SessionBoard::OpenPage(BoardView view) {
    pageOpen_ = true;
    view_ = view;
    chosen_ = 0;
    AskRows();
}

void SessionBoard::AskRows() {
    // Emptied before the answer is there, so the old view's rows do not stand under the new title.
    // Each way out of this method sets pageLine_ to say why the page is empty.
    rows_.clear();
    if (!kBoardBuilt || !client_.HasBoard()) {
        boardAsked_ = true;
        pageLine_ = noBoardWhy_;
        pageAsked_ = 0;
        return;
    }
    std::string path;
    switch (view_) {
        case BoardView::AllTime: path = "/api/boards/all?limit=" + std::to_string(kBoardPageRows); break;
        case BoardView::Today:
            path = "/api/boards/daily/" + today_ + "?limit=" + std::to_string(kBoardPageRows);
            break;
        case BoardView::AroundMe:
            if (!client_.HasPlayer()) {
                pageLine_ = "PLAY A RANKED GAME FIRST";
                // Nothing is asked for here, and the 0 also makes Heard drop an earlier view's
                // answer still on its way.
                pageAsked_ = 0;
                return;
            }
            path = "/api/boards/all/around/" + std::to_string(client_.PlayerId()) +
                   "?limit=" + std::to_string(kBoardPageRows);
            break;
    }
    pageLine_ = "ASKING THE BOARD";
    // Kept for Heard, which compares it with the request number in the answer.
    pageAsked_ = client_.AskPage(path);
}

void SessionBoard::Move(int rows) {
    // With no rows the upper bound would be -1, below the lower one. Otherwise the choice stops at
    // either end and does not wrap.
    if (rows_.empty()) return;
    chosen_ = std::clamp(chosen_ + rows, 0, static_cast<int>(rows_.size()) - 1);
}

void SessionBoard::NextView(int step) {
    // The added 3 keeps the remainder from going negative: from view 0 a step of -1 gives (0 - 1 +
    // 3) % 3 = 2. It holds for steps down to -3.
    const int v = (static_cast<int>(view_) + step + 3) % 3;
    view_ = static_cast<BoardView>(v);
    chosen_ = 0;
    AskRows();
}

void SessionBoard::WatchRow(int row) {
    // A row outside the page is ignored, which also covers WatchChosen on an empty page, where
    // chosen_ is 0.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    chosen_ = row;
    // Remembered so that Heard can tell this run's replay from another's.
    watchAsked_ = rows_[static_cast<size_t>(row)].Run;
    if (kBoardBuilt) client_.AskReplay(watchAsked_);
    pageLine_ = "ASKING FOR THE REPLAY";
}

void SessionBoard::WatchChosen() { WatchRow(chosen_); }

// True only when the tap closed the page. A tap on a row asks for its replay, one above the rows
// turns to the next view, and one below the last row closes.
bool SessionBoard::Tap(int x, int y) {
    (void)x;
    constexpr int kRowsTop = kBoardRowsTop, kRowHeight = spritesheet::kGlyphHeight + 2;
    const int row = (y - kRowsTop) / kRowHeight;
    // y is tested as well as row, because the division rounds toward zero: a tap one pixel above
    // the rows also gives row 0.
    if (y >= kRowsTop && row < static_cast<int>(rows_.size())) {
        WatchRow(row);
        return false;
    }
    if (y < kRowsTop) {
        NextView(1);
        return false;
    }
    pageOpen_ = false;
    return true;
}

std::optional<std::string> SessionBoard::TakeWatch() {
    std::optional<std::string> w = std::move(watch_);
    // As in TakeStart, the reset is what makes the replay come out only once.
    watch_.reset();
    return w;
}

// True when something was drawn. An open page covers the whole picture and returns early, so the
// news band and the game over's status are left out while it is open.
bool SessionBoard::Draw(const Game& live, Bitmap& picture) const {
    constexpr int kGlyphH = spritesheet::kGlyphHeight;
    bool drew = false;
    if (pageOpen_) {
        // The hall page's look: the dimmed title backdrop, a red heading.
        DrawHallBackdrop(live, picture);
        for (int y = 1; y < kGlyphH + 3; ++y)
            for (int x = 0; x < picture.Width; ++x) picture.Set(x, y, Rgb(110, 0, 0));
        Centred(live, picture, 2, BoardViewTitle(view_));
        int y = kBoardRowsTop;
        // The step of kGlyphH + 2 and the start at kBoardRowsTop are the ones Tap divides by;
        // change them together, or a tap picks another row than the one under it.
        for (size_t i = 0; i < rows_.size(); ++i, y += kGlyphH + 2) {
            const BoardRow& r = rows_[i];
            // The player's own entries stand on a band, so that AROUND ME
            // shows at once where the player is.
            if (IsMine(r))
                for (int by = y - 1; by < y + kGlyphH + 1; ++by)
                    for (int x = 0; x < picture.Width; ++x) picture.Set(x, by, kBoardOwnRowBand);
            DrawText(live, picture, 10, y, BoardRowLine(r, static_cast<int>(i) == chosen_));
        }
        if (!pageLine_.empty()) Centred(live, picture, kBoardRowsTop + 2 * (kGlyphH + 2), pageLine_);
        if (const SentGame* g = PageGame()) Centred(live, picture, picture.Height - 2 * kGlyphH - 6, HallStatusLine(*g));
        // The blank after \xB0 also ends the escape: with ALL right behind it, the A would be read
        // as another hex digit.
        Centred(live, picture, picture.Height - kGlyphH - 2, "\xB0 ALL  TODAY  AROUND ME \xB0");
        return true;
    }
    // The ranked game's status, on its game over.
    if (OverStatusShown(live)) {
        if (const SentGame* g = LastSent()) {
            const std::vector<std::string> reason = OverReasonLines();
            // From y 150 down, raised when a long reason would reach the
            // scroll strip along the bottom (from y 218).
            const int height = 6 + kGlyphH * (1 + static_cast<int>(reason.size())) + 2;
            // A height of up to 68 leaves the top at 150; a height of 80 raises it to 138, so that
            // the band still ends at 218.
            const int top = std::min(150, 218 - height);
            Band(picture, top, height);
            Centred(live, picture, top + 3, GameStatusText(*g));
            for (size_t i = 0; i < reason.size(); ++i)
                Centred(live, picture, top + 3 + kGlyphH * static_cast<int>(i + 1), reason[i]);
            drew = true;
        }
    }
    if (!News().empty()) {
        Band(picture, 0, kGlyphH + 6);
        Centred(live, picture, 3, News());
        drew = true;
    }
    return drew;
}
