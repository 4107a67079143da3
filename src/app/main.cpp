// Program start: the application, the main window, then the About dialog.
#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

#include "about/about_dialog.h"
#include "app/app_options.h"
#include "app/game_window.h"
#include "app/settings.h"
#include "host/runs/replay.h"
#include "host/session/pacing.h"
#include "state/hiscore_file.h"

// DORB_VERSION and DORB_APP_ID come from the build: the project's version and
// the name of the desktop entry, each written down once in CMakeLists.txt.

namespace {

// The data directory is ~/.local/share/dorb-tumbo: no organisation name.
void NameApplication() {
    QCoreApplication::setApplicationName("dorb-tumbo");
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationVersion(DORB_VERSION);
}

HiScorePlace HiScoreDir() {
    return PickHiScoreDir(QCoreApplication::applicationDirPath(), qEnvironmentVariable("XDG_DATA_HOME"),
                          qEnvironmentVariable("HOME"));
}

// Reports a command line the game does not understand; exit status 2.
int RefuseArguments(const QString& error) {
    std::fprintf(stderr, "dorb-tumbo: %s\n", error.toLocal8Bit().constData());
    std::fprintf(stderr, "Try 'dorb-tumbo --help'.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList rawArgs;
    for (int i = 1; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);
    if (AsksForHelpOrVersion(rawArgs)) {
        // Answered without a window system, so they work without a display.
        // Qt's own options may stand among them; only ours are read here.
        if (rawArgs.contains("--version")) {
            std::printf("dorb-tumbo %s\n", DORB_VERSION);
            return 0;
        }
        QCoreApplication core(argc, argv);
        NameApplication();
        std::fputs(UsageText(HiScoreDir()).toLocal8Bit().constData(), stdout);
        return 0;
    }

    // The window shows a raster picture only. On Wayland, Qt's own window
    // decorations are what would load the OpenGL stack (about 50 MB); the
    // game window has none, so they stay off unless the user asks for them.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    // QApplication takes out Qt's own options (-platform, -display, ...); the
    // rest are the game's.
    QApplication app(argc, argv);
    const AppOptions options = ParseAppOptions(QCoreApplication::arguments().mid(1));
    if (!options.Error.isEmpty()) return RefuseArguments(options.Error);
    NameApplication();
    QApplication::setApplicationDisplayName("Dorb Tumbo Zuziva");
    QGuiApplication::setDesktopFileName(DORB_APP_ID);

    // The best score: a file when there is a place for one, else memory only.
    const HiScorePlace place = HiScoreDir();
    std::unique_ptr<ScoreStore> store;
    if (place.Dir.isEmpty()) {
        std::fprintf(stderr, "dorb-tumbo: %s\n", place.Missing.toLocal8Bit().constData());
        store = std::make_unique<MemoryScoreStore>();
    } else {
        store = std::make_unique<HiScoreFileStore>(QFile::encodeName(place.Dir).toStdString(),
                                                   WarnOnStderr("dorb-tumbo"));
    }

    GameWindowSetup setup;
    setup.DemoOnTitle = true;
    if (!options.ReplayPath.isEmpty()) {
        // A replay is outside input: read with a cap, refused in one line
        // when it is damaged or of another game version.
        std::string error;
        if (!ReadScriptFile(QFile::encodeName(options.ReplayPath).toStdString(), "replay", kMostReplayBytes,
                            ScriptSource::RegularFile, setup.ReplayText, error))
            return RefuseArguments(QString::fromStdString(error));
        Replay replay;
        const ReplayLoad load = LoadReplay(setup.ReplayText, replay);
        if (load.kind != ReplayLoad::Ok)
            return RefuseArguments(options.ReplayPath + ": " + QString::fromStdString(load.Why));
    }
    setup.HiScoreStore = store.get();
    setup.HallDir = place.Dir.isEmpty() ? std::string() : QFile::encodeName(place.Dir).toStdString();
    setup.Seed = ClockSeed();
    setup.Zoom = options.Zoom;
    setup.FullScreen = options.FullScreen;
    setup.FrameLogPath = qEnvironmentVariable("DORB_FRAME_LOG");
    setup.SettingsPath = DefaultSettingsPath();

    GameWindow window(setup);
    AboutDialog about(window.session(), &window);
    window.SetAboutDialog(&about);
    window.show();
    return app.exec();
}
