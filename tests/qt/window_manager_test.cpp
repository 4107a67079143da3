// The window under a real X window manager (run by run-under-openbox.sh):
// full screen by F11 and by --fullscreen stays in the manager's full-screen
// state, and the window carries the hero icon. Skipped elsewhere.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "app/game_window.h"

namespace {

bool UnderWindowManager() {
    return qEnvironmentVariable("DORB_WM_TEST") == "1" &&
           QGuiApplication::platformName() == "xcb";
}

QString WindowProperty(const QWidget& w, const char* name) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(w.winId()), name});
    if (!xprop.waitForFinished(5000)) return QString();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

bool InFullScreenState(const QWidget& w) {
    return WindowProperty(w, "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN");
}

// Long enough for a manager that drops the state to have done so.
constexpr int kSettleMs = 1500;

TEST(WindowManager, F11KeepsTheFullScreenStateAndTheWindowHasTheHeroIcon) {
    if (!UnderWindowManager()) GTEST_SKIP() << "needs X with a window manager";
    GameWindowSetup setup;
    setup.Zoom = 2;
    GameWindow w(setup);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(300);
    EXPECT_FALSE(InFullScreenState(w));
    const QString icon = WindowProperty(w, "_NET_WM_ICON");
    EXPECT_TRUE(icon.contains("Icon (32 x 32)")) << icon.left(200).toStdString();

    QTest::keyClick(&w, Qt::Key_F11);
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(w.FullScreen());
    EXPECT_TRUE(InFullScreenState(w)) << WindowProperty(w, "_NET_WM_STATE").toStdString();
    EXPECT_EQ(w.geometry(), w.screen()->geometry());

    QTest::keyClick(&w, Qt::Key_F11);
    QTest::qWait(kSettleMs);
    EXPECT_FALSE(w.FullScreen());
    EXPECT_FALSE(InFullScreenState(w));
    EXPECT_EQ(w.size(), QSize(584, 464));
}

TEST(WindowManager, StartingInFullScreenKeepsTheState) {
    if (!UnderWindowManager()) GTEST_SKIP() << "needs X with a window manager";
    GameWindowSetup setup;
    setup.Zoom = 2;
    setup.FullScreen = true;
    GameWindow w(setup);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(w.FullScreen());
    EXPECT_TRUE(InFullScreenState(w)) << WindowProperty(w, "_NET_WM_STATE").toStdString();
    EXPECT_EQ(w.geometry(), w.screen()->geometry());
}

}  // namespace
