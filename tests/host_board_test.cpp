// The board client: the board's address, the answers read, the player's
// registration and tickets, and the queue of sent games over every answer
// the board can give, kept across a restart.
#include <gtest/gtest.h>

#include "host/board/board_api.h"
#include "host/board/board_client.h"

namespace {

TEST(BoardUrlTest, OnlyHttpsOrThisMachine) {
    const struct {
        const char* text;
        const char* root;  // nullptr: refused
    } cases[] = {
        {"https://board.example.org", "https://board.example.org"},
        {"https://board.example.org/", "https://board.example.org"},
        {"https://board.example.org:8443/dorb/", "https://board.example.org:8443/dorb"},
        {"http://127.0.0.1:18800", "http://127.0.0.1:18800"},
        {"http://localhost:8080/", "http://localhost:8080"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://board.example.org", nullptr},   // the token would cross the net in the clear
        {"http://127.0.0.1.example.org", nullptr},
        {"ftp://board.example.org", nullptr},
        {"board.example.org", nullptr},
        {"", nullptr},
        {"https://", nullptr},
        {"https://:8080", nullptr},
        {"https://user@board.example.org", nullptr},
        {"https://board.example.org:0", nullptr},
        {"https://board.example.org:99999", nullptr},
        {"https://board.example.org:80a", nullptr},
        {"https://board.example.org/a b", nullptr},
        {"https://board.example.org/?x=1", nullptr},
        {"https://[::1", nullptr},
    };
    for (const auto& c : cases) {
        // Fresh for each address, so a reason left by an earlier refusal can't satisfy the check
        // for a later one.
        std::string why;
        const std::optional<BoardUrl> url = ParseBoardUrl(c.text, &why);
        if (c.root) {
            ASSERT_TRUE(url) << c.text << ": " << why;
            EXPECT_EQ(url->Root, c.root) << c.text;
        } else {
            EXPECT_FALSE(url) << c.text;
            // A refusal must carry its reason; an empty optional alone would leave nothing to
            // show.
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

// A JSON null and a missing field read alike: an absent or null rank becomes 0, and a refusal with
// a null reason gets a text of its own. Strictness lies in what the client relies on: a run number
// in quotes, run 0, an unknown status, an accepted run without its score or an object inside an
// array give no answer at all.
TEST(BoardAnswerTest, RunsReadOnlyAsTheApiWritesThem) {
    const struct {
        const char* body;
        bool read;
        RunAnswer::Status status;
        int64_t run, score, rank;
        const char* reason;
    } cases[] = {
        {R"({"run":4,"status":"pending"})", true, RunAnswer::Pending, 4, 0, 0, ""},
        {R"({"run":4,"status":"accepted","reason":null,"score":120,"player":1,"board":"all","rank":12})", true,
         RunAnswer::Accepted, 4, 120, 12, ""},
        {R"({"run":4,"status":"accepted","score":120,"rank":null})", true, RunAnswer::Accepted, 4, 120, 0, ""},
        {R"({"run":9,"status":"refused","reason":"a cheat entry","score":null,"rank":null})", true,
         RunAnswer::Refused, 9, 0, 0, "a cheat entry"},
        {R"({"run":9,"status":"refused","reason":null})", true, RunAnswer::Refused, 9, 0, 0, "no reason given"},
        {R"({"run":4,"status":"accepted"})", false, {}, 0, 0, 0, ""},  // no score
        {R"({"run":"4","status":"pending"})", false, {}, 0, 0, 0, ""},
        {R"({"run":0,"status":"pending"})", false, {}, 0, 0, 0, ""},
        {R"({"run":4,"status":"lost"})", false, {}, 0, 0, 0, ""},
        {R"([{"run":4,"status":"pending"}])", false, {}, 0, 0, 0, ""},
        {R"({"run":4,"status":"pending")", false, {}, 0, 0, 0, ""},
        {"<html>busy</html>", false, {}, 0, 0, 0, ""},
        {"", false, {}, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const std::optional<RunAnswer> a = ReadRun(c.body);
        ASSERT_EQ(a.has_value(), c.read) << c.body;
        // For a body that must not be read, the remaining columns are fillers and there is nothing
        // to compare.
        if (!a) continue;
        EXPECT_EQ(a->status, c.status) << c.body;
        EXPECT_EQ(a->Run, c.run) << c.body;
        EXPECT_EQ(a->Score, c.score) << c.body;
        EXPECT_EQ(a->Rank, c.rank) << c.body;
        EXPECT_EQ(a->Reason, c.reason) << c.body;
    }
}

TEST(BoardAnswerTest, TicketsPlayersPagesAndErrors) {
    const std::optional<TicketAnswer> t =
        ReadTicket(R"({"ticket":3,"seed":20270104,"board":"daily/2027-01-04","issued":"2027-01-04T05:00:00.000Z"})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Ticket, 3);
    // Taken as an unsigned number, which is why the seed of -1 below spoils the whole ticket.
    EXPECT_EQ(t->Seed, 20270104u);
    EXPECT_EQ(t->Board, "daily/2027-01-04");
    EXPECT_FALSE(ReadTicket(R"({"ticket":3,"seed":-1,"board":"all"})"));
    // The board name is checked for its form too, so a text shaped like a path to elsewhere
    // doesn't pass as a board.
    EXPECT_FALSE(ReadTicket(R"({"ticket":3,"seed":5,"board":"../etc"})"));
    // An empty token makes the answer unusable, since later requests could not prove who the
    // player is; the next line differs in the token alone.
    EXPECT_FALSE(ReadPlayer(R"({"player":1,"name":"ABC","token":""})"));
    EXPECT_TRUE(ReadPlayer(R"({"player":1,"name":"ABC","token":"t0k"})"));

    const std::optional<BoardPageAnswer> page = ReadBoardPage(
        R"({"board":"all","entries":[{"rank":1,"player":2,"name":"ZED","score":40,"run":7,"accepted":"x"},)"
        R"({"rank":1,"player":3,"name":"AMY","score":40,"run":8,"accepted":"x"}],"next":"40.1.8"})");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Rows.size(), 2u);
    EXPECT_EQ(page->Rows[1].Name, "AMY");
    // Equal scores share a place: the second row keeps the rank 1 the board gave it and is not
    // numbered by its position.
    EXPECT_EQ(page->Rows[1].Rank, 1);
    EXPECT_EQ(page->Next, "40.1.8");
    // One row without its name and score refuses the page as a whole instead of leaving a gap in
    // it.
    EXPECT_FALSE(ReadBoardPage(R"({"board":"all","entries":[{"rank":1}],"next":null})"));

    // The order in which a line is found: the board's own "error" text, else the HTTP status,
    // else, with status 0 for no HTTP answer, the transport's failure, else a fixed sentence. The
    // last row holds an escaped line feed inside the error; it must turn into a blank, because the
    // result is shown as one line.
    const struct {
        int status;
        const char* body;
        const char* failure;
        const char* line;
    } errors[] = {
        {409, R"({"error":"the ticket is used"})", "", "the ticket is used"},
        {502, "<html>bad gateway</html>", "", "the board answered 502"},
        {0, "", "connection refused", "connection refused"},
        {0, "", "", "the board does not answer"},
        {400, R"({"error":"two\nlines"})", "", "two lines"},
    };
    for (const auto& e : errors) {
        BoardAnswer a;
        a.Status = e.status;
        a.Body = e.body;
        a.Failure = e.failure;
        EXPECT_EQ(AnswerError(a), e.line) << e.body;
    }
    // Letters go to capitals, the apostrophe becomes a blank and the colon becomes the byte 0xB0.
    // The blank after \xB0 also matters to the compiler: a hex escape runs on over hex digits, so
    // an A right behind it would be swallowed.
    EXPECT_EQ(FontText("the ticket's older: a day", 58), "THE TICKET S OLDER\xB0 A DAY");
    EXPECT_EQ(FontText("played below 100% speed", 12), "PLAYED BELOW");
    EXPECT_EQ(FontText("played below 100% speed", 58), "PLAYED BELOW 100 PCT SPEED");
}

// Written without a final slash, the form ParseBoardUrl returns, so expected request addresses can
// be built by appending a path.
constexpr const char* kRoot = "http://127.0.0.1:18800";
// A text that occurs nowhere else in the tests, so searching a kept text for it tells whether the
// token was stored there.
constexpr const char* kToken = "secret-token-0123";

// Builds the board's answer to one request. The request's Id is copied because it ties the two
// together when several requests are out, and answers may then be given in another order. Status 0
// stands for a board that never answered.
BoardAnswer Answered(const BoardRequest& r, int status, const std::string& body, int retryAfter = 0) {
    BoardAnswer a;
    a.Id = r.Id;
    a.Status = status;
    a.Body = body;
    a.RetryAfterSeconds = retryAfter;
    return a;
}

// A client of the test board with a registered player.
struct Registered {
    // Declared before the client, which holds a pointer to it: members are destroyed in reverse
    // order, so the keep outlives the client. It also stays the same object across Start, which is
    // what makes a restart testable.
    MemoryBoardKeep keep;
    std::unique_ptr<BoardClient> client;
    Registered() { Start(); }
    void Start() {
        // Calling Start again acts as a restart of the program. The new client is built before the
        // assignment destroys the old one, so whatever a test expects to find afterwards must have
        // been kept by then, not at destruction.
        client = std::make_unique<BoardClient>(&keep);
        // Set again after each start, as the program would do from its own settings; the player
        // and the games are looked up against this board.
        client->SetBoard(ParseBoardUrl(kRoot));
    }
    // Runs the whole exchange: ask, take the one request, answer it with 201. A failed ASSERT here
    // leaves this helper only, not the test that called it, so tests that depend on the player
    // check HasPlayer or fail at their next step.
    void Register() {
        client->Register("ZED");
        const std::vector<BoardRequest> rs = client->TakeRequests(0);
        ASSERT_EQ(rs.size(), 1u);
        client->Answer(Answered(rs[0], 201, std::string(R"({"player":5,"name":"ZED","token":")") + kToken + "\"}"), 0);
        // Throws away the news of the registration, so the next TakeNews in a test holds just what
        // that test caused.
        client->TakeNews();
    }
};

TEST(BoardClientTest, RegistersAndKeepsTheTokenOnlyWithThePlayer) {
    Registered r;
    r.client->Register("ZED");
    std::vector<BoardRequest> rs = r.client->TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Method, "POST");
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/players");
    EXPECT_EQ(rs[0].Body, R"({"name":"ZED"})");
    // No token exists before the board has made the player, so this request goes out without one.
    EXPECT_TRUE(rs[0].Token.empty());
    // Another player has the name: said so, and the name can be given again.
    r.client->Answer(Answered(rs[0], 409, R"({"error":"another player has that name"})"), 0);
    std::vector<BoardNews> news = r.client->TakeNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, BoardNews::NameRefused);
    // Tells a name in use by someone else apart from other refusals, so that the player can be
    // asked for a different one.
    EXPECT_TRUE(news[0].Taken);
    EXPECT_FALSE(r.client->HasPlayer());

    // The helper expects exactly one request, so it also shows that the refused attempt left
    // nothing behind to be sent again.
    r.Register();
    ASSERT_TRUE(r.client->HasPlayer());
    EXPECT_EQ(r.client->PlayerName(), "ZED");
    // Checked with count first, because the operator[] in the next line would create an empty text
    // for a missing key.
    ASSERT_TRUE(r.keep.Texts.count(BoardKept::Player));
    EXPECT_NE(r.keep.Texts[BoardKept::Player].find(kToken), std::string::npos);

    // Tickets carry the token; a sent game's kept text never does.
    r.client->AskTicket(RankedKind::Daily);
    rs = r.client->TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Body, R"({"board":"daily"})");
    EXPECT_EQ(rs[0].Token, kToken);
    r.client->Answer(Answered(rs[0], 201, R"({"ticket":8,"seed":77,"board":"daily/2027-01-04","issued":"x"})"), 0);
    news = r.client->TakeNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, BoardNews::TicketGiven);
    EXPECT_EQ(news[0].Seed, 77u);
    // The arguments are the ticket, the board name from the ticket's answer, the score and the
    // replay text. The ticket number, not the board's later run number, is what the game is found
    // by from here on.
    r.client->Send(8, news[0].Board, 30, "# dorb-tumbo replay 1\n");
    EXPECT_EQ(r.keep.Texts[BoardKept::Games].find(kToken), std::string::npos);

    // The same player again after a restart, and not on another board.
    r.Start();
    EXPECT_EQ(r.client->PlayerName(), "ZED");
    // A kept player belongs to the address it was registered at. Switching away hides it without
    // erasing it, as the return to the first board shows; its token is thus not offered to a
    // different board.
    r.client->SetBoard(ParseBoardUrl("https://other.example.org"));
    EXPECT_FALSE(r.client->HasPlayer());
    r.client->SetBoard(ParseBoardUrl(kRoot));
    EXPECT_EQ(r.client->PlayerName(), "ZED");
}

// Of these answers just the 401 makes the client forget the player, since the board no longer
// knows the token. A 429 turns its Retry-After into the text shown, while the 503 shows the
// board's own error in spite of its 2 seconds. A 201 without seed and board is no ticket and falls
// back to naming the status.
TEST(BoardClientTest, TicketAnswers) {
    const struct {
        int status;
        const char* body;
        int retryAfter;
        BoardNews::Kind news;
        bool keepsPlayer;
        const char* why;
    } cases[] = {
        {201, R"({"ticket":1,"seed":9,"board":"all","issued":"x"})", 0, BoardNews::TicketGiven, true, ""},
        {401, R"({"error":"unknown token"})", 0, BoardNews::UnknownPlayer, false, "unknown token"},
        {429, R"({"error":"too many requests with this token"})", 12, BoardNews::TicketRefused, true,
         "the board is busy, try again in 12 s"},
        {503, R"({"error":"the board's database is unavailable"})", 2, BoardNews::TicketRefused, true,
         "the board's database is unavailable"},
        {0, "", 0, BoardNews::TicketRefused, true, "the board does not answer"},
        {201, R"({"ticket":1})", 0, BoardNews::TicketRefused, true, "the board answered 201"},
    };
    for (const auto& c : cases) {
        // A new player for each row: the 401 row removes the player, and a shared client would
        // carry that into the rows after it.
        Registered r;
        r.Register();
        r.client->AskTicket(RankedKind::AllTime);
        // True from the moment of asking, before the request has even been taken.
        EXPECT_TRUE(r.client->AskingTicket());
        const std::vector<BoardRequest> rs = r.client->TakeRequests(0);
        ASSERT_EQ(rs.size(), 1u);
        r.client->Answer(Answered(rs[0], c.status, c.body, c.retryAfter), 0);
        const std::vector<BoardNews> news = r.client->TakeNews();
        ASSERT_EQ(news.size(), 1u) << c.status;
        EXPECT_EQ(news[0].kind, c.news) << c.status;
        EXPECT_EQ(news[0].Why, c.why) << c.status;
        EXPECT_EQ(r.client->HasPlayer(), c.keepsPlayer) << c.status;
        // Every answer, a failed one included, must end the asking, or the player could not try
        // again.
        EXPECT_FALSE(r.client->AskingTicket());
        // What the board does not know is not kept either.
        r.Start();
        EXPECT_EQ(r.client->HasPlayer(), c.keepsPlayer) << c.status;
    }
}

constexpr const char* kReplay = "# dorb-tumbo replay 1\n# game 1\n...\n";

// One sent game's road over a list of answers, each to the request due at
// its time.
TEST(BoardClientTest, SentGameOverEveryAnswer) {
    // One moment on the test's clock. The time is absolute, in milliseconds, and serves both for
    // taking the request and for answering it. With an empty method no answer is given, so status,
    // body and retryAfter are unused; state and status_text are still checked.
    struct Step {
        int64_t atMs;
        const char* method;  // the request expected then ("" : none due)
        int status;
        const char* body;
        int retryAfter;
        SentGame::State state;
        const char* status_text;
    };
    // The times follow from the waits. With no answer, failures at 0, 1000 and 3000 wait 1000,
    // 2000 and 4000 ms, so posts fall due at 1000, 3000 and 7000. A Retry-After of 7 at time 0
    // gives 7000, then 2 more seconds give 9000. Steps at 999, 2999, 6999 and 8999 prove that
    // nothing goes out a millisecond early. A 409 or 401 to a post is final, but a 404 to a
    // question about a run is retried, since the board has already taken that game.
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* reason;
        int64_t rank;
    } cases[] = {
        {"accepted after a wait",
         {{0, "POST", 202, R"({"run":3,"status":"pending"})", 0, SentGame::Pending, "CHECKING"},
          {500, "", 0, "", 0, SentGame::Pending, "CHECKING"},
          {1000, "GET", 200, R"({"run":3,"status":"pending","reason":null,"score":null,"rank":null})", 0,
           SentGame::Pending, "CHECKING"},
          {2000, "GET", 200, R"({"run":3,"status":"accepted","reason":null,"score":30,"rank":12})", 0,
           SentGame::Accepted, "ON THE BOARD  PLACE 12"},
          {9000, "", 0, "", 0, SentGame::Accepted, "ON THE BOARD  PLACE 12"}},
         "",
         12},
        {"a verdict known at once",
         {{0, "POST", 200, R"({"run":3,"status":"refused","reason":"a cheat entry","rank":null})", 0,
           SentGame::Refused, "REFUSED"}},
         "a cheat entry",
         0},
        {"no answer, then the board is back",
         {{0, "POST", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {999, "", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {1000, "POST", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {2999, "", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {3000, "POST", 502, "<html>bad gateway</html>", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {7000, "POST", 202, R"({"run":3,"status":"pending"})", 0, SentGame::Pending, "CHECKING"}},
         "",
         0},
        {"the board's Retry-After",
         {{0, "POST", 429, R"({"error":"too many requests with this token"})", 7, SentGame::Waiting,
           "WAITING FOR THE BOARD"},
          {6999, "", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {7000, "POST", 503, R"({"error":"the board's database is unavailable"})", 2, SentGame::Waiting,
           "WAITING FOR THE BOARD"},
          {8999, "", 0, "", 0, SentGame::Waiting, "WAITING FOR THE BOARD"},
          {9000, "POST", 202, R"({"run":3,"status":"pending"})", 0, SentGame::Pending, "CHECKING"}},
         "",
         0},
        {"a used ticket",
         {{0, "POST", 409, R"({"error":"the ticket is used"})", 0, SentGame::Refused, "REFUSED"},
          {60000, "", 0, "", 0, SentGame::Refused, "REFUSED"}},
         "the ticket is used",
         0},
        {"a bad token",
         {{0, "POST", 401, R"({"error":"unknown token"})", 0, SentGame::Refused, "REFUSED"}},
         "unknown token",
         0},
        {"a verdict asked of a lost board",
         {{0, "POST", 202, R"({"run":3,"status":"pending"})", 0, SentGame::Pending, "CHECKING"},
          {1000, "GET", 404, R"({"error":"no such run"})", 0, SentGame::Pending, "CHECKING"},
          {2000, "GET", 0, "", 0, SentGame::Pending, "CHECKING"},
          {4000, "GET", 200, R"({"run":3,"status":"accepted","score":30,"rank":null})", 0, SentGame::Accepted,
           "ON THE BOARD"}},
         "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Registered r;
        r.Register();
        // Ticket 4 and run 3 differ on purpose of the checks below: mixing up the two numbers
        // would show in an address or a body.
        r.client->Send(4, "all", 30, kReplay);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.atMs);
            const std::vector<BoardRequest> rs = r.client->TakeRequests(s.atMs);
            ASSERT_EQ(rs.size(), *s.method ? 1u : 0u);
            if (*s.method) {
                EXPECT_EQ(rs[0].Method, s.method);
                if (rs[0].Method == "POST") {
                    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs");
                    EXPECT_EQ(rs[0].Body, RunBody(4, kReplay));
                    EXPECT_EQ(rs[0].Token, kToken);
                } else {
                    // The 3 comes from the answer to the post; asking for a verdict needs no
                    // token, so none is sent along.
                    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs/3");
                    EXPECT_TRUE(rs[0].Token.empty());
                }
                // Nothing is asked twice while an answer is awaited.
                EXPECT_TRUE(r.client->TakeRequests(s.atMs + 100000).empty());
                // Answered at the step's own time, although the check just above asked 100 seconds
                // ahead: the next wait counts from the time of the answer, and the look ahead must
                // not shift it.
                r.client->Answer(Answered(rs[0], s.status, s.body, s.retryAfter), s.atMs);
            }
            // Looked up afresh at each step, since the answer just given may have changed the
            // game.
            const SentGame* g = r.client->GameOfTicket(4);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->state, s.state);
            EXPECT_EQ(GameStatusText(*g), s.status_text);
        }
        const SentGame* g = r.client->GameOfTicket(4);
        EXPECT_EQ(g->Reason, c.reason);
        EXPECT_EQ(g->Rank, c.rank);
        // What the board has is never posted again, whatever the clock.
        if (g->state != SentGame::Waiting) {
            // A game still being checked may rightly ask for its verdict here with a GET, so the
            // test rules out a POST and not every request.
            for (const BoardRequest& q : r.client->TakeRequests(1000000)) EXPECT_NE(q.Method, "POST");
        }
    }
}

TEST(BoardClientTest, QueueKeptAcrossARestart) {
    Registered r;
    r.Register();
    r.client->Send(4, "all", 30, kReplay);
    r.client->Send(5, "daily/2027-01-04", 10, "# another\n");
    r.client->Send(5, "daily/2027-01-04", 10, "# another\n");  // a ticket holds one game
    std::vector<BoardRequest> rs = r.client->TakeRequests(0);
    // Two games out of three calls: the repeated ticket 5 added nothing. Both posts are out at the
    // same time, as the one-request limit holds per game.
    ASSERT_EQ(rs.size(), 2u);
    // The first reaches the board; the program stops before the second's answer.
    r.client->Answer(Answered(rs[0], 202, R"({"run":3,"status":"pending"})"), 0);

    r.Start();
    ASSERT_EQ(r.client->Games().size(), 2u);
    // Time 0 again, though the first client would have waited until 1000 for this verdict: waits
    // are not carried over a restart, and both games are due at once.
    rs = r.client->TakeRequests(0);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].Method, "GET");  // its verdict only: the board has it
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs/3");
    EXPECT_EQ(rs[1].Method, "POST");
    EXPECT_EQ(rs[1].Body, RunBody(5, "# another\n"));
    // Answered in the reverse order of the requests, so the match has to go by Id. The post was
    // repeated because its first answer never arrived, and a refusal to it is final like other
    // refusals.
    r.client->Answer(Answered(rs[1], 409, R"({"error":"this replay was submitted before"})"), 0);
    r.client->Answer(Answered(rs[0], 200, R"({"run":3,"status":"accepted","score":30,"rank":1})"), 0);

    // Finished games keep their verdicts and reasons, not their replays.
    r.Start();
    ASSERT_EQ(r.client->Games().size(), 2u);
    EXPECT_EQ(r.client->GameOfTicket(4)->state, SentGame::Accepted);
    EXPECT_EQ(r.client->GameOfTicket(4)->Rank, 1);
    EXPECT_EQ(r.client->GameOfTicket(5)->state, SentGame::Refused);
    EXPECT_EQ(r.client->GameOfTicket(5)->Reason, "this replay was submitted before");
    EXPECT_EQ(RefusedLine(*r.client->GameOfTicket(5)), "THIS REPLAY WAS SUBMITTED BEFORE");
    EXPECT_EQ(r.keep.Texts[BoardKept::Games].find("# another"), std::string::npos);
    // Neither game has anything left to ask, even long after; NextDueMs says the same with -1, its
    // value for nothing due.
    EXPECT_TRUE(r.client->TakeRequests(1000000).empty());
    EXPECT_EQ(r.client->NextDueMs(), -1);
}

TEST(BoardClientTest, GamesWaitForTheirBoardAndPlayer) {
    Registered r;
    r.Register();
    r.client->Send(4, "all", 30, kReplay);
    // Another board: this game is not sent there.
    r.client->SetBoard(ParseBoardUrl("https://other.example.org"));
    // The game remembers the board it was sent for, so it stays queued here instead of going to
    // whichever board is set.
    EXPECT_TRUE(r.client->TakeRequests(0).empty());
    r.client->SetBoard(std::nullopt);
    EXPECT_TRUE(r.client->TakeRequests(0).empty());
    EXPECT_EQ(r.client->NextDueMs(), -1);
    r.client->SetBoard(ParseBoardUrl(kRoot));
    // Due at once on return: time spent on another board, or on none, doesn't count as a failed
    // attempt and adds no wait.
    EXPECT_EQ(r.client->NextDueMs(), 0);
    const std::vector<BoardRequest> rs = r.client->TakeRequests(0);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].Url, std::string(kRoot) + "/api/runs");
}

// The list is read entry by entry, so one bad game doesn't cost the others. In the last row ticket
// 4 is kept because it waits with its replay, the entry with ticket "x" is dropped, ticket 6 is
// dropped because a pending game without a run number has nothing to ask about, and ticket 7 is
// kept with its verdict: 2 of 4.
TEST(BoardClientTest, DamagedKeptTextsReadAsFarAsTheyAreSound) {
    const struct {
        const char* games;
        size_t kept;
    } cases[] = {
        {"", 0},
        {"not json", 0},
        {R"({"games":7})", 0},
        {R"({"games":[{"board":"http://127.0.0.1:18800","ticket":4,"kind":"all","score":3,"state":"waiting",)"
         R"("replay":"# r\n"},{"ticket":"x"},{"board":"http://127.0.0.1:18800","ticket":6,"kind":"all",)"
         R"("score":3,"state":"pending"},{"board":"http://127.0.0.1:18800","ticket":7,"kind":"all","score":3,)"
         R"("state":"accepted","run":9,"rank":2}]})",
         2},  // the second damaged, the third pending without its run
    };
    for (const auto& c : cases) {
        MemoryBoardKeep keep;
        // Filled in before the client is built, so the damaged texts are what it finds from its
        // start.
        keep.Texts[BoardKept::Games] = c.games;
        // The board here is a number instead of an address, so no player may come out of it in any
        // row.
        keep.Texts[BoardKept::Player] = "{\"players\":[{\"board\":1}]}";
        BoardClient client(&keep);
        client.SetBoard(ParseBoardUrl(kRoot));
        EXPECT_EQ(client.Games().size(), c.kept) << c.games;
        EXPECT_FALSE(client.HasPlayer());
    }
}

// Without a Retry-After the wait doubles from one second: 1, 2, 4 and so on. The seventh failure
// would give 64000 ms and is held at 60000, and 40 failures must give the same without
// overflowing. A Retry-After replaces that wait, even with a shorter one: 9 failures and 5 seconds
// give 5000. It has its own ceiling of an hour, so 100000 seconds become 3600000 ms.
TEST(BoardClientTest, RetryWaitsGrowToAMinute) {
    const struct {
        int failures, retryAfter;
        int64_t ms;
    } cases[] = {{1, 0, 1000}, {2, 0, 2000}, {3, 0, 4000}, {7, 0, 60000}, {40, 0, 60000},
                 {1, 30, 30000}, {9, 5, 5000}, {1, 100000, 3600000}};
    for (const auto& c : cases) EXPECT_EQ(RetryWaitMs(c.failures, c.retryAfter), c.ms) << c.failures << " " << c.retryAfter;
}

}  // namespace
