// The ranked game's road through the session's board: no board, the name
// asked and asked again, the ticket that starts the game, the replay queued
// once at its game over (not when the game is given up), the bands and the
// game over's status drawn, and the board pages.
#include <gtest/gtest.h>

#include "base/sheet_layout.h"
#include "game/frame.h"
#include "render/render.h"
#include "host/runs/replay.h"
#include "host/session/session.h"
#include "host/board/session_board.h"
#include "host/runs/session_hall.h"
#include "session_driver.h"

#include <algorithm>
#include <functional>
#include "state/hiscore.h"

namespace {

constexpr const char* kRoot = "http://127.0.0.1:18800";

BoardAnswer Answered(const BoardRequest& r, int status, const std::string& body) {
    BoardAnswer a;
    a.Id = r.Id;
    a.Status = status;
    a.Body = body;
    return a;
}

// The one request due now, answered.
void AnswerNext(SessionBoard& b, const char* method, const char* url, int status, const std::string& body) {
    const std::vector<BoardRequest> rs = b.TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u) << url;
    EXPECT_EQ(rs[0].Method, method);
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + url);
    b.Answer(Answered(rs[0], status, body), 0);
}

struct Live {
    MemoryScoreStore store;
    Game game;
    Live() {
        CreateGame(game, 5, &store);
        RestartGame(game);
    }
};

// A ranked game chosen on the board at kRoot: AMY registered as player 3,
// the ticket 2 for seed 7 come.
void RegisterWithTicket(SessionBoard& b) {
    b.SetBoard(kRoot, false);
    b.Choose(RankedKind::AllTime);
    b.NameGiven("AMY");
    AnswerNext(b, "POST", "/api/players", 201, R"({"player":3,"name":"AMY","token":"tok"})");
    AnswerNext(b, "POST", "/api/tickets", 201, R"({"ticket":2,"seed":7,"board":"all","issued":"x"})");
}

TEST(SessionBoardTest, WithoutABoardTheEntriesSaySo) {
    const struct {
        const char* url;
        bool sameOrigin;
        const char* why;
    } cases[] = {{"", false, "NO BOARD SET"},
                 {"http://board.example.org", false, "BOARD ADDRESS NOT USABLE"},
                 {"", true, ""},
                 {kRoot, false, ""}};
    for (const auto& c : cases) {
        SessionBoard b(nullptr);
        b.SetBoard(c.url, c.sameOrigin);
        EXPECT_EQ(b.NoBoardWhy(), c.why) << c.url;
        b.Choose(RankedKind::AllTime);
        if (*c.why) {
            EXPECT_EQ(b.News(), c.why);
            EXPECT_FALSE(b.WantsName());
            EXPECT_TRUE(b.TakeRequests(0).empty());
        } else {
            EXPECT_TRUE(b.WantsName()) << "a first ranked game asks for the name";
        }
    }
}

TEST(SessionBoardTest, NameTicketGameAndItsStatus) {
    MemoryBoardKeep keep;
    SessionBoard b(&keep);
    b.SetBoard(kRoot, false);
    b.Choose(RankedKind::Daily);
    ASSERT_TRUE(b.WantsName());
    b.NameGiven("ZED");
    EXPECT_FALSE(b.WantsName());
    AnswerNext(b, "POST", "/api/players", 409, R"({"error":"another player has that name"})");
    ASSERT_TRUE(b.WantsName()) << "asked again";
    EXPECT_EQ(b.NameProblem(), "NAME TAKEN, ANOTHER PLEASE");
    b.NameGiven("ZED2");
    AnswerNext(b, "POST", "/api/players", 201, R"({"player":3,"name":"ZED2","token":"tok"})");
    // The ticket is asked for at once, for the game chosen.
    const std::vector<BoardRequest> rs = b.TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Body, R"({"board":"daily"})");
    EXPECT_EQ(b.News(), "ASKING THE BOARD FOR A TICKET");
    EXPECT_FALSE(b.TakeStart());
    b.Answer(Answered(rs[0], 201, R"({"ticket":9,"seed":20270104,"board":"daily/2027-01-04","issued":"x"})"), 0);
    const std::optional<RankedStart> start = b.TakeStart();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Seed, 20270104u);
    EXPECT_FALSE(b.TakeStart()) << "started once";

    Live live;
    b.Began(*start);
    EXPECT_TRUE(b.PlayingRanked());
    int recorded = 0;
    const auto recording = [&] {
        ++recorded;
        return std::string("# the run\n");
    };
    b.AfterLiveFrame(live.game, recording);
    EXPECT_EQ(recorded, 0) << "not over yet";
    live.game.Scene = kSceneGameOver;
    b.AfterLiveFrame(live.game, recording);
    b.AfterLiveFrame(live.game, recording);
    EXPECT_EQ(recorded, 1) << "queued once";
    EXPECT_FALSE(b.PlayingRanked());
    ASSERT_TRUE(b.LastSent());
    EXPECT_EQ(b.LastSent()->Ticket, 9);
    EXPECT_EQ(b.LastSent()->Board, "daily/2027-01-04");

    // The game over shows the status over a copy of the picture.
    StepFrame(live.game, Keys{});
    live.game.Scene = kSceneGameOver;
    Bitmap picture = live.game.Screen;
    EXPECT_TRUE(b.Draw(live.game, picture));
    EXPECT_FALSE(picture.Pixels == live.game.Screen.Pixels);
    AnswerNext(b, "POST", "/api/runs", 200, R"({"run":4,"status":"refused","reason":"played below 100% speed"})");
    EXPECT_EQ(GameStatusText(*b.LastSent()), "REFUSED");
    EXPECT_EQ(RefusedLine(*b.LastSent()), "PLAYED BELOW 100 PCT SPEED");
    EXPECT_EQ(b.OverReasonLines(), std::vector<std::string>{"PLAYED BELOW 100 PCT SPEED"});
    Bitmap refused = live.game.Screen;
    b.Draw(live.game, refused);
    EXPECT_FALSE(refused.Pixels == picture.Pixels) << "the reason is drawn too";
    // Once the game over is past, nothing more of it is drawn.
    live.game.Scene = kSceneTitle;
    b.AfterLiveFrame(live.game, recording);
    for (int f = 0; f < kBoardNewsFrames; ++f) b.Frame();
    Bitmap title = live.game.Screen;
    EXPECT_FALSE(b.Draw(live.game, title));
}

TEST(SessionBoardTest, AGameGivenUpIsNotSent) {
    SessionBoard b(nullptr);
    RegisterWithTicket(b);
    b.Began(*b.TakeStart());
    b.Abandon();
    Live live;
    live.game.Scene = kSceneGameOver;
    b.AfterLiveFrame(live.game, [] { return std::string("# run\n"); });
    EXPECT_TRUE(b.client().Games().empty());
    EXPECT_TRUE(b.TakeRequests(0).empty());
}

// A refusal's reason on the game over: every word of the board's longer
// reasons shown, each line cut at a blank, and the band kept above the
// scroll strip at the bottom of the screen.
TEST(SessionBoardTest, ARefusalsReasonIsShownWholeAtBlanks) {
    const struct {
        const char* reason;
        std::vector<std::string> lines;
    } cases[] = {
        {"a cheat entry", {"A CHEAT ENTRY"}},
        {"sent sooner after its ticket than its 574 frames take to play",
         {"SENT SOONER AFTER ITS TICKET", "THAN ITS 574 FRAMES TAKE TO", "PLAY"}},
        // Longer than three lines: the rest goes at a blank, no word is cut.
        {"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen",
         {"ONE TWO THREE FOUR FIVE SIX", "SEVEN EIGHT NINE TEN ELEVEN", "TWELVE THIRTEEN FOURTEEN"}},
    };
    for (const auto& c : cases) {
        SessionBoard b(nullptr);
        b.SetBoard(kRoot, false);
        b.Choose(RankedKind::AllTime);
        b.NameGiven("AMY");
        AnswerNext(b, "POST", "/api/players", 201, R"({"player":3,"name":"AMY","token":"tok"})");
        AnswerNext(b, "POST", "/api/tickets", 201, R"({"ticket":2,"seed":7,"board":"all","issued":"x"})");
        b.Began(*b.TakeStart());
        Live live;
        StepFrame(live.game, Keys{});
        live.game.Scene = kSceneGameOver;
        b.AfterLiveFrame(live.game, [] { return std::string("# run\n"); });
        AnswerNext(b, "POST", "/api/runs", 200,
                   std::string(R"({"run":4,"status":"refused","reason":")") + c.reason + "\"}");
        for (int f = 0; f < kBoardNewsFrames; ++f) b.Frame();
        EXPECT_EQ(b.OverReasonLines(), c.lines) << c.reason;
        Bitmap picture = live.game.Screen;
        ASSERT_TRUE(b.Draw(live.game, picture));
        // Nothing drawn over the bottom strip; the band reaches as far as its lines need.
        for (int y = 218; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x)
                ASSERT_EQ(picture.At(x, y), live.game.Screen.At(x, y)) << c.reason << " at " << x << "," << y;
        const int lines = 1 + static_cast<int>(c.lines.size());
        const int top = std::min(150, 218 - (8 + lines * spritesheet::kGlyphHeight));
        EXPECT_EQ(picture.At(0, top), kBlack) << c.reason;
        EXPECT_EQ(picture.At(0, top - 1), live.game.Screen.At(0, top - 1)) << c.reason;
    }
}

// The line under the board pages: the last game sent and its status, a
// refusal with as much of its reason as the line holds, in whole words.
TEST(SessionBoardTest, TheHallLineSaysTheLastGamesStatus) {
    const struct {
        SentGame::State state;
        int failures;
        int64_t rank;
        const char* reason;
        const char* line;
    } cases[] = {
        {SentGame::Waiting, 0, 0, "", "YOURS  SENDING"},
        {SentGame::Waiting, 2, 0, "", "YOURS  WAITING FOR THE BOARD"},
        {SentGame::Pending, 0, 0, "", "YOURS  CHECKING"},
        {SentGame::Accepted, 0, 12, "", "YOURS  ON THE BOARD  PLACE 12"},
        {SentGame::Accepted, 0, 123, "", "ON THE BOARD  PLACE 123"},
        {SentGame::Accepted, 0, 1234567, "", "ON THE BOARD  PLACE 1234567"},
        {SentGame::Refused, 0, 0, "a cheat entry", "YOURS  REFUSED  A CHEAT ENTRY"},
        {SentGame::Refused, 0, 0, "more than one game", "REFUSED  MORE THAN ONE GAME"},
        {SentGame::Refused, 0, 0, "played below 100% speed", "REFUSED  PLAYED BELOW 100 PCT"},
        {SentGame::Refused, 0, 0, "a restart: a ranked run holds one game", "REFUSED  A RESTART\xB0 A RANKED"},
        {SentGame::Refused, 0, 0, "supercalifragilisticexpialidocious", "REFUSED  SUPERCALIFRAGILISTIC"},
    };
    for (const auto& c : cases) {
        SentGame g;
        g.state = c.state;
        g.Failures = c.failures;
        g.Rank = c.rank;
        g.Reason = c.reason;
        const std::string line = HallStatusLine(g);
        EXPECT_EQ(line, c.line);
        EXPECT_LE(line.size(), 29u) << "one line of the screen";
    }
}

// A board page's row: rank, name and score in their columns; no figure is
// ever cut to fit a column.
TEST(SessionBoardTest, ABoardRowKeepsItsFigures) {
    const struct {
        int64_t rank;
        const char* name;
        int64_t score;
        bool chosen;
        const char* line;
    } cases[] = {
        {1, "ZED", 40, true, "*  1 ZED              40"},
        {12, "TEN LETTER", 120, false, "  12 TEN LETTER      120"},
        {1234, "AMY", 5, false, " 1234 AMY               5"},
        {7, "BOB", 123456789, false, "   7 BOB        123456789"},
    };
    for (const auto& c : cases) {
        BoardRow r;
        r.Rank = c.rank;
        r.Name = c.name;
        r.Score = c.score;
        EXPECT_EQ(BoardRowLine(r, c.chosen), c.line);
    }
}

// Around the player: the player's own rows stand on a band, the others not.
TEST(SessionBoardTest, ThePlayersOwnRowsAreMarked) {
    SessionBoard b(nullptr);
    RegisterWithTicket(b);
    b.OpenPage(BoardView::AroundMe);
    AnswerNext(b, "GET", "/api/boards/all/around/3?limit=7", 200,
               R"({"board":"all","entries":[{"rank":1,"player":2,"name":"ZED","score":40,"run":7},)"
               R"({"rank":2,"player":3,"name":"AMY","score":30,"run":8},)"
               R"({"rank":3,"player":4,"name":"BOB","score":20,"run":9}],"next":null})");
    ASSERT_EQ(b.Rows().size(), 3u);
    Live live;
    Bitmap picture = live.game.Screen;
    ASSERT_TRUE(b.Draw(live.game, picture));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.IsMine(b.Rows()[static_cast<size_t>(i)]), i == 1) << i;
        // The left margin of each row: no text there, only the band or the backdrop.
        const int y = kBoardRowsTop + i * (spritesheet::kGlyphHeight + 2) + 5;
        EXPECT_EQ(picture.At(2, y) == kBoardOwnRowBand, i == 1) << "row " << i;
    }
}

TEST(SessionBoardTest, BoardPagesAndWatch) {
    SessionBoard b(nullptr);
    b.SetBoard(kRoot, false);
    b.SetToday("2027-01-04");
    const struct {
        BoardView view;
        const char* url;  // nullptr: nothing asked
        const char* line;
    } cases[] = {
        {BoardView::AllTime, "/api/boards/all?limit=7", "ASKING THE BOARD"},
        {BoardView::Today, "/api/boards/daily/2027-01-04?limit=7", "ASKING THE BOARD"},
        {BoardView::AroundMe, nullptr, "PLAY A RANKED GAME FIRST"},
    };
    for (const auto& c : cases) {
        b.OpenPage(c.view);
        EXPECT_EQ(b.PageLine(), c.line);
        const std::vector<BoardRequest> rs = b.TakeRequests(0);
        ASSERT_EQ(rs.size(), c.url ? 1u : 0u);
        if (c.url) {
            EXPECT_EQ(rs[0].Url, std::string(kRoot) + c.url);
            b.Answer(Answered(rs[0], 200, R"({"board":"all","entries":[],"next":null})"), 0);
            EXPECT_EQ(b.PageLine(), "NO ENTRY YET");
        }
    }
    b.OpenPage(BoardView::AllTime);
    std::vector<BoardRequest> rs = b.TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    b.Answer(Answered(rs[0], 200,
                      R"({"board":"all","entries":[{"rank":1,"player":2,"name":"ZED","score":40,"run":7},)"
                      R"({"rank":2,"player":3,"name":"AMY","score":30,"run":8}],"next":null})"),
             0);
    ASSERT_EQ(b.Rows().size(), 2u);
    EXPECT_EQ(b.PageLine(), "");
    b.Move(5);
    EXPECT_EQ(b.Chosen(), 1);
    b.WatchChosen();
    rs = b.TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs/8/replay");
    EXPECT_FALSE(b.TakeWatch());
    b.Answer(Answered(rs[0], 200, "# dorb-tumbo replay 1\n"), 0);
    EXPECT_EQ(b.TakeWatch(), "# dorb-tumbo replay 1\n");
    // An answer to a page no longer shown changes nothing.
    b.NextView(1);
    rs = b.TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    b.NextView(-1);
    const std::vector<BoardRequest> again = b.TakeRequests(0);
    b.Answer(Answered(rs[0], 200, R"({"board":"x","entries":[{"rank":1,"player":9,"name":"OLD","score":1,"run":1}]})"),
             0);
    EXPECT_TRUE(b.Rows().empty());
    EXPECT_EQ(b.PageLine(), "ASKING THE BOARD");
    ASSERT_EQ(again.size(), 1u);
}

}  // namespace

namespace {

// The session's side: the menu's entry, the name typed into the hall's
// entry, the ticket's seed starting the run, and what gives the game up.
struct RankedSession {
    Session s{SessionSetup{}};
    RankedSession() {
        s.Start();
        Settings v = s.settings();
        v.BoardUrl = kRoot;
        s.Post(input::SettingsChosen(v));
    }
    // The one request due, answered.
    BoardRequest Answer(int status, const std::string& body) {
        const std::vector<BoardRequest> rs = s.TakeBoardRequests(0);
        EXPECT_EQ(rs.size(), 1u);
        if (rs.empty()) return {};
        s.BoardAnswered(Answered(rs[0], status, body), 0);
        return rs[0];
    }
    void Ticket(uint64_t seed) {
        Answer(201, R"({"ticket":7,"seed":)" + std::to_string(seed) + R"(,"board":"all","issued":"x"})");
    }
};

TEST(SessionRankedTest, TheNameTypedTheTicketsSeedAndWhatGivesTheGameUp) {
    RankedSession r;
    Choose(r.s, MenuAction::RankedGame);
    ASSERT_TRUE(r.s.hall().EntryOpen());
    ASSERT_TRUE(r.s.hall().entry().ForName());
    EXPECT_FALSE(r.s.Status().Running) << "the game waits for the name";
    // Letters bound to moves and fire (A, D, S, W, Z) are letters here.
    for (const char* k : {"W", "A", "S", "D", "Z", "Space", "7"}) Press(r.s, k);
    while (r.s.hall().entry().Cursor() < r.s.hall().entry().Length()) Press(r.s, "Right");
    Press(r.s, "Return");
    EXPECT_FALSE(r.s.hall().EntryOpen());
    const BoardRequest named = r.Answer(201, R"({"player":1,"name":"WASDZ 7","token":"t"})");
    EXPECT_EQ(named.Body, R"({"name":"WASDZ 7"})");
    r.Ticket(424242);
    ASSERT_TRUE(r.s.board().PlayingRanked());
    EXPECT_TRUE(r.s.Status().Running);
    EXPECT_EQ(r.s.Status().FramesStepped, 0) << "a run of its own from start-up";
    Step(r.s, Keys{});
    Replay replay;
    ASSERT_EQ(LoadReplay(r.s.RecordingText(), replay).kind, ReplayLoad::Ok);
    EXPECT_EQ(replay.Header.Seed, 424242u);

    // Each of these gives the ranked game up: nothing is sent at its game over.
    const std::function<void(Session&)> givesUp[] = {
        [](Session& s) { Choose(s, MenuAction::Restart); },
        [](Session& s) { Choose(s, MenuAction::DailyChallenge); },
    };
    for (const auto& give : givesUp) {
        Choose(r.s, MenuAction::RankedGame);
        r.Ticket(5);
        ASSERT_TRUE(r.s.board().PlayingRanked());
        give(r.s);
        EXPECT_FALSE(r.s.board().PlayingRanked());
    }
    // Without giving up, the game over queues the replay, once.
    Choose(r.s, MenuAction::RankedGame);
    r.Ticket(5);
    Keys fire;
    fire.Fire = true;
    Step(r.s, Keys{});
    Step(r.s, fire);
    for (int f = 0; f < 20000 && r.s.game().Scene != kSceneGameOver; ++f) Step(r.s, Keys{});
    ASSERT_EQ(r.s.game().Scene, kSceneGameOver);
    ASSERT_EQ(r.s.board().client().Games().size(), 1u);
    EXPECT_EQ(r.s.board().client().Games()[0].Ticket, 7);
    const std::vector<BoardRequest> rs = r.s.TakeBoardRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs");
    EXPECT_NE(rs[0].Body.find("# seed 5"), std::string::npos);
}

// Types a name into the open name entry and gives it.
void TypeName(Session& s, const std::string& name) {
    for (const char c : name) Press(s, c == ' ' ? std::string("Space") : std::string(1, c));
    while (s.hall().entry().Cursor() < s.hall().entry().Length()) Press(s, "Right");
    Press(s, "Return");
    ASSERT_FALSE(s.hall().EntryOpen());
}

// The options screen's board row, where the front end speaks with a board:
// which board and the player's name on it, cut to the row with the whole in
// the heading while the row is chosen; it follows an answer that comes while
// the screen is open.
TEST(SessionRankedTest, TheOptionsRowShowsTheBoardAndThePlayersName) {
    const struct {
        const char* url;
        bool sameOrigin;
        const char* name;  // registered before the screen opens (empty: none)
        const char* row;
        const char* heading;
    } cases[] = {
        {"", false, "", "BOARD                  NONE", "NO BOARD SET"},
        {"http://board.example.org", false, "", "BOARD                  NONE", "BOARD ADDRESS NOT USABLE"},
        {kRoot, false, "", "BOARD       127.0.0.1\xB0" "18800", "A RANKED GAME ASKS YOUR NAME"},
        {"", true, "", "BOARD             THIS SITE", "A RANKED GAME ASKS YOUR NAME"},
        // The port is left out where the row has no room for it.
        {kRoot, false, "BOB", "BOARD      BOB AT 127.0.0.1", "BOB AT 127.0.0.1\xB0" "18800"},
        {kRoot, false, "WASDZ 7", "BOARD  WASDZ 7 AT 127.0.0.1", "WASDZ 7 AT 127.0.0.1\xB0" "18800"},
        {"http://[::1]:18800", false, "", "BOARD           [\xB0\xB0" "1]\xB0" "18800", "A RANKED GAME ASKS YOUR NAME"},
        {"https://hi.example.org:8443/dorb/", false, "ANNA", "BOARD ANNA AT HI.EXAMPLE.O.",
         "ANNA AT HI.EXAMPLE.ORG\xB0" "8443"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url + std::string(" ") + c.name);
        SessionSetup setup;
        setup.SpeaksWithBoard = true;
        setup.BoardSameOrigin = c.sameOrigin;
        Session s(setup);
        s.Start();
        Settings v = s.settings();
        v.BoardUrl = c.url;
        s.Post(input::SettingsChosen(v));
        if (*c.name) {
            Choose(s, MenuAction::RankedGame);
            ASSERT_TRUE(s.hall().EntryOpen());
            TypeName(s, c.name);
            const std::vector<BoardRequest> rs = s.TakeBoardRequests(0);
            ASSERT_EQ(rs.size(), 1u);
            s.BoardAnswered(Answered(rs[0], 201, std::string(R"({"player":1,"name":")") + c.name + R"(","token":"t"})"),
                            0);
        }
        Choose(s, MenuAction::Options);
        const OptionsScreen& screen = s.optionsScreen();
        for (int i = 0; i < 20 && screen.Selected() != OptionEntry::Board; ++i) Press(s, "Down");
        ASSERT_EQ(screen.Selected(), OptionEntry::Board);
        const std::vector<std::string> rows = screen.RowTexts(s.settings(), true);
        EXPECT_EQ(rows[static_cast<size_t>(screen.Cursor())], c.row);
        EXPECT_EQ(screen.Heading(s.settings(), true), c.heading);
        // Choosing it or stepping it changes nothing.
        const Settings before = s.settings();
        for (const char* k : {"Return", "Left", "Right"}) Press(s, k);
        EXPECT_EQ(s.settings(), before);
        EXPECT_EQ(screen.Selected(), OptionEntry::Board);
    }
}

// A name registered while the options screen is open shows at once.
TEST(SessionRankedTest, TheOptionsRowFollowsTheBoardsAnswer) {
    SessionSetup setup;
    setup.SpeaksWithBoard = true;
    Session s(setup);
    s.Start();
    Settings v = s.settings();
    v.BoardUrl = kRoot;
    s.Post(input::SettingsChosen(v));
    Choose(s, MenuAction::RankedGame);
    ASSERT_TRUE(s.hall().EntryOpen());
    TypeName(s, "KIM");
    const std::vector<BoardRequest> rs = s.TakeBoardRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    Choose(s, MenuAction::Options);
    auto boardRow = [&] {
        for (const std::string& r : s.optionsScreen().RowTexts(s.settings(), true))
            if (r.rfind("BOARD ", 0) == 0) return r;
        return std::string();
    };
    EXPECT_EQ(boardRow(), "BOARD       127.0.0.1\xB0" "18800");
    s.BoardAnswered(Answered(rs[0], 201, R"({"player":1,"name":"KIM","token":"t"})"), 0);
    EXPECT_EQ(boardRow(), "BOARD      KIM AT 127.0.0.1");
}

}  // namespace
