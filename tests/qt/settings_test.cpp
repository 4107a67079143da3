// The settings file: a round trip, damaged and unreadable files, writing
// only on change, and what the window takes from it (zoom, keys, pause).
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

struct SettingsFixture : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path() const { return dir.filePath("dorb-tumbo/settings.ini"); }
    QTemporaryDir dir;
};

TEST_F(SettingsFixture, WhatIsWrittenIsReadBack) {
    Settings s;
    s.Zoom = 5;
    s.FullScreen = true;
    s.SoundOn = false;
    s.PauseOnFocusLoss = false;
    s.Keys.Left = {Qt::Key_J};
    s.Keys.Right = {Qt::Key_L, Qt::Key_Right};
    s.Keys.Up = {Qt::Key_I};
    s.Keys.Down = {Qt::Key_K, Qt::Key_Down};
    s.Keys.Fire = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Space, Qt::Key_X};
    ASSERT_TRUE(WriteSettings(Path(), s));
    const LoadedSettings back = ReadSettings(Path());
    EXPECT_TRUE(back.Problem.isEmpty()) << back.Problem.toStdString();
    EXPECT_TRUE(back.Values == s);

    // The file is meant to be edited by hand: key names as people write them.
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("fire=Shift, Ctrl, Space, X")) << text.constData();
    EXPECT_TRUE(text.contains("zoom=5")) << text.constData();
}

TEST_F(SettingsFixture, AMissingFileGivesTheDefaultsQuietly) {
    const LoadedSettings loaded = ReadSettings(Path());
    EXPECT_TRUE(loaded.Problem.isEmpty());
    EXPECT_TRUE(loaded.Values == Settings{});
    EXPECT_EQ(loaded.Values.Keys.Fire, (std::vector<int>{Qt::Key_Space, Qt::Key_Control, Qt::Key_Z}));
    EXPECT_TRUE(loaded.Values.PauseOnFocusLoss);
    EXPECT_TRUE(loaded.Values.SoundOn);
}

TEST_F(SettingsFixture, ADamagedFileGivesAllTheDefaultsAndOneLineOnStderr) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"zoom not a number", "[display]\nzoom=big\nfullScreen=true\n"},
        {"zoom too large", "[display]\nzoom=9\nfullScreen=true\n"},
        {"not a truth value", "[display]\nfullScreen=maybe\n"},
        {"sound not a truth value", "[sound]\non=2\n[display]\nzoom=3\n"},
        {"unknown key name", "[display]\nzoom=3\n[keys]\nleft=Leftish\n"},
        {"a window key", "[display]\nzoom=3\n[keys]\nfire=Escape\n"},
        {"the pause key", "[display]\nzoom=3\n[keys]\nfire=P\n"},
        {"a chord", "[display]\nzoom=3\n[keys]\nfire=Ctrl+X\n"},
        {"no key at all", "[display]\nzoom=3\n[keys]\nup=\n"},
        {"binary junk", QByteArray("\x00\xff\xfe[display\x01\nzoom=\xff\xff\n", 20)},
    };
    for (const auto& c : cases) {
        WriteText(dir.filePath("bad.ini"), c.text);
        testing::internal::CaptureStderr();
        const SettingsStore store(dir.filePath("bad.ini"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.Values() == Settings{}) << c.name;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
        EXPECT_NE(err.find("bad.ini"), std::string::npos) << c.name << ": " << err;
    }
}

TEST_F(SettingsFixture, AnUnreadableFileGivesTheDefaults) {
    // A directory where the file should be cannot be read as one, even by root.
    ASSERT_TRUE(QDir().mkpath(Path()));
    testing::internal::CaptureStderr();
    SettingsStore store(Path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.Values() == Settings{});
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(SettingsFixture, TheFileIsWrittenOnlyWhenASettingChanges) {
    SettingsStore store(Path());
    EXPECT_FALSE(store.Change(store.Values())) << "nothing changed";
    EXPECT_FALSE(QFileInfo::exists(Path()));
    Settings s = store.Values();
    s.Zoom = 3;
    EXPECT_TRUE(store.Change(s));
    ASSERT_TRUE(QFileInfo::exists(Path()));
    // Again the same: no write (the file is made to look old to tell).
    WriteText(Path(), "[display]\nzoom=3\n");
    const QDateTime stamp = QFileInfo(Path()).lastModified();
    QTest::qWait(20);
    EXPECT_FALSE(store.Change(s));
    EXPECT_EQ(QFileInfo(Path()).lastModified(), stamp);
    // A new store reads what the last one wrote, and a change goes through.
    SettingsStore again(Path());
    EXPECT_EQ(again.Values().Zoom, 3);
    s.SoundOn = false;
    EXPECT_TRUE(again.Change(s));
    EXPECT_FALSE(ReadSettings(Path()).Values.SoundOn);
}

TEST_F(SettingsFixture, ADamagedFileIsLeftAloneUntilASettingChangesThenReplaced) {
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    WriteText(Path(), "[display]\nzoom=lots\n[keys]\nleft=Nothing\n");
    testing::internal::CaptureStderr();
    SettingsStore store(Path());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.Change(store.Values()));
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("lots")) << "not touched";
    f.close();
    Settings s = store.Values();
    s.FullScreen = true;
    EXPECT_TRUE(store.Change(s));
    const LoadedSettings back = ReadSettings(Path());
    EXPECT_TRUE(back.Problem.isEmpty()) << back.Problem.toStdString();
    EXPECT_TRUE(back.Values == s);
}

TEST(KeyNames, ReadAsWrittenAndWindowKeysAreNeverGameKeys) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"Left", Qt::Key_Left}, {"a", Qt::Key_A},         {"Space", Qt::Key_Space},
                 {"Ctrl", Qt::Key_Control}, {"control", Qt::Key_Control},
                 {"Shift", Qt::Key_Shift}, {" Z ", Qt::Key_Z},      {"F5", Qt::Key_F5},
                 {"Ctrl+X", 0},           {"", 0},                  {"Nothing", 0}};
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    for (int key : {Qt::Key_Left, Qt::Key_A, Qt::Key_Space, Qt::Key_Control, Qt::Key_Shift})
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key).toStdString();
    for (int key : {Qt::Key_Escape, Qt::Key_P, Qt::Key_M, Qt::Key_F11, Qt::Key_Plus, Qt::Key_Minus,
                    Qt::Key_Equal, Qt::Key_Return, Qt::Key_Enter})
        EXPECT_TRUE(IsWindowKey(key)) << key;
    const KeyBindings d = DefaultKeyBindings();
    for (const std::vector<int>* keys : {&d.Left, &d.Right, &d.Up, &d.Down, &d.Fire})
        for (int key : *keys) EXPECT_FALSE(IsWindowKey(key)) << key;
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
    EXPECT_EQ(ReadSettings(Path()).Values.Zoom, 2) << "the new zoom is remembered";

    // The command line wins for one run without being written.
    setup.Zoom = 4;
    GameWindow other(setup);
    EXPECT_EQ(other.Zoom(), 4);
    EXPECT_EQ(ReadSettings(Path()).Values.Zoom, 2);
}

}  // namespace
