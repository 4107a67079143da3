// The window's sound (SDL's dummy driver, so no real device is touched): it
// runs while the game is stepped and waits while paused, in the menu or in
// the About dialog; M turns it off and on and the choice is kept.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "about/about_dialog.h"
#include "app/game_window.h"

namespace {

struct SoundWindowFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(settingsDir.isValid());
        window = std::make_unique<GameWindow>(Setup());
        about = std::make_unique<AboutDialog>(window->session(), window.get());
        window->SetAboutDialog(about.get());
    }
    void TearDown() override {
        about.reset();
        window.reset();
    }
    // A settings file of the test's own, so the sound choice can be kept.
    GameWindowSetup Setup() const {
        GameWindowSetup setup;
        setup.SettingsPath = settingsDir.filePath("settings.ini");
        return setup;
    }
    void PressM() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_M, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        QApplication::sendEvent(window.get(), &release);
    }
    QTemporaryDir settingsDir;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<AboutDialog> about;
};

TEST_F(SoundWindowFixture, SoundRunsWithTheGameOnly) {
    ASSERT_TRUE(window->audio().IsOpen()) << "SDL's dummy driver is expected in the tests";
    ASSERT_TRUE(window->RunFrame());
    EXPECT_TRUE(window->audio().Running());
    window->TogglePause();
    EXPECT_FALSE(window->RunFrame());
    EXPECT_FALSE(window->audio().Running()) << "paused";
    window->TogglePause();
    ASSERT_TRUE(window->RunFrame());
    EXPECT_TRUE(window->audio().Running());

    bool runningInDialog = true;
    QTimer::singleShot(50, about.get(), [&] {
        runningInDialog = window->audio().Running();
        about->pokeOk->click();
    });
    window->ShowAbout();
    EXPECT_FALSE(runningInDialog) << "in the About dialog";
    EXPECT_FALSE(window->RunFrame());
    EXPECT_FALSE(window->audio().Running()) << "still paused after the dialog";

    window->TogglePause();
    ASSERT_TRUE(window->RunFrame());
    bool runningInMenu = true;
    QTimer::singleShot(50, &window->menu(), [&] {
        runningInMenu = window->audio().Running();
        window->menu().close();
    });
    window->OpenMenu();
    EXPECT_FALSE(runningInMenu) << "in the menu";
    ASSERT_TRUE(window->RunFrame());
    EXPECT_TRUE(window->audio().Running()) << "on again with the next frame";
}

TEST_F(SoundWindowFixture, MTurnsTheSoundOffAndOnAndIsRemembered) {
    EXPECT_TRUE(window->audio().SoundOn()) << "on at first";
    PressM();
    EXPECT_FALSE(window->audio().SoundOn());
    // A new window (a new run) starts with the sound off.
    about.reset();
    window.reset();
    window = std::make_unique<GameWindow>(Setup());
    EXPECT_FALSE(window->audio().SoundOn());
    PressM();
    EXPECT_TRUE(window->audio().SoundOn());
    window.reset();
    window = std::make_unique<GameWindow>(Setup());
    EXPECT_TRUE(window->audio().SoundOn());
}

}  // namespace
