// The settings file on disk: a round trip, damaged and unreadable files,
// writing only on change, and what the window takes from it (zoom, keys).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/game_window.h"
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
    s.Keys[static_cast<size_t>(Action::Fire)] = {"Shift", "Ctrl", "Space", "X"};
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

}  // namespace
