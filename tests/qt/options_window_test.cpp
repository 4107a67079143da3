// The options screen in the real window: opened from the Esc menu's
// "Options..." by its key, a volume changed by a key and another by a click
// on its entry, the zoom changed (the window's size follows) and full screen
// turned on and off, each kept in the settings file at once.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "active_window.h"
#include "app/game_window.h"

namespace {

struct OptionsWindowFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setup.Seed = 7;
        setup.Zoom = 0;  // from the settings file, as a player starts it
        setup.SettingsPath = dir.filePath("settings.ini");
        QFile file(setup.SettingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[display]\nzoom=2\n");
        file.close();
        w = OpenActiveWindow(setup);
        ASSERT_EQ(w->Zoom(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->FramesStepped() >= 2; }, 3000));
    }
    void Press(int key) {
        QTest::keyClick(w.get(), static_cast<Qt::Key>(key));
    }
    // A click at a point of the 290 x 230 screen, in the window's coordinates.
    void ClickAt(int x, int y) {
        const QRect picture = w->PictureRect();
        const QPoint at(picture.x() + (2 * x + 1) * picture.width() / (2 * kScreenWidth),
                        picture.y() + (2 * y + 1) * picture.height() / (2 * kScreenHeight));
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The line of the settings file that starts with `key=`, or "" when none.
    QString FileLine(const QString& key) const {
        QFile file(setup.SettingsPath);
        if (!file.open(QIODevice::ReadOnly)) return {};
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith((key + "=").toUtf8())) return QString::fromUtf8(line);
        return {};
    }
    OptionEntry Selected() const { return w->session().optionsScreen().Selected(); }
    void MoveTo(OptionEntry e) {
        for (int i = 0; i < 12 && Selected() != e; ++i) Press(Qt::Key_Down);
        ASSERT_EQ(Selected(), e);
    }
    QTemporaryDir dir;
    GameWindowSetup setup;
    std::unique_ptr<GameWindow> w;
};

TEST_F(OptionsWindowFixture, OpenedFromTheMenuWorkedByKeysAndClicksAndKeptInTheFile) {
    // Esc opens the menu in its own event loop; O there is "Options...".
    QTimer poll;
    bool typed = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !typed) {
            typed = true;
            QTest::keyClick(popup, Qt::Key_O);
        }
    });
    poll.start(10);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->session().Status().OptionsOpen; }, 3000));
    poll.stop();
    EXPECT_FALSE(w->MenuOpen());
    const int64_t frames = w->FramesStepped();
    QTest::qWait(120);
    EXPECT_EQ(w->FramesStepped(), frames) << "the game waits behind the options";

    // MUSIC, the first entry, by key; EFFECTS, the second row, by a click on
    // its left half.
    ASSERT_EQ(Selected(), OptionEntry::MusicVolume);
    Press(Qt::Key_Left);
    EXPECT_EQ(w->settings().MusicVolume, 9);
    EXPECT_EQ(FileLine("music"), "music=9");
    ClickAt(40, kOptionsTop + 2 * kOptionsRowHeight + 10);
    EXPECT_EQ(Selected(), OptionEntry::EffectsVolume);
    EXPECT_EQ(w->settings().EffectsVolume, 9);
    EXPECT_EQ(FileLine("effects"), "effects=9");
    // A click on the right half raises it again.
    ClickAt(250, kOptionsTop + 2 * kOptionsRowHeight + 10);
    EXPECT_EQ(FileLine("effects"), "effects=10");

    // ZOOM: the window grows with it.
    MoveTo(OptionEntry::Zoom);
    const QSize atTwo = w->size();
    Press(Qt::Key_Right);
    EXPECT_EQ(w->Zoom(), 3);
    EXPECT_EQ(FileLine("zoom"), "zoom=3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() != atTwo; }, 3000));
    const QSize atThree = w->size();
    EXPECT_EQ(atThree.width() * 2, atTwo.width() * 3);
    EXPECT_EQ(atThree.height() * 2, atTwo.height() * 3);

    // FULL SCREEN on, then off: the screen's size, then the zoomed window again.
    MoveTo(OptionEntry::FullScreen);
    Press(Qt::Key_Return);
    EXPECT_TRUE(w->FullScreen());
    EXPECT_EQ(FileLine("fullScreen"), "fullScreen=true");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == w->screen()->geometry().size(); }, 3000));
    EXPECT_TRUE(w->session().Status().OptionsOpen) << "still on the options";
    Press(Qt::Key_Left);
    EXPECT_FALSE(w->FullScreen());
    EXPECT_EQ(FileLine("fullScreen"), "fullScreen=false");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == atThree; }, 3000));

    // Esc leaves, and the game goes on.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(w->session().Status().OptionsOpen);
    const int64_t after = w->FramesStepped();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->FramesStepped() >= after + 3; }, 3000));
    EXPECT_FALSE(w->MenuOpen()) << "the Esc that left did not open the menu";
}

}  // namespace
