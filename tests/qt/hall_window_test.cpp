// The hall of fame and the daily challenge in the window: the menu's Daily
// challenge plays dorb-sim --daily of today screen for screen, and the menu's
// Hall of fame shows the hall kept in the window's folder, whose rows a
// click watches.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "app/game_window.h"
#include "host/runs/daily.h"
#include "host/runs/session_hall.h"

namespace {

// Drives a real game window through its menu, held keys and mouse clicks, and checks the result
// against the simulator program at DORB_SIM. HotelMoves reads one key script, which SimScreen
// hands to the simulator and the tests replay on the window as presses and releases, so both sides
// play the same moves. The hall of fame goes through a folder: in one test the simulator fills it
// and the window shows it, in another the window writes it and the test reads the file back. The
// window has to exist and be exposed before keys are sent or frames are run.
struct HallWindowFixture : ::testing::Test {
    void Open(const std::string& hallDir = {}) {
        GameWindowSetup setup;
        setup.Seed = 11;
        setup.Zoom = 2;
        setup.HallDir = hallDir;
        window = std::make_unique<GameWindow>(setup);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void Key(QEvent::Type type, int key) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
    }
    // Esc, then the entry's accelerator in the menu; true once the menu closed.
    bool ChooseFromMenu(int accelerator) {
        bool typed = false;
        QTimer poll;
        // The timer has to run before Esc is sent: the menu may keep control in an event loop of
        // its own until it closes, and the accelerator is then typed from inside that loop.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget(); popup && !typed) {
                // Set before the click, so that a tick arriving while the key is being handled
                // does not type it a second time.
                typed = true;
                QTest::keyClick(popup, static_cast<Qt::Key>(accelerator));
            }
        });
        poll.start(10);
        Key(QEvent::KeyPress, Qt::Key_Escape);
        Key(QEvent::KeyRelease, Qt::Key_Escape);
        // Both halves are needed: without `typed`, a menu that has not opened yet would count as
        // closed. After 3 seconds without success the result is false.
        return QTest::qWaitFor([&] { return typed && !window->MenuOpen(); }, 3000);
    }
    // A copy of the pixels in the same form as SimScreen's result, so that the two vectors can be
    // compared whole.
    std::vector<uint32_t> Picture() {
        const Bitmap& b = window->session().Picture();
        return std::vector<uint32_t>(b.Pixels.begin(), b.Pixels.end());
    }
    std::unique_ptr<GameWindow> window;
};

std::string Today() { return FormatDay(DayOfUnixTime(static_cast<int64_t>(std::time(nullptr)))); }

// The scripted hotel game's moves (frame, keys) up to a frame: into a
// subgame, whose content the seed chooses.
std::vector<std::pair<int, std::string>> HotelMoves(int last) {
    std::vector<std::pair<int, std::string>> moves;
    std::FILE* f = std::fopen((std::string(DORB_GOLDEN_KEYS) + "/hotel_game.keys").c_str(), "r");
    char line[256];
    // A script that can't be opened gives an empty list. The 15 in the scan below leaves room in
    // `keys` for the terminator.
    while (f && std::fgets(line, sizeof line, f)) {
        int frame = 0;
        char keys[16];
        // Keeps a line only if its second field consists wholly of the key letters and '-': "120
        // LF" passes, while in "120 LX" the span is 1 against a length of 2.
        if (std::sscanf(line, "%d %15s", &frame, keys) == 2 && frame <= last &&
            std::strspn(keys, "LRUDF-") == std::strlen(keys))
            moves.emplace_back(frame, keys);
    }
    if (f) std::fclose(f);
    return moves;
}

std::vector<uint32_t> SimScreen(const QString& dir, const std::string& args, int frame) {
    const std::string keys = (dir + "/run.keys").toStdString();
    std::FILE* f = std::fopen(keys.c_str(), "w");
    for (const auto& [at, held] : HotelMoves(frame)) std::fprintf(f, "%d %s\n", at, held.c_str());
    std::fclose(f);
    const std::string png = (dir + "/png").toStdString();
    const std::string command = std::string(DORB_SIM) + " --frames " + std::to_string(frame) + " --keys " + keys +
                                " --png " + png + " --png-frames " + std::to_string(frame) + " " + args;
    // An empty result means failure: a non-zero exit ends here, and an image that can't be loaded
    // has no rows to copy below.
    if (std::system(command.c_str()) != 0) return {};
    char name[32];
    // Five digits padded with zeros: frame 300 is read from /frame-00300.png.
    std::snprintf(name, sizeof name, "/frame-%05d.png", frame);
    QImage image(QString::fromStdString(png + name));
    image = image.convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y) & 0x00FFFFFFu);
    return pixels;
}

}  // namespace

TEST_F(HallWindowFixture, TheMenusDailyChallengeIsDorbSimsDailyOfToday) {
    QTemporaryDir dir;
    const std::string today = Today();
    constexpr int kFrame = 300;  // in the subgame behind the first door: the day's choice
    const std::vector<uint32_t> daily = SimScreen(dir.path(), "--daily " + today, kFrame);
    const std::vector<uint32_t> other = SimScreen(dir.path(), "--seed 11", kFrame);
    // An empty vector would mean that the simulator failed. The check after it makes sure that the
    // final comparison can tell the daily game from seed 11, which Open gives the window.
    ASSERT_FALSE(daily.empty());
    ASSERT_NE(daily, other) << "the day's game is not the window's own seed's";
    Open();
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_D));
    // The expected screen was made for `today`; past midnight the menu would start another day's
    // game.
    if (Today() != today) GTEST_SKIP() << "the day changed during the test";
    // The script's moves as held keys: the desktop's own keys.
    const std::vector<std::pair<int, std::string>> moves = HotelMoves(kFrame);
    const std::pair<char, int> keyOf[] = {{'L', Qt::Key_Left}, {'R', Qt::Key_Right}, {'U', Qt::Key_Up},
                                          {'D', Qt::Key_Down}, {'F', Qt::Key_Space}};
    size_t next = 0;
    std::string held;
    window->session().Post(input::Focus(true));
    for (int frame = 1; frame <= kFrame; ++frame) {
        // Takes at most one move per frame, in script order, so the frames must rise strictly from
        // 1: a move whose frame has already passed would hold up all those after it.
        if (next < moves.size() && moves[next].first == frame) {
            const std::string now = moves[next++].second;
            for (const auto& [c, key] : keyOf) {
                // Only changes are sent. From "L" to "LF" just Space is pressed, and Left stays
                // down; "-" then releases both, as it matches no entry of keyOf.
                const bool was = held.find(c) != std::string::npos, is = now.find(c) != std::string::npos;
                if (was && !is) Key(QEvent::KeyRelease, key);
                if (is && !was) Key(QEvent::KeyPress, key);
            }
            held = now;
        }
        // Stops at the first frame that is not run, since the picture would no longer belong to
        // the simulator's frame 300.
        ASSERT_TRUE(window->RunFrame()) << frame;
    }
    EXPECT_EQ(Picture(), daily);
}

TEST_F(HallWindowFixture, TheMenusHallOfFameShowsTheKeptHallAndAClickWatchesARow) {
    QTemporaryDir dir;
    const std::string hall = (dir.path() + "/data").toStdString();
    const std::string command = std::string(DORB_SIM) + " --seed 1 --frames 2000 --keys " + DORB_GOLDEN_KEYS +
                                "/hotel_game.keys --initials ANN --hiscore-dir " + hall;
    // The simulator runs only once the folder exists. Its 2000 frames go past the game over at
    // 1937, which leaves the single row expected below.
    ASSERT_EQ(std::system(("mkdir -p " + hall + " && " + command).c_str()), 0);
    Open(hall);
    ASSERT_TRUE(ChooseFromMenu(Qt::Key_H));
    ASSERT_TRUE(window->session().hall().PageOpen());
    ASSERT_EQ(window->session().hall().page().Rows(0).size(), 1u);
    EXPECT_EQ(window->session().hall().page().Rows(0)[0]->Initials, "ANN");
    EXPECT_TRUE(window->session().Status().PausedBy(kPausedByHall)) << "the game waits behind the page";
    // A click on the first row, in the screen's pixels.
    const QRect picture = window->PictureRect();
    // Scales a point of the 290 x 230 screen to the window, multiplying before the integer
    // division. In a picture 580 wide, x = 20 lands 40 pixels from its left edge; the 4 puts the
    // click inside the row, not on its border.
    const QPoint at(picture.left() + 20 * picture.width() / 290,
                    picture.top() + (kHallRowsTop + 4) * picture.height() / 230);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(window->session().hall().PageOpen());
    EXPECT_TRUE(window->session().Status().Watching);
    EXPECT_FALSE(window->session().Status().PausedBy(kPausedByHall));
}

TEST_F(HallWindowFixture, AGameOverInTheWindowTakesInitialsByKeysAndKeepsThemInTheFolder) {
    QTemporaryDir dir;
    const std::string hall = (dir.path() + "/data").toStdString();
    // Built by hand because Open fixes seed 11, while the script reaches its game over with seed
    // 1.
    GameWindowSetup setup;
    setup.Seed = 1;
    setup.Zoom = 3;
    setup.HallDir = hall;
    window = std::make_unique<GameWindow>(setup);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->session().Post(input::Focus(true));
    // The hotel game's moves as the desktop's keys, to its game over.
    const std::vector<std::pair<int, std::string>> moves = HotelMoves(1937);
    const std::pair<char, int> keyOf[] = {{'L', Qt::Key_Left}, {'R', Qt::Key_Right}, {'U', Qt::Key_Up},
                                          {'D', Qt::Key_Down}, {'F', Qt::Key_Space}};
    size_t next = 0;
    std::string held;
    for (int frame = 1; frame <= 1937; ++frame) {
        if (next < moves.size() && moves[next].first == frame) {
            const std::string now = moves[next++].second;
            for (const auto& [c, key] : keyOf) {
                const bool was = held.find(c) != std::string::npos, is = now.find(c) != std::string::npos;
                if (was && !is) Key(QEvent::KeyRelease, key);
                if (is && !was) Key(QEvent::KeyPress, key);
            }
            held = now;
        }
        window->RunFrame();
    }
    ASSERT_TRUE(window->session().hall().EntryOpen());
    EXPECT_FALSE(window->RunFrame()) << "the game over waits for the initials";
    // With the expected C.A, this reads as a start from AAA: two Ups turn A into C, Right goes to
    // the second letter, Down turns its A into a dot, and the third stays.
    for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        Key(QEvent::KeyPress, key);
        Key(QEvent::KeyRelease, key);
    }
    for (int key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}) {
        Key(QEvent::KeyPress, key);
        Key(QEvent::KeyRelease, key);
    }
    EXPECT_FALSE(window->session().hall().EntryOpen());
    EXPECT_TRUE(window->RunFrame()) << "and goes on";
    // Read while the window is still open, so the hall must be on disk by now and not just when
    // the window is destroyed.
    std::FILE* f = std::fopen((hall + "/Hall.dat").c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[512] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    text[n] = 0;
    std::fclose(f);
    // The spaces around the text make it match whole fields: "1120 C.A" would not do.
    EXPECT_NE(std::string(text).find(" 120 C.A "), std::string::npos) << text;
}
