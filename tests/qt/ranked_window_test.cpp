// Ranked games in the window against a real dorb-board on loopback: the
// menu's entry asks for the name and registers it, the game starts from the
// ticket's seed, the keys play it to its game over, and its verdict and rank
// are shown on the game over; the board gone before the game ends, the game
// plays on and its replay is sent once when the board is back; a cheat entry
// and a token the board does not know are shown refused with their reasons.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/board_link.h"
#include "app/game_window.h"
#include "board_server.h"
#include "host/board/json_value.h"
#include "host/runs/replay.h"
#include "host/board/session_board.h"
#include "host/runs/session_hall.h"

namespace {

struct RankedWindowFixture : ::testing::Test {
    void SetUp() override {
        if (!BoardServer::Available()) GTEST_SKIP() << "dorb-board is not built here";
        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
        Open();
    }
    // The window, its settings naming the test's board.
    void Open() {
        QFile ini(dir.filePath("settings.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[play]\npauseOnFocusLoss=false\n\n[board]\nurl=" + server.Url() + "\n").c_str());
        ini.close();
        GameWindowSetup setup;
        setup.Seed = 11;
        setup.Zoom = 1;
        setup.SettingsPath = dir.filePath("settings.ini");
        setup.HallDir = dir.filePath("hall").toStdString();
        window = std::make_unique<GameWindow>(setup);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Key(int key, const QString& text = QString()) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(window.get(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(window.get(), &up);
    }
    bool ChooseFromMenu(int accelerator) {
        bool typed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && !typed) {
                typed = true;
                QTest::keyClick(popup, static_cast<Qt::Key>(accelerator));
            }
        });
        poll.start(10);
        Key(Qt::Key_Escape);
        return QTest::qWaitFor([&] { return typed && !window->MenuOpen(); }, 3000);
    }
    Session& session() { return window->session(); }
    SessionBoard& board() { return session().board(); }
    // The name typed into the name entry, then the end mark.
    void TypeName(const std::string& name) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return session().hall().EntryOpen(); }, 5000));
        ASSERT_TRUE(session().hall().entry().ForName());
        for (const char c : name) Key(Qt::Key_A + (c - 'A'), QString(QChar(c)));
        Shot("name-entry");
        while (session().hall().entry().Cursor() < session().hall().entry().Length()) Key(Qt::Key_Right);
        Key(Qt::Key_Return);
        EXPECT_FALSE(session().hall().EntryOpen());
    }
    // The ranked game chosen from the menu, named the first time: true once
    // it plays (the ticket's seed).
    bool StartRanked(const char* name) {
        if (!ChooseFromMenu(Qt::Key_N)) return false;
        if (name) TypeName(name);
        return QTest::qWaitFor([&] { return board().PlayingRanked(); }, 10000);
    }
    // Fire on the title, then nothing: the enemies end the game. The frames
    // are stepped here, faster than the clock; the game over is held (P).
    void PlayToGameOver(bool cheat = false) {
        QKeyEvent fire(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(window.get(), &fire);
        for (int i = 0; i < 3; ++i) window->RunFrame();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(window.get(), &release);
        if (cheat) {
            // The About box's poke row, as the box posts it.
            window->Post(input::Chosen(MenuAction::About));
            window->Post(input::Poke("18425", "0"));
            window->Post(input::AboutClosed());
            window->TogglePause();
        }
        for (int i = 0; i < 20000 && window->game().Scene != kSceneGameOver; ++i)
            if (!window->RunFrame()) QCoreApplication::processEvents();
        ASSERT_EQ(window->game().Scene, kSceneGameOver);
        // The hall may ask for initials first: Esc takes the ones shown.
        if (session().hall().EntryOpen()) Key(Qt::Key_Escape);
        window->TogglePause();
    }
    // DORB_SHOTS=DIR keeps the picture at 3x, to look at.
    void Shot(const char* name) {
        if (qEnvironmentVariableIsEmpty("DORB_SHOTS")) return;
        const Bitmap& p = session().Picture();
        QImage(reinterpret_cast<const uchar*>(p.Pixels.data()), p.Width, p.Height, QImage::Format_RGB32)
            .scaled(p.Width * 3, p.Height * 3)
            .save(qEnvironmentVariable("DORB_SHOTS") + "/" + name + ".png");
    }
    const SentGame* Sent() { return board().LastSent(); }
    bool SentIs(SentGame::State s, int ms = 20000) {
        return QTest::qWaitFor([&] { return Sent() && Sent()->state == s; }, ms);
    }
    // The game over's status band is drawn over the picture.
    bool StatusShown() {
        const Bitmap& picture = session().Picture();
        const Bitmap& screen = window->game().Screen;
        for (int y = 150; y < 175; ++y)
            for (int x = 0; x < picture.Width; ++x)
                if (picture.At(x, y) != screen.At(x, y)) return true;
        return false;
    }

    BoardServer server;
    QTemporaryDir dir;
    std::unique_ptr<GameWindow> window;
};

TEST_F(RankedWindowFixture, RegisteredRankedGameIsAcceptedAndItsRankShown) {
    ASSERT_TRUE(StartRanked("ZED")) << server.Log().toStdString();
    EXPECT_EQ(board().client().PlayerName(), "ZED");
    // The game runs from the ticket's seed.
    const std::string seed = server.Sql("SELECT seed FROM tickets").value_or("");
    ASSERT_FALSE(seed.empty());
    server.AgeTickets(600);  // as if the game had taken its real time
    PlayToGameOver();
    ASSERT_TRUE(Sent());
    ASSERT_TRUE(SentIs(SentGame::Accepted)) << GameStatusText(*Sent()) << " " << Sent()->Reason << "\n"
                                            << server.Log().toStdString();
    EXPECT_EQ(GameStatusText(*Sent()), "ON THE BOARD  PLACE 1");
    EXPECT_TRUE(StatusShown());
    Shot("on-the-board");
    // The board holds the replay the window recorded, from the ticket's seed.
    const std::string replay = server.Sql("SELECT replay FROM runs").value_or("");
    Replay r;
    ASSERT_EQ(LoadReplay(replay, r).kind, ReplayLoad::Ok);
    EXPECT_EQ(std::to_string(r.Header.Seed), seed);
    // The token, kept in the player's file, is nowhere in the replay.
    QFile player(dir.filePath("board-player.json"));
    ASSERT_TRUE(player.open(QIODevice::ReadOnly));
    const std::optional<JsonValue> kept = ParseJson(player.readAll().toStdString());
    ASSERT_TRUE(kept && kept->Find("players") && !kept->Find("players")->items.empty());
    const std::optional<std::string> token = kept->Find("players")->items[0].TextOf("token");
    ASSERT_TRUE(token && token->size() >= 32);
    EXPECT_EQ(replay.find(*token), std::string::npos);
    EXPECT_EQ(server.Log().indexOf(QString::fromStdString(*token)), -1);
    // The board's page lists it under the name; fire watches its replay,
    // the board's own copy.
    window->TogglePause();
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_B));
    ASSERT_TRUE(board().PageOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board().Rows().empty(); }, 10000)) << board().PageLine();
    EXPECT_EQ(board().Rows()[0].Name, "ZED");
    EXPECT_EQ(board().Rows()[0].Rank, 1);
    Shot("board-page");
    Key(Qt::Key_Right);  // today's board: no daily game yet
    EXPECT_EQ(board().View(), BoardView::Today);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board().PageLine() == "NO ENTRY YET"; }, 10000)) << board().PageLine();
    Key(Qt::Key_Right);  // around the player: the player's own entry
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board().Rows().empty(); }, 10000)) << board().PageLine();
    EXPECT_EQ(board().Rows()[0].Name, "ZED");
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().Status().Watching; }, 10000)) << board().PageLine();
    EXPECT_FALSE(board().PageOpen());
    window->Post(input::Chosen(MenuAction::WatchBestRun));  // while watching: stops it
    ASSERT_FALSE(session().Status().Watching);
    // The options screen names the board and the player on it.
    window->Post(input::Chosen(MenuAction::Options));
    const OptionsScreen& options = session().optionsScreen();
    ASSERT_TRUE(options.IsOpen());
    for (int i = 0; i < 20 && options.Selected() != OptionEntry::Board; ++i) Key(Qt::Key_Down);
    ASSERT_EQ(options.Selected(), OptionEntry::Board);
    const std::string where = "127.0.0.1\xB0" + std::to_string(server.Port());
    EXPECT_EQ(options.Heading(session().settings(), true), "ZED AT " + where);
    const std::string row = options.RowTexts(session().settings(), true)[static_cast<size_t>(options.Cursor())];
    EXPECT_EQ(row.rfind("BOARD ", 0), 0u) << row;
    EXPECT_NE(row.find("ZED AT 127.0.0.1"), std::string::npos) << row;
    Shot("options-board");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(options.IsOpen());
    // A second ranked game asks for no name.
    ASSERT_TRUE(StartRanked(nullptr));
    EXPECT_FALSE(session().hall().EntryOpen());
}

TEST_F(RankedWindowFixture, BoardGoneBeforeTheGameEndsTheReplayWaitsAndIsSentOnce) {
    ASSERT_TRUE(StartRanked("AMY")) << server.Log().toStdString();
    server.AgeTickets(600);
    server.Stop();
    PlayToGameOver();
    ASSERT_TRUE(SentIs(SentGame::Waiting));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Sent()->Failures > 0; }, 20000));
    EXPECT_EQ(GameStatusText(*Sent()), "WAITING FOR THE BOARD");
    EXPECT_TRUE(StatusShown());
    // The game plays on meanwhile.
    window->TogglePause();
    const int64_t before = window->FramesStepped();
    for (int i = 0; i < 30; ++i) window->RunFrame();
    EXPECT_EQ(window->FramesStepped(), before + 30);
    // The board comes back: the waiting game goes out by itself, once.
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    ASSERT_TRUE(SentIs(SentGame::Accepted, 30000)) << GameStatusText(*Sent()) << "\n" << server.Log().toStdString();
    EXPECT_EQ(server.Sql("SELECT COUNT(*) FROM runs"), "1");
    EXPECT_EQ(server.Log().count("waits for its verdict"), 1);
}

TEST_F(RankedWindowFixture, CheatEntryAndUnknownTokenAreRefusedWithTheirReasons) {
    ASSERT_TRUE(StartRanked("BOB")) << server.Log().toStdString();
    server.AgeTickets(600);
    PlayToGameOver(true);
    ASSERT_TRUE(SentIs(SentGame::Refused)) << server.Log().toStdString();
    EXPECT_EQ(RefusedLine(*Sent()), "A CHEAT ENTRY");
    EXPECT_TRUE(StatusShown());
    Shot("refused");
    // The board page says it too, under the entries.
    window->TogglePause();
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_B));
    ASSERT_TRUE(board().PageOpen());
    EXPECT_EQ(HallStatusLine(*Sent()), "YOURS  REFUSED  A CHEAT ENTRY");
    Shot("board-page-refused");
    Key(Qt::Key_Escape);
    ASSERT_FALSE(board().PageOpen());
    window->TogglePause();

    // The board no longer knows the token: the next game is refused with the
    // board's reason, and the one after asks for the name again.
    window->TogglePause();
    ASSERT_TRUE(StartRanked(nullptr));
    server.AgeTickets(600);
    server.Sql("UPDATE players SET token_hash = 'x'");
    PlayToGameOver();
    ASSERT_TRUE(SentIs(SentGame::Refused)) << server.Log().toStdString();
    EXPECT_EQ(RefusedLine(*Sent()), "UNKNOWN TOKEN");
    window->TogglePause();
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_N));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().hall().EntryOpen(); }, 10000));
    EXPECT_TRUE(session().hall().entry().ForName());
    EXPECT_FALSE(board().client().HasPlayer());
}

TEST_F(RankedWindowFixture, WithoutABoardTheEntrySaysSoAndTheGameIsUntouched) {
    window.reset();
    server.Stop();
    QFile::remove(dir.filePath("settings.ini"));
    GameWindowSetup setup;
    setup.Seed = 11;
    setup.SettingsPath = dir.filePath("settings.ini");
    window = std::make_unique<GameWindow>(setup);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const int64_t frames = window->FramesStepped();
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_N));
    EXPECT_EQ(board().News(), "NO BOARD SET");
    EXPECT_FALSE(session().hall().EntryOpen());
    EXPECT_FALSE(board().PlayingRanked());
    EXPECT_GE(window->FramesStepped(), frames);
}

}  // namespace
