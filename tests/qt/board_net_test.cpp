// The board client over Qt Network against a real dorb-board on loopback:
// a player registered (a name taken and a bad one said so), a ranked game
// recorded by the session from the ticket's seed and accepted with its rank,
// the board's pages and replays, a board that goes away and comes back (the
// game sent once), a token the board does not know and a refused game, each
// with its reason; and the network's own limits (no redirect followed, a
// time limit).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "app/board_files.h"
#include "app/board_net.h"
#include "board_server.h"
#include "host/board/board_client.h"
#include "host/session/session.h"
#include "../session_driver.h"

namespace {

// The client and the network, pumped together as the game's loop does.
struct Wired {
    explicit Wired(BoardKeep* keep)
        : client(keep), net([this](const BoardAnswer& a) {
              answers.push_back(a);
              client.Answer(a, Now());
          }) {
        clock.start();
    }
    int64_t Now() const { return clock.elapsed() + offsetMs; }
    // Runs the loop until pred holds or timeoutMs pass; the news heard on the way.
    bool Until(const std::function<bool()>& pred, int timeoutMs = 20000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            for (const BoardRequest& r : client.TakeRequests(Now())) {
                sent.push_back(r);
                net.Perform(r);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            for (BoardNews& n : client.TakeNews()) news.push_back(std::move(n));
            if (pred()) return true;
        }
        return false;
    }
    std::optional<BoardNews> Heard(BoardNews::Kind k) {
        for (auto it = news.begin(); it != news.end(); ++it)
            if (it->kind == k) {
                BoardNews n = *it;
                news.erase(it);
                return n;
            }
        return std::nullopt;
    }
    bool Hears(BoardNews::Kind k) {
        return std::any_of(news.begin(), news.end(), [&](const BoardNews& n) { return n.kind == k; });
    }

    QElapsedTimer clock;
    int64_t offsetMs = 0;
    BoardClient client;
    BoardNet net;
    std::vector<BoardRequest> sent;
    std::vector<BoardAnswer> answers;
    std::vector<BoardNews> news;
};

// One game from the seed as the session records it: fire on the title,
// then nothing until the enemies end it, and a few frames of the game over.
std::string OneGame(uint64_t seed, int* score = nullptr) {
    SessionSetup setup;
    setup.Seed = seed;
    Session s(setup);
    s.Start();
    Keys fire;
    fire.Fire = true;
    Step(s, Keys{});
    Step(s, fire);
    int over = 0;
    for (int f = 0; f < 20000 && over < 5; ++f) {
        Step(s, Keys{});
        if (s.game().Scene == kSceneGameOver || over > 0) ++over;
    }
    if (score) *score = s.game().Score;
    return s.RecordingText();
}

class BoardNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BoardServer::Available()) GTEST_SKIP() << "dorb-board is not built here";
        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    }
    // A player of the test's board, registered through w.
    void Register(Wired& w, const std::string& name) {
        w.client.SetBoard(ParseBoardUrl(server.Url()));
        w.client.Register(name);
        ASSERT_TRUE(w.Until([&] { return !w.client.Registering(); }));
        ASSERT_TRUE(w.Heard(BoardNews::Registered)) << server.Log().toStdString();
    }
    BoardNews Ticket(Wired& w, RankedKind kind) {
        w.client.AskTicket(kind);
        EXPECT_TRUE(w.Until([&] { return !w.client.AskingTicket(); }));
        const std::optional<BoardNews> t = w.Heard(BoardNews::TicketGiven);
        EXPECT_TRUE(t);
        return t.value_or(BoardNews{});
    }
    BoardServer server;
};

TEST_F(BoardNetTest, RankedGameAcceptedWithItsRankPagesAndReplay) {
    QTemporaryDir folder;
    std::unique_ptr<BoardKeep> keep = BoardFiles(folder.path());
    Wired w(keep.get());
    w.client.SetBoard(ParseBoardUrl(server.Url()));
    // Names: a bad one, then one taken, then a good one.
    const struct {
        const char* name;
        BoardNews::Kind news;
        bool taken;
    } names[] = {{"A!", BoardNews::NameRefused, false},
                 {"ZED", BoardNews::Registered, false},
                 {"Z E D", BoardNews::NameRefused, true}};
    for (const auto& n : names) {
        Wired other(nullptr);
        Wired& who = n.news == BoardNews::Registered ? w : other;
        who.client.SetBoard(ParseBoardUrl(server.Url()));
        who.client.Register(n.name);
        ASSERT_TRUE(who.Until([&] { return !who.client.Registering(); })) << n.name;
        const std::optional<BoardNews> heard = who.Heard(n.news);
        ASSERT_TRUE(heard) << n.name;
        EXPECT_EQ(heard->Taken, n.taken) << n.name;
        if (n.news == BoardNews::NameRefused) {
            EXPECT_FALSE(heard->Why.empty());
        }
    }
    EXPECT_EQ(w.client.PlayerName(), "ZED");
    // The token is kept in a file only its owner may read.
    const QFileInfo player(folder.filePath(BoardFileName(BoardKept::Player)));
    ASSERT_TRUE(player.exists());
    EXPECT_EQ(player.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    const BoardNews t = Ticket(w, RankedKind::AllTime);
    int score = -1;
    const std::string replay = OneGame(t.Seed, &score);
    ASSERT_FALSE(replay.empty());
    server.AgeTickets(600);
    w.client.Send(t.Ticket, t.Board, score, replay);
    ASSERT_TRUE(w.Until([&] {
        const SentGame* g = w.client.GameOfTicket(t.Ticket);
        return g && (g->state == SentGame::Accepted || g->state == SentGame::Refused);
    })) << server.Log().toStdString();
    const SentGame* g = w.client.GameOfTicket(t.Ticket);
    EXPECT_EQ(g->state, SentGame::Accepted) << g->Reason;
    EXPECT_EQ(g->Rank, 1);
    EXPECT_EQ(GameStatusText(*g), "ON THE BOARD  PLACE 1");

    // The board's page lists it under the player's name; its replay is the one sent.
    const uint64_t page = w.client.AskPage("/api/boards/all?limit=10");
    ASSERT_TRUE(w.Until([&] { return w.Hears(BoardNews::PageRead) || w.Hears(BoardNews::PageFailed); }));
    const std::optional<BoardNews> read = w.Heard(BoardNews::PageRead);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PageRequest, page);
    ASSERT_EQ(read->Page.Rows.size(), 1u);
    EXPECT_EQ(read->Page.Rows[0].Name, "ZED");
    EXPECT_EQ(read->Page.Rows[0].Score, score);
    w.client.AskReplay(g->Run);
    ASSERT_TRUE(w.Until([&] { return w.Hears(BoardNews::ReplayRead) || w.Hears(BoardNews::ReplayFailed); }));
    const std::optional<BoardNews> watched = w.Heard(BoardNews::ReplayRead);
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->Replay, replay);
    // Nothing the network did carried the token in a file but the player's.
    QFile games(folder.filePath(BoardFileName(BoardKept::Games)));
    ASSERT_TRUE(games.open(QIODevice::ReadOnly));
    QFile players(player.filePath());
    ASSERT_TRUE(players.open(QIODevice::ReadOnly));
    EXPECT_TRUE(players.readAll().contains("token"));
    EXPECT_FALSE(games.readAll().contains("token"));
}

TEST_F(BoardNetTest, BoardGoneBeforeTheGameEndsThenBackTheGameIsSentOnce) {
    QTemporaryDir folder;
    std::unique_ptr<BoardKeep> keep = BoardFiles(folder.path());
    int score = 0;
    std::string replay;
    BoardNews t;
    {
        Wired w(keep.get());
        Register(w, "AMY");
        t = Ticket(w, RankedKind::Daily);
        replay = OneGame(t.Seed, &score);
        server.Stop();
        w.client.Send(t.Ticket, t.Board, score, replay);
        ASSERT_TRUE(w.Until([&] { return w.client.GameOfTicket(t.Ticket)->Failures > 0; }));
        EXPECT_EQ(GameStatusText(*w.client.GameOfTicket(t.Ticket)), "WAITING FOR THE BOARD");
        EXPECT_EQ(w.answers.back().Status, 0);
        EXPECT_FALSE(w.answers.back().Failure.empty());
        // The program ends while the board is away.
    }
    server.AgeTickets(600);
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    Wired w(keep.get());
    w.client.SetBoard(ParseBoardUrl(server.Url()));
    ASSERT_EQ(w.client.Games().size(), 1u);
    ASSERT_TRUE(w.Until([&] { return w.client.GameOfTicket(t.Ticket)->state == SentGame::Accepted; }))
        << server.Log().toStdString();
    // Asked for its verdict a few more times: never posted again.
    w.offsetMs += 100000;
    w.Until([] { return false; }, 300);
    int posts = 0;
    for (const BoardRequest& r : w.sent) posts += r.Method == "POST";
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(server.Sql("SELECT COUNT(*) FROM runs"), "1");
    EXPECT_EQ(server.Sql("SELECT status FROM runs WHERE ticket = " + std::to_string(t.Ticket)), "accepted");
}

TEST_F(BoardNetTest, BadTokenAndRefusedGameSayWhy) {
    MemoryBoardKeep keep;
    Wired w(&keep);
    Register(w, "BOB");
    const BoardNews t = Ticket(w, RankedKind::AllTime);
    // A game with a cheat entry in it: the board plays it and refuses it.
    std::string replay = OneGame(t.Seed);
    const size_t at = replay.find("\n3 ");
    ASSERT_NE(at, std::string::npos) << replay;
    replay.insert(at + 1, "3 about\n3 poke 6813 9\n");
    server.AgeTickets(600);
    w.client.Send(t.Ticket, t.Board, 0, replay);
    ASSERT_TRUE(w.Until([&] { return w.client.GameOfTicket(t.Ticket)->state == SentGame::Refused; }))
        << server.Log().toStdString();
    EXPECT_EQ(w.client.GameOfTicket(t.Ticket)->Reason, "a cheat entry");
    EXPECT_EQ(RefusedLine(*w.client.GameOfTicket(t.Ticket)), "A CHEAT ENTRY");

    // The board forgets the player (its data started again): the queued
    // game is refused with the board's reason, and a ticket asks for the
    // name again.
    const BoardNews t2 = Ticket(w, RankedKind::AllTime);
    server.Sql("UPDATE players SET token_hash = 'x'");
    w.client.Send(t2.Ticket, t2.Board, 0, OneGame(t2.Seed));
    ASSERT_TRUE(w.Until([&] { return w.client.GameOfTicket(t2.Ticket)->state == SentGame::Refused; }));
    EXPECT_EQ(w.client.GameOfTicket(t2.Ticket)->Reason, "unknown token");
    w.client.AskTicket(RankedKind::AllTime);
    ASSERT_TRUE(w.Until([&] { return !w.client.AskingTicket(); }));
    EXPECT_TRUE(w.Heard(BoardNews::UnknownPlayer));
    EXPECT_FALSE(w.client.HasPlayer());
}

// A server that is not a board at all: it answers every request with a
// redirect elsewhere, or never answers.
class NotABoard : public QTcpServer {
public:
    explicit NotABoard(bool answer) : answer_(answer) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (answer_)
                        s->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/api/tickets\r\n"
                                 "Content-Length: 0\r\n\r\n");
                });
            }
        });
    }
    bool answer_;
};

TEST(BoardNetLimits, RedirectsAreNotFollowedAndEveryRequestHasATimeLimit) {
    const struct {
        bool answer;
        const char* failure;
    } cases[] = {{true, "the board's address moved; set the new one"},
                 {false, "the board did not answer in time"}};
    for (const auto& c : cases) {
        NotABoard server(c.answer);
        bool listening = false;
        for (int port = 18890; port < 18900 && !listening; ++port)
            listening = server.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
        ASSERT_TRUE(listening);
        std::optional<BoardAnswer> got;
        BoardNet net([&](const BoardAnswer& a) { got = a; });
        net.SetTimeoutMs(500);
        BoardRequest r;
        r.Id = 7;
        r.Method = "POST";
        r.Url = "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/api/tickets";
        r.Body = TicketBody(RankedKind::AllTime);
        r.Token = "secret";
        net.Perform(r);
        QElapsedTimer t;
        t.start();
        while (!got && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(got) << c.failure;
        EXPECT_EQ(got->Id, 7u);
        EXPECT_EQ(got->Status, 0);
        EXPECT_EQ(got->Failure, c.failure);
        EXPECT_EQ(net.InFlight(), 0);
    }
}

}  // namespace
