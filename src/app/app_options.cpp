// Command-line parsing and the choice of the best-score directory.
#include "app/app_options.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

// Reads the argument list in one left-to-right pass into an AppOptions, and separately settles
// which directory holds the best score. Parsing stops at the first argument it can't take: Error
// is set, and the options read before it stay filled in, so a caller must look at Error first. A
// repeated option keeps its last value. PickHiScoreDir hands its choice, or the reason there is
// none, to UsageText as a HiScorePlace. These functions share no state, and the directory choice
// only queries the file system.
AppOptions ParseAppOptions(const QStringList& args) {
    AppOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--version") {
            o.Version = true;
        } else if (a == "--fullscreen") {
            o.FullScreen = true;
        } else if (a == "--replay") {
            if (i + 1 >= args.size()) {
                o.Error = "missing value after --replay";
                return o;
            }
            // The increment consumes the value, so the loop doesn't read it as an option, even
            // when it starts with dashes.
            o.ReplayPath = args[++i];
        } else if (a == "--zoom" || a.startsWith("--zoom=")) {
            QString value;
            if (a == "--zoom") {
                if (i + 1 >= args.size()) {
                    o.Error = "missing value after --zoom";
                    return o;
                }
                value = args[++i];
            } else {
                // "--zoom=" is seven characters long, so "--zoom=3" leaves "3"; a bare "--zoom="
                // leaves an empty text, which toInt refuses below.
                value = a.mid(7);
            }
            bool ok = false;
            const int n = value.toInt(&ok, 10);
            if (!ok || n < kMinZoom || n > kMaxZoom) {
                // The user's text goes in last, so a "%1" inside it is not replaced by a later arg
                // call.
                o.Error = QString("--zoom wants a whole number from %1 to %2, not '%3'")
                              .arg(kMinZoom)
                              .arg(kMaxZoom)
                              .arg(value);
                return o;
            }
            o.Zoom = n;
        } else {
            o.Error = QString("unknown argument '%1'").arg(a);
            return o;
        }
    }
    return o;
}

bool AsksForHelpOrVersion(const QStringList& args) {
    for (const QString& a : args)
        if (a == "--help" || a == "-h" || a == "--version") return true;
    return false;
}

QString UsageText(const HiScorePlace& place) {
    QString text =
        "usage: dorb-tumbo [--zoom N] [--fullscreen] [--replay FILE] [--help] [--version]\n"
        "\n"
        "  --zoom N       draw every game pixel as N x N screen pixels (1 to 6)\n"
        "  --fullscreen   start in full screen (F11 toggles it)\n"
        "  --replay FILE  watch a replay first (fire: x4, P: pause, Esc: menu)\n"
        "  --help         show this text\n"
        "  --version      show the version\n"
        "\n"
        "Keys: arrows or W A S D move, space, Ctrl or Z fire, P pauses,\n"
        "      Esc opens the menu, + and - change the zoom, F11 or Alt+Enter\n"
        "      toggle full screen. Keys and more: ~/.config/dorb-tumbo/settings.ini\n"
        "\n";
    if (place.Dir.isEmpty())
        text += "Best-score file: none (" + place.Missing + ")\n";
    else
        text += "Best-score file: " + QDir(place.Dir).filePath("Hiscore.dat") + "\n" +
                "Best run: " + QDir(place.Dir).filePath("Best.replay") + "\n";
    return text;
}

namespace {

// Install prefixes put programs in directories of these names.
bool IsInstallProgramDir(const QString& dir) {
    // cleanPath drops a trailing slash, without which fileName would be empty: "/usr/bin/" gives
    // "bin".
    const QString name = QFileInfo(QDir::cleanPath(dir)).fileName();
    return name == "bin" || name == "sbin" || name == "games" || name == "libexec";
}

// Asks the system whether this process may make files in dir, without making one.
bool MayWriteIn(const QString& dir) {
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return false;
    // Making a file needs both write and search permission on its directory. AT_EACCESS tests the
    // effective user and group, which file creation also goes by, not the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(dir).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsAbsolute(const QString& path) { return path.startsWith('/'); }

}  // namespace

HiScorePlace PickHiScoreDir(const QString& programDir, const QString& xdgDataHome, const QString& home) {
    if (!programDir.isEmpty() && !IsInstallProgramDir(programDir) && MayWriteIn(programDir))
        return {programDir, {}};
    // An unset variable arrives empty, fails the leading-slash test and falls through to the next
    // choice.
    if (IsAbsolute(xdgDataHome)) return {QDir::cleanPath(xdgDataHome + "/dorb-tumbo"), {}};
    if (IsAbsolute(home)) return {QDir::cleanPath(home + "/.local/share/dorb-tumbo"), {}};
    return {{}, "neither HOME nor XDG_DATA_HOME names a directory, so the best score is not kept"};
}
