// The settings file on disk: a round trip, damaged and unreadable files,
// writing only on change, what the window takes from it (zoom, keys, full
// screen) and saves (zoom, F11), and a folder that cannot be written.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/game_window.h"
#include "active_window.h"
#include "app/settings.h"

namespace {

void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QByteArray ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Settings ReadBack(const QString& path) {
    const ParsedSettings parsed = ParseSettings(ReadText(path).toStdString());
    EXPECT_TRUE(parsed.Problem.empty()) << parsed.Problem;
    return parsed.Values;
}

struct SettingsFixture : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path() const { return dir.filePath("dorb-tumbo/settings.ini"); }
    QTemporaryDir dir;
};

TEST_F(SettingsFixture, WhatIsWrittenIsReadBackAndReadsAsPeopleWriteIt) {
    auto store = OpenSettings(Path());
    Settings s;
    s.Zoom = 5;
    s.FullScreen = true;
    s.SoundOn = false;
    s.KeyBindings[static_cast<size_t>(Action::Fire)] = {"Shift", "Ctrl", "Space", "X"};
    ASSERT_TRUE(store->Change(s));
    EXPECT_TRUE(ReadBack(Path()) == s);
    const QByteArray text = ReadText(Path());
    EXPECT_TRUE(text.contains("fire=Shift, Ctrl, Space, X")) << text.constData();
    EXPECT_TRUE(text.contains("zoom=5")) << text.constData();
    EXPECT_TRUE(OpenSettings(Path())->Values() == s) << "a new run reads it";
}

TEST_F(SettingsFixture, AMissingFileGivesTheDefaultsQuietlyAndIsNotWrittenUntilAChange) {
    testing::internal::CaptureStderr();
    auto store = OpenSettings(Path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store->Values() == Settings{});
    EXPECT_FALSE(store->Change(store->Values())) << "nothing changed";
    EXPECT_FALSE(QFileInfo::exists(Path()));
    Settings s = store->Values();
    s.Zoom = 3;
    EXPECT_TRUE(store->Change(s));
    ASSERT_TRUE(QFileInfo::exists(Path()));
    // Again the same: no write (the file is given other text to tell).
    WriteText(Path(), "[display]\nzoom=3\n");
    EXPECT_FALSE(store->Change(s));
    EXPECT_EQ(ReadText(Path()), QByteArray("[display]\nzoom=3\n"));
}

TEST_F(SettingsFixture, DamagedOrUnreadableFilesGiveTheDefaultsAndOneLineNamingTheFile) {
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    const struct {
        const char* name;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"zoom too large", "[display]\nzoom=9\nfullScreen=true\n", "display/zoom"},
        {"a window key", "[display]\nzoom=3\n[keys]\nfire=Escape\n", "another action"},
        {"binary junk", QByteArray("\x00\xff\xfe[display\x01\nzoom=\xff\xff\n", 20), "not a text file"},
    };
    for (const auto& c : cases) {
        WriteText(Path(), c.text);
        testing::internal::CaptureStderr();
        auto store = OpenSettings(Path());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store->Values() == Settings{}) << c.name;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
        EXPECT_NE(err.find(QDir::toNativeSeparators(Path()).toStdString()), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        // Left alone until a setting changes, then replaced whole.
        EXPECT_FALSE(store->Change(store->Values()));
        EXPECT_EQ(ReadText(Path()), c.text) << c.name;
        Settings s = store->Values();
        s.FullScreen = true;
        EXPECT_TRUE(store->Change(s)) << c.name;
        EXPECT_TRUE(ReadBack(Path()) == s) << c.name;
    }
    // A directory where the file should be cannot be read as one, even by root.
    QFile::remove(Path());
    ASSERT_TRUE(QDir().mkpath(Path()));
    testing::internal::CaptureStderr();
    auto store = OpenSettings(Path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->Values() == Settings{});
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
}

TEST_F(SettingsFixture, TheWindowTakesZoomAndKeysFromTheFileAndSavesTheZoomKeys) {
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    WriteText(Path(), "[display]\nzoom=3\n[keys]\nfire=X\nleft=J, Left\n");
    GameWindowSetup setup;
    setup.SettingsPath = Path();
    GameWindow window(setup);
    EXPECT_EQ(window.Zoom(), 3);
    auto key = [&](QEvent::Type type, int k) {
        QKeyEvent e(type, k, Qt::NoModifier);
        QApplication::sendEvent(&window, &e);
    };
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyPress, Qt::Key_J);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_FALSE(window.LastKeys().Fire) << "space is no longer fire";
    EXPECT_TRUE(window.LastKeys().Left);
    key(QEvent::KeyPress, Qt::Key_X);
    ASSERT_TRUE(window.RunFrame());
    EXPECT_TRUE(window.LastKeys().Fire);
    EXPECT_FALSE(window.LastKeys().Right) << "bindings not named keep their defaults";
    key(QEvent::KeyPress, Qt::Key_Minus);
    EXPECT_EQ(window.Zoom(), 2);
    EXPECT_EQ(ReadBack(Path()).Zoom, 2) << "the new zoom is remembered";

    // The command line wins for one run without being written.
    setup.Zoom = 4;
    GameWindow other(setup);
    EXPECT_EQ(other.Zoom(), 4);
    EXPECT_EQ(ReadBack(Path()).Zoom, 2);
}

void Press(GameWindow& window, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
}

// Waits for the frame loop to step `frames` more frames.
bool Frames(GameWindow& w, int frames) {
    const int64_t until = w.FramesStepped() + frames;
    return QTest::qWaitFor([&] { return w.FramesStepped() >= until; }, 5000);
}

TEST_F(SettingsFixture, FullScreenFromTheFileAtStartAndF11IsSaved) {
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    WriteText(Path(), "[display]\nzoom=2\nfullScreen=true\n");
    GameWindowSetup setup;
    setup.SettingsPath = Path();
    auto window = OpenActiveWindow(setup);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->FullScreen(); }, 5000)) << "not full screen at the start";
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    ASSERT_TRUE(Frames(*window, 2));
    // F11 out and in again, each remembered for the next run.
    Press(*window, Qt::Key_F11);
    EXPECT_FALSE(window->FullScreen());
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(ReadBack(Path()).FullScreen) << ReadText(Path()).constData();
    EXPECT_EQ(ReadBack(Path()).Zoom, 2) << "the rest of the file stays";
    Press(*window, Qt::Key_F11);
    EXPECT_TRUE(window->FullScreen());
    EXPECT_TRUE(ReadBack(Path()).FullScreen) << ReadText(Path()).constData();
    Press(*window, Qt::Key_F11);
    window.reset();
    // The next run starts as it was left: in a window.
    auto next = OpenActiveWindow(setup);
    ASSERT_TRUE(Frames(*next, 2));
    EXPECT_FALSE(next->FullScreen());
    EXPECT_EQ(next->Zoom(), 2);
}

// Runs the rest of a scope with the effective user nobody, so that a folder
// without write permission really refuses (root writes anywhere).
class AsNobody {
public:
    AsNobody() {
        if (geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        if (nobody && seteuid(nobody->pw_uid) == 0) uid_ = nobody->pw_uid;
    }
    ~AsNobody() {
        if (uid_ != 0 && seteuid(0) != 0) std::abort();  // the rest of the tests need root back
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    bool Failed() const { return geteuid() == 0; }

private:
    uid_t uid_ = 0;
};

int CountGameLines(const std::string& err) {
    int lines = 0;
    for (size_t at = err.find("dorb-tumbo:"); at != std::string::npos; at = err.find("dorb-tumbo:", at + 1)) ++lines;
    return lines;
}

// The settings cannot be written: a folder without write permission (as
// the user nobody when the tests run as root) and a file standing where the
// folder should be. The game starts with the file's settings, plays, keeps
// the player's changes for the run, and says so in one line.
TEST_F(SettingsFixture, AFolderThatCannotBeWrittenIsSaidOnceAndThePlayGoesOn) {
    const struct {
        const char* name;
        bool readOnlyFolder;  // else a file where the folder should be
    } cases[] = {{"read-only folder", true}, {"a file in the folder's place", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir place;
        ASSERT_TRUE(place.isValid());
        chmod(QFile::encodeName(place.path()).constData(), 0755);  // nobody may look in
        QString path;
        if (c.readOnlyFolder) {
            ASSERT_TRUE(QDir(place.path()).mkpath("dorb-tumbo"));
            path = place.filePath("dorb-tumbo/settings.ini");
            WriteText(path, "[display]\nzoom=2\n");
            chmod(QFile::encodeName(place.filePath("dorb-tumbo")).constData(), 0555);
        } else {
            WriteText(place.filePath("dorb-tumbo"), "not a folder");
            path = place.filePath("dorb-tumbo/settings.ini");
        }
        const QByteArray before = ReadText(path);
        testing::internal::CaptureStderr();
        {
            AsNobody user;
            if (c.readOnlyFolder && user.Failed()) {
                (void)testing::internal::GetCapturedStderr();
                GTEST_SKIP() << "running as root and cannot become the user nobody";
            }
            // The check is real only where writing there really fails.
            QFile probe(QFileInfo(path).dir().filePath("probe"));
            ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder can be written here";

            GameWindowSetup setup;
            setup.SettingsPath = path;
            auto window = OpenActiveWindow(setup);
            ASSERT_TRUE(Frames(*window, 2));
            if (c.readOnlyFolder) {
                EXPECT_EQ(window->Zoom(), 2) << "the file is still read";
            }
            Press(*window, Qt::Key_F11);
            Press(*window, Qt::Key_F11);
            Press(*window, Qt::Key_Minus);
            Press(*window, Qt::Key_Equal);
            ASSERT_TRUE(Frames(*window, 2)) << "the game stopped playing";
            EXPECT_FALSE(window->FullScreen());
            EXPECT_EQ(window->settings().Zoom, window->Zoom()) << "the run keeps the player's zoom";
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountGameLines(err), 1) << err;
        EXPECT_NE(err.find("cannot write the settings file " + QDir::toNativeSeparators(path).toStdString()),
                  std::string::npos)
            << err;
        EXPECT_EQ(ReadText(path), before) << "the file changed";
        chmod(QFile::encodeName(place.filePath("dorb-tumbo")).constData(), 0755);
    }
}

}  // namespace
