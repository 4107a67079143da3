// Program start: the application, the main window, then the About dialog.
#include <QApplication>
#include <QDateTime>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>

#include "about/about_dialog.h"
#include "app/app_options.h"
#include "app/game_window.h"

// DORB_VERSION and DORB_APP_ID come from the build: the project's version and
// the name of the desktop entry, each written down once in CMakeLists.txt.

namespace {

// A new seed every run: wall clock mixed with the steady clock's ticks.
uint64_t ClockSeed() {
    const auto wall = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const auto steady =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return wall * 0x9E3779B97F4A7C15ULL ^ steady;
}

// The data directory is ~/.local/share/dorb-tumbo: no organisation name.
void NameApplication() {
    QCoreApplication::setApplicationName("dorb-tumbo");
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(DORB_VERSION);
}

QString HiScoreDir() {
    return PickHiScoreDir(QCoreApplication::applicationDirPath(),
                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const AppOptions options = ParseAppOptions(args);
    if (!options.Error.isEmpty()) {
        std::fprintf(stderr, "dorb-tumbo: %s\n", options.Error.toLocal8Bit().constData());
        std::fprintf(stderr, "Try 'dorb-tumbo --help'.\n");
        return 2;
    }
    if (options.Version) {
        std::printf("dorb-tumbo %s\n", DORB_VERSION);
        return 0;
    }
    if (options.Help) {
        // No window is needed to answer; the paths come from a plain core
        // application named like the game.
        QCoreApplication core(argc, argv);
        NameApplication();
        std::fputs(UsageText(HiScoreDir()).toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    NameApplication();
    QApplication::setApplicationDisplayName("Dorb Tumbo Zuziva");
    QGuiApplication::setDesktopFileName(DORB_APP_ID);

    GameWindowSetup setup;
    setup.HiScoreDir = HiScoreDir();
    setup.Seed = ClockSeed();
    setup.Zoom = options.Zoom;
    setup.FullScreen = options.FullScreen;
    setup.FrameLogPath = qEnvironmentVariable("DORB_FRAME_LOG");

    GameWindow window(setup);
    AboutDialog about(window.game(), &window);
    window.SetAboutDialog(&about);
    window.show();
    return app.exec();
}
