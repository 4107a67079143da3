// The main window's plain rules: zoom factors, where the screen is drawn, the
// frame pacing delay, the command line and the best-score directory.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/screen_fit.h"
#include "state/game.h"

namespace {

TEST(Zoom, DefaultKeepsTheWindowNearHalfTheScreenHeight) {
    const struct {
        int screenHeight;
        int zoom;
    } cases[] = {{300, 1}, {600, 1}, {768, 1}, {900, 2}, {1024, 2}, {1080, 2},
                 {1440, 3}, {1600, 3}, {2160, 5}, {2880, 6}, {4320, 6}};
    for (const auto& c : cases) {
        const int z = DefaultZoom(c.screenHeight);
        EXPECT_EQ(z, c.zoom) << c.screenHeight;
        // Never more than a little over half the screen, unless 1x is all there is.
        if (z > 1) {
            EXPECT_LE(kWindowHeight * z, c.screenHeight * 0.55) << c.screenHeight;
        }
    }
}

TEST(Zoom, FullScreenPicksTheLargestWholeFactorThatFits) {
    const struct {
        int w, h, zoom;
    } cases[] = {{1920, 1080, 4}, {1280, 1024, 4}, {1366, 768, 3}, {800, 600, 2},
                 {580, 460, 2},   {579, 460, 1},   {100, 100, 1},  {3840, 2160, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(FitZoom(QSize(c.w, c.h)), c.zoom) << c.w << "x" << c.h;
    }
}

TEST(Zoom, ScreenIsCentredWithWholePixels) {
    // In a window the one-pixel border scales with the screen.
    for (int z = kMinZoom; z <= kMaxZoom; ++z) {
        EXPECT_EQ(ScreenTarget(QSize(kWindowWidth * z, kWindowHeight * z), z),
                  QRect(z, z, kScreenWidth * z, kScreenHeight * z))
            << z;
    }
    // Full screen: black bars left and right or above and below.
    EXPECT_EQ(ScreenTarget(QSize(1920, 1080), 4), QRect(380, 80, 1160, 920));
    EXPECT_EQ(ScreenTarget(QSize(1366, 768), 3), QRect(248, 39, 870, 690));
}

TEST(FramePacing, NextFrameStartsOnePeriodAfterThisOneStartedOrAtOnce) {
    constexpr int64_t ms = 1'000'000;
    const struct {
        int64_t start, now, delay;
    } cases[] = {
        {0, 0, 33 * ms},
        {0, 10 * ms, 23 * ms},
        {5 * ms, 37 * ms + 1, ms - 1},
        {0, 33 * ms, 0},
        {0, 50 * ms, 0},  // a slow frame: no catching up, no negative wait
        {1000 * ms, 1001 * ms, 32 * ms},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextFrameDelayNs(c.start, c.now), c.delay) << c.start << " " << c.now;
    }
}

TEST(CommandLine, Options) {
    const struct {
        QStringList args;
        int zoom;
        bool fullScreen, help, version, error;
    } cases[] = {
        {{}, 0, false, false, false, false},
        {{"--zoom", "3"}, 3, false, false, false, false},
        {{"--zoom=6"}, 6, false, false, false, false},
        {{"--fullscreen", "--zoom", "1"}, 1, true, false, false, false},
        {{"--help"}, 0, false, true, false, false},
        {{"-h"}, 0, false, true, false, false},
        {{"--version"}, 0, false, false, true, false},
        {{"--zoom"}, 0, false, false, false, true},
        {{"--zoom", "0"}, 0, false, false, false, true},
        {{"--zoom", "7"}, 0, false, false, false, true},
        {{"--zoom", "2x"}, 0, false, false, false, true},
        {{"--fast"}, 0, false, false, false, true},
    };
    for (const auto& c : cases) {
        const AppOptions o = ParseAppOptions(c.args);
        const QString name = c.args.join(' ');
        EXPECT_EQ(o.Error.isEmpty(), !c.error) << name.toStdString();
        if (c.error) continue;
        EXPECT_EQ(o.Zoom, c.zoom) << name.toStdString();
        EXPECT_EQ(o.FullScreen, c.fullScreen) << name.toStdString();
        EXPECT_EQ(o.Help, c.help) << name.toStdString();
        EXPECT_EQ(o.Version, c.version) << name.toStdString();
    }
}

TEST(HiScoreDir, ProgramDirectoryWhenWritableElseTheUsersDataDirectory) {
    QTemporaryDir programDir, home;
    ASSERT_TRUE(programDir.isValid() && home.isValid());
    const QString userDir = home.filePath("share/dorb-tumbo");

    EXPECT_EQ(PickHiScoreDir(programDir.path(), userDir), programDir.path());
    EXPECT_FALSE(QFileInfo::exists(userDir)) << "the data directory is made only when needed";
    EXPECT_TRUE(QDir(programDir.path()).isEmpty()) << "the write probe is cleaned up";

    // A program directory that cannot hold a file (here: it is a file).
    const QString notADir = home.filePath("plain-file");
    QFile f(notADir);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(PickHiScoreDir(notADir, userDir), userDir);
    EXPECT_TRUE(QFileInfo(userDir).isDir());
    EXPECT_EQ(PickHiScoreDir(home.filePath("missing"), userDir), userDir);

    EXPECT_EQ(PickHiScoreDir(notADir, QString()), QString());
    EXPECT_TRUE(UsageText(userDir).contains(QDir(userDir).filePath("Hiscore.dat")));
}

}  // namespace
