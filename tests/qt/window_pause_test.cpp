// The window's pause: P, losing and regaining the focus, the "PAUSED" sign
// over the picture, and a running game that goes on after a pause with no
// frame skipped or repeated.
#include <QApplication>
#include <QBackingStore>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintDevice>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "active_window.h"
#include "app/game_window.h"
#include "app/screen_fit.h"
#include "state/helpers.h"

namespace {

// Each test gets its own temporary directory, and so its own settings file. The window is built
// from setup only in Open, so a test can still write that file first and have the window start
// with it.
struct PauseFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setup.Seed = 5;
        setup.Zoom = 2;
        setup.SettingsPath = dir.filePath("settings.ini");
    }
    std::unique_ptr<GameWindow> Open() { return OpenActiveWindow(setup); }
    // sendEvent delivers straight to the window and returns once the event is handled, so the
    // effect of a key can be checked on the next line without running an event loop.
    void Press(GameWindow& w, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &up);
    }
    QTemporaryDir dir;
    GameWindowSetup setup;
};

TEST_F(PauseFixture, PPausesAndResumesAndIsNeverAGameKey) {
    auto w = Open();
    ASSERT_FALSE(w->Paused());
    Press(*w, Qt::Key_P);
    EXPECT_TRUE(w->Paused());
    EXPECT_FALSE(w->RunFrame());
    Press(*w, Qt::Key_P);
    EXPECT_FALSE(w->Paused());
    // A press with no release after it stands for a key held down. The game was going on again by
    // now, so this third press must pause it.
    QKeyEvent hold(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &hold);
    EXPECT_TRUE(w->Paused()) << "held, P pauses once and holds no move";
    EXPECT_FALSE(w->session().Status().MovesHeld.Any());
}

TEST_F(PauseFixture, LosingTheFocusPausesAndGettingItBackResumes) {
    const struct {
        bool setting;
        bool pausedByPlayerFirst;
        bool pausedWhileAway;
        bool pausedAfter;
    } cases[] = {
        {true, false, true, false},   // the setting's default
        {false, false, false, false}, // turned off: plays on in the background
        {true, true, true, true},     // the player's own pause is kept
    };
    for (const auto& c : cases) {
        Settings s;
        s.PauseOnFocusLoss = c.setting;
        // The rounds share one path, so each overwrites the last round's file. It has to be
        // written before Open for the new window to start with it.
        ASSERT_TRUE(SettingsFile(setup.SettingsPath)->Write(FormatSettings(s)));
        auto w = Open();
        ASSERT_EQ(w->settings().PauseOnFocusLoss, c.setting);
        if (c.pausedByPlayerFirst) Press(*w, Qt::Key_P);
        QWidget other;
        other.show();
        other.activateWindow();
        // Activation arrives through the event loop. Without this wait the pause would be checked
        // before the window had lost the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(w->Paused(), c.pausedWhileAway) << c.setting << c.pausedByPlayerFirst;
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_EQ(w->Paused(), c.pausedAfter) << c.setting << c.pausedByPlayerFirst;
    }
}

TEST_F(PauseFixture, ThePausedSignIsDrawnOverThePictureNotIntoTheGame) {
    auto w = Open();
    w->SetPaused(true);  // nothing moves by itself
    Game& g = w->game();
    const Colour fill = Rgb(40, 120, 200);
    std::fill(g.Screen.Pixels.begin(), g.Screen.Pixels.end(), fill);
    const std::vector<Colour> screen = g.Screen.Pixels;
    auto picture = [&] {
        // repaint paints at once, so the backing store is up to date when it is read. The cast
        // needs that store to be a QImage, and copy() detaches the result from later repaints.
        w->repaint();
        QPaintDevice* device = w->backingStore()->paintDevice();
        return static_cast<QImage*>(device)->copy();
    };
    const qreal dpr = w->devicePixelRatioF();
    const QSize area(std::lround(w->width() * dpr), std::lround(w->height() * dpr));
    const QRect target = ScreenTarget(area, w->Zoom());
    // Compares the low 24 bits only, so alpha does not count. QRect's right and bottom are
    // inclusive, hence the <= in both loops.
    auto countOther = [&](const QImage& img, QRgb colour) {
        int n = 0;
        for (int y = target.top(); y <= target.bottom(); ++y)
            for (int x = target.left(); x <= target.right(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
        return n;
    };
    const QImage paused = picture();
    // The least count grows with the square of the zoom: at zoom 2 more than 50 * 2 * 2 = 200
    // white pixels are needed.
    const int white = countOther(paused, 0xFFFFFF);
    EXPECT_GT(white, 50 * w->Zoom() * w->Zoom()) << "the letters";
    EXPECT_GT(countOther(paused, fill), target.width() * target.height() / 2)
        << "the picture stays visible around the sign";
    EXPECT_EQ(g.Screen.Pixels, screen) << "the game's screen is not drawn on";

    w->SetPaused(false);
    w->SetPaused(true);
    // No event loop runs between this and the repaint, so no timer can step a frame and replace
    // the fill colour.
    w->SetPaused(false);
    const QImage going = picture();
    EXPECT_EQ(countOther(going, fill), target.width() * target.height()) << "the sign is gone";
}

TEST_F(PauseFixture, ARunningGameGoesOnAfterAPauseWithNoFrameSkippedOrRepeated) {
    auto w = Open();
    Game& g = w->game();
    SetScene(g, kSceneTurk, 0);  // a subgame counts every frame in its tick
    // True once n more frames have been stepped; false when they never come.
    auto waitFrames = [&](int n) {
        const int64_t until = w->FramesStepped() + n;
        QEventLoop loop;
        // With the loop as context, the connection ends when the loop is destroyed, so the lambda
        // never outlives the locals it captures.
        QObject::connect(w.get(), &GameWindow::FrameDone, &loop, [&] {
            if (w->FramesStepped() >= until) loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (w->FramesStepped() < until) loop.exec();
        // The loop also ends on the ten-second timeout, so the count is looked at again to tell
        // the two apart.
        return w->FramesStepped() >= until;
    };
    ASSERT_TRUE(waitFrames(3)) << "the game runs before the first pause";
    // Both baselines are read with no event loop between them, so no timer frame can fall between
    // the two.
    const int64_t frames0 = w->FramesStepped();
    const int tick0 = g.SceneTick;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Press(*w, Qt::Key_P);
        ASSERT_TRUE(w->Paused());
        const int64_t framesPaused = w->FramesStepped();
        const int tickPaused = g.SceneTick;
        // Five frame periods pass while paused (a timer of the same kind as
        // the frame timer, so none of its wake-ups is missed): no frame runs.
        QTest::qWait(5 * 33);
        EXPECT_EQ(w->FramesStepped(), framesPaused) << "nothing runs while paused";
        EXPECT_EQ(g.SceneTick, tickPaused);
        Press(*w, Qt::Key_P);
        ASSERT_TRUE(waitFrames(2)) << "going on restarts the frames";
        EXPECT_GE(g.SceneTick - tickPaused, 2) << "the game itself goes on";
    }
    // Three rounds each wait for two frames, which makes at least 6.
    EXPECT_GE(w->FramesStepped() - frames0, 6) << "frames ran between the pauses";
    // Holds for however many frames ran: after 7 frames the tick must also have grown by 7.
    EXPECT_EQ(g.SceneTick - tick0, w->FramesStepped() - frames0)
        << "one step per frame shown, none lost, none twice";
}

}  // namespace
