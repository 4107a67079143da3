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

// The factor grows while the window, 232 rows per step, stays within 55% of the screen height. At
// 1080 the limit is 594, so 2x (464) fits and 3x (696) does not; at 768 the limit is 422, which
// leaves 1x. At 4320 the share would allow 10x, but the zoom stops at 6.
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
            // A 300-row screen allows only 165 rows, fewer than the window needs even at 1x, which
            // is why 1x is exempt from this check.
            EXPECT_LE(kWindowHeight * z, c.screenHeight * 0.55) << c.screenHeight;
        }
    }
}

// The smaller of the two whole quotients decides: 1920x1080 gives 6 across 290 columns but 4 down
// 230 rows, so 4. The border does not count here, so 580x460 is exactly 2x and one column less
// drops to 1x. The result stays within 1 to 6, even when 100x100 cannot hold the picture.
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
        // The window is two pixels larger than the screen each way, so at zoom z the spare is 2z
        // and centring leaves z on each side.
        EXPECT_EQ(ScreenTarget(QSize(kWindowWidth * z, kWindowHeight * z), z),
                  QRect(z, z, kScreenWidth * z, kScreenHeight * z))
            << z;
    }
    // Full screen: black bars left and right or above and below.
    EXPECT_EQ(ScreenTarget(QSize(1920, 1080), 4), QRect(380, 80, 1160, 920));
    // 1366 - 870 leaves 496, half of it 248; 768 - 690 leaves 78, half of it 39.
    EXPECT_EQ(ScreenTarget(QSize(1366, 768), 3), QRect(248, 39, 870, 690));
}

// A zoom of 0 in the result means none was given; typed as an argument, 0 is an error, as are 7,
// trailing letters, a missing value and an unknown option.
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
        // A rejected command line promises nothing about the other fields, so the remaining
        // columns of the error rows are not compared.
        if (c.error) continue;
        EXPECT_EQ(o.Zoom, c.zoom) << name.toStdString();
        EXPECT_EQ(o.FullScreen, c.fullScreen) << name.toStdString();
        EXPECT_EQ(o.Help, c.help) << name.toStdString();
        EXPECT_EQ(o.Version, c.version) << name.toStdString();
    }
}

// The program's folder is used when it exists as a directory and does not end in bin or games.
// Next comes an absolute XDG_DATA_HOME, then an absolute HOME with .local/share; relative paths
// are skipped. The chosen path keeps a trailing slash it was given.
TEST(HiScoreDir, BesideTheProgramOnlyInItsOwnFolderElseWhereXdgSays) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    // The home and xdg folders are left out on purpose: they must be chosen although they do not
    // exist yet.
    for (const char* d : {"build", "prefix/bin", "prefix/games"}) QDir(r).mkpath(d);
    QFile plain(r + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    const struct {
        QString programDir, xdgDataHome, home;
        QString dir;  // empty: no file
    } cases[] = {
        {r + "/build", "", r + "/home", r + "/build"},                  // a build or unpacked folder
        {r + "/build/", "/xdg", "/h", r + "/build/"},                   // the program's folder wins
        {r + "/prefix/bin", "", r + "/home", r + "/home/.local/share/dorb-tumbo"},  // installed
        {r + "/prefix/bin/", "", r + "/home", r + "/home/.local/share/dorb-tumbo"},
        {r + "/prefix/games", "", r + "/home", r + "/home/.local/share/dorb-tumbo"},
        {"/usr/local/bin", "", "/root", "/root/.local/share/dorb-tumbo"},
        {r + "/prefix/bin", r + "/xdg", r + "/home", r + "/xdg/dorb-tumbo"},
        {r + "/prefix/bin", "relative/xdg", r + "/home", r + "/home/.local/share/dorb-tumbo"},
        {r + "/plain", "", r + "/home", r + "/home/.local/share/dorb-tumbo"},   // not a folder
        {r + "/missing", "", r + "/home", r + "/home/.local/share/dorb-tumbo"},
        {r + "/prefix/bin", "", "", ""},                     // no HOME and no XDG_DATA_HOME
        {r + "/prefix/bin", "relative", "relative/home", ""},
        {"", "", "", ""},
    };
    // Taken after the set-up and with hidden entries, so that anything the calls below create
    // under the root shows up as a difference.
    const auto before = QDir(r).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        const HiScorePlace place = PickHiScoreDir(c.programDir, c.xdgDataHome, c.home);
        const std::string what = (c.programDir + " | " + c.xdgDataHome + " | " + c.home).toStdString();
        EXPECT_EQ(place.Dir, c.dir) << what;
        // Missing carries text exactly when no directory was found.
        EXPECT_EQ(place.Missing.isEmpty(), !c.dir.isEmpty()) << what;
        const QString usage = UsageText(place);
        if (c.dir.isEmpty())
            EXPECT_TRUE(usage.contains("Best-score file: none (")) << what;
        else
            EXPECT_TRUE(usage.contains(QDir(c.dir).filePath("Hiscore.dat"))) << what;
    }
    // Deciding made nothing: no probe file, no data directory.
    EXPECT_EQ(QDir(r).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // The listing above does not look inside subfolders, so the build folder, which the first two
    // rows choose, is checked separately.
    EXPECT_TRUE(QDir(r + "/build").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Unlike ParseAppOptions, which rejects options it does not know, this search passes over them and
// finds the request at any position.
TEST(CommandLine, HelpAndVersionAreSeenAmongQtsOwnOptions) {
    EXPECT_TRUE(AsksForHelpOrVersion({"-platform", "offscreen", "--help"}));
    EXPECT_TRUE(AsksForHelpOrVersion({"--version"}));
    EXPECT_TRUE(AsksForHelpOrVersion({"-h"}));
    EXPECT_FALSE(AsksForHelpOrVersion({"-platform", "offscreen", "--zoom", "2"}));
    // The whole argument must match; a mere prefix does not count.
    EXPECT_FALSE(AsksForHelpOrVersion({"--helpme"}));
}

}  // namespace
