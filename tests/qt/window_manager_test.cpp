// The window under a real X window manager (run by run-under-openbox.sh):
// full screen by F11 and by --fullscreen stays in the manager's full-screen
// state, and the window carries the hero icon. Skipped elsewhere.
//
// Every step waits for the manager's answer (the window exposed, the state
// property changed) rather than for a fixed time, so a busy machine only
// makes it slower; when a step fails, the message says what the window and
// the root window held at that moment.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_window.h"

namespace {

bool UnderWindowManager() {
    return qEnvironmentVariable("DORB_WM_TEST") == "1" &&
           QGuiApplication::platformName() == "xcb";
}

// Generous: the first window on a fresh, busy machine waits for fonts.
constexpr int kAnswerMs = 30000;
// After the state is reached: long enough for a manager that drops it again
// to have done so.
constexpr int kSettleMs = 1000;

QString Xprop(const QStringList& args) {
    QProcess xprop;
    xprop.start("xprop", args);
    if (!xprop.waitForFinished(kAnswerMs)) return QStringLiteral("(xprop gave no answer)");
    return QString::fromLocal8Bit(xprop.readAllStandardOutput() + xprop.readAllStandardError()).trimmed();
}

QString WindowProperty(const QWidget& w, const char* name) {
    return Xprop({"-id", QString::number(w.winId()), name});
}

bool InFullScreenState(const QWidget& w) {
    return WindowProperty(w, "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN");
}

// What the test saw: the window as Qt and as the manager have it.
std::string Seen(const QWidget& w) {
    const QRect g = w.geometry();
    QString text = QString("window %1x%2+%3+%4, %5, %6; screen %7x%8; ")
                       .arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y())
                       .arg(w.isVisible() ? "visible" : "hidden")
                       .arg(w.windowHandle() && w.windowHandle()->isExposed() ? "exposed" : "not exposed")
                       .arg(w.screen()->geometry().width()).arg(w.screen()->geometry().height());
    text += WindowProperty(w, "_NET_WM_STATE") + "; " + Xprop({"-root", "_NET_SUPPORTING_WM_CHECK"}) + "; " +
            Xprop({"-root", "_NET_CLIENT_LIST"});
    return text.toStdString();
}

// Waits for done() while events flow, up to kAnswerMs.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kAnswerMs) return false;
        QTest::qWait(50);
    }
    return true;
}

void ShowAndWaitExposed(GameWindow& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kAnswerMs)) << Seen(w);
}

// Waits for the manager's state to become wanted, then checks it stays.
void ExpectFullScreenState(GameWindow& w, bool wanted) {
    EXPECT_TRUE(WaitFor([&] { return InFullScreenState(w) == wanted; })) << "wanted full screen " << wanted << ": "
                                                                        << Seen(w);
    QTest::qWait(kSettleMs);
    EXPECT_EQ(InFullScreenState(w), wanted) << Seen(w);
    EXPECT_EQ(w.FullScreen(), wanted) << Seen(w);
}

TEST(WindowManager, F11KeepsTheFullScreenStateAndTheWindowHasTheHeroIcon) {
    if (!UnderWindowManager()) GTEST_SKIP() << "needs X with a window manager";
    GameWindowSetup setup;
    setup.Zoom = 2;
    GameWindow w(setup);
    ShowAndWaitExposed(w);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(InFullScreenState(w)) << Seen(w);
    const QString icon = WindowProperty(w, "_NET_WM_ICON");
    EXPECT_TRUE(icon.contains("Icon (32 x 32)")) << icon.left(200).toStdString();

    QTest::keyClick(&w, Qt::Key_F11);
    ExpectFullScreenState(w, true);
    EXPECT_TRUE(WaitFor([&] { return w.geometry() == w.screen()->geometry(); })) << Seen(w);

    QTest::keyClick(&w, Qt::Key_F11);
    ExpectFullScreenState(w, false);
    EXPECT_TRUE(WaitFor([&] { return w.size() == QSize(584, 464); })) << Seen(w);
}

TEST(WindowManager, StartingInFullScreenKeepsTheState) {
    if (!UnderWindowManager()) GTEST_SKIP() << "needs X with a window manager";
    GameWindowSetup setup;
    setup.Zoom = 2;
    setup.FullScreen = true;
    GameWindow w(setup);
    ShowAndWaitExposed(w);
    if (HasFatalFailure()) return;
    ExpectFullScreenState(w, true);
    EXPECT_TRUE(WaitFor([&] { return w.geometry() == w.screen()->geometry(); })) << Seen(w);
}

}  // namespace
