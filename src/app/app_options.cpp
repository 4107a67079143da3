// Command-line parsing and the choice of the best-score directory.
#include "app/app_options.h"

#include <QDir>
#include <QFileInfo>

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
        } else if (a == "--zoom" || a.startsWith("--zoom=")) {
            QString value;
            if (a == "--zoom") {
                if (i + 1 >= args.size()) {
                    o.Error = "missing value after --zoom";
                    return o;
                }
                value = args[++i];
            } else {
                value = a.mid(7);
            }
            bool ok = false;
            const int n = value.toInt(&ok, 10);
            if (!ok || n < kMinZoom || n > kMaxZoom) {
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

QString UsageText(const QString& hiscoreDir) {
    QString text =
        "usage: dorb-tumbo [--zoom N] [--fullscreen] [--help] [--version]\n"
        "\n"
        "  --zoom N       draw every game pixel as N x N screen pixels (1 to 6)\n"
        "  --fullscreen   start in full screen (F11 toggles it)\n"
        "  --help         show this text\n"
        "  --version      show the version\n"
        "\n"
        "Keys: arrows or W A S D move, space, Ctrl or Z fire, P pauses,\n"
        "      Esc opens the menu, + and - change the zoom, F11 or Alt+Enter\n"
        "      toggle full screen. Keys and more: ~/.config/dorb-tumbo/settings.ini\n"
        "\n";
    if (hiscoreDir.isEmpty())
        text += "Best-score file: none (no writable directory found)\n";
    else
        text += "Best-score file: " + QDir(hiscoreDir).filePath("Hiscore.dat") + "\n";
    return text;
}

namespace {

// True when a new file can really be made in dir (permission bits alone can
// lie on some file systems).
bool CanWriteIn(const QString& dir) {
    if (dir.isEmpty()) return false;
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isWritable()) return false;
    QFile probe(QDir(dir).filePath(".dorb-tumbo-write-test"));
    if (!probe.open(QIODevice::WriteOnly)) return false;
    probe.close();
    probe.remove();
    return true;
}

}  // namespace

QString PickHiScoreDir(const QString& programDir, const QString& userDataDir) {
    if (CanWriteIn(programDir)) return programDir;
    if (userDataDir.isEmpty()) return QString();
    QDir().mkpath(userDataDir);
    return CanWriteIn(userDataDir) ? userDataDir : QString();
}
