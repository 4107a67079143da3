// Where the desktop keeps its settings file; the file itself is the host's.
#include "app/settings.h"

#include <QDir>
#include <QStandardPaths>

#include "state/hiscore_file.h"

QString DefaultSettingsPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An empty dir is passed on as empty, since QDir would take it for the working directory.
    return dir.isEmpty() ? QString() : QDir(dir).filePath("settings.ini");
}

std::unique_ptr<SettingsBackend> SettingsFile(const QString& path) {
    // The std::string argument picks the host's overload, so this does not call itself.
    return SettingsFile(QDir::toNativeSeparators(path).toStdString());
}

std::unique_ptr<SettingsStore> OpenSettings(const QString& path) {
    // Catches DefaultSettingsPath's empty result before a backend is made.
    if (path.isEmpty()) return std::make_unique<SettingsStore>();
    return std::make_unique<SettingsStore>(SettingsFile(path), WarnOnStderr("dorb-tumbo"));
}
