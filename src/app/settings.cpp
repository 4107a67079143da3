// The settings file on disk.
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Holds just the path, so every Read and Write opens the file afresh.
class SettingsFileBackend : public SettingsBackend {
public:
    explicit SettingsFileBackend(const QString& path) : path_(path) {}

    std::optional<std::string> Read(std::string& problem) override {
        const QFileInfo info(path_);
        // Leaving problem untouched tells a missing file from an unreadable one, as both return
        // nullopt.
        if (!info.exists()) return std::nullopt;
        QFile file(path_);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            problem = "cannot be read";
            return std::nullopt;
        }
        // The cap of 1048576 bytes bounds the memory a huge file can take.
        const QByteArray bytes = file.read(1 << 20);
        return bytes.toStdString();
    }

    bool Write(const std::string& text) override {
        // QSaveFile does not create directories. A failure here shows up when the open below
        // fails.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QSaveFile file(path_);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(text.data(), static_cast<qint64>(text.size()));
        // An earlier failed write makes commit return false and leaves the old file in place, so
        // this one result covers both steps.
        return file.commit();
    }

    std::string Describe() const override {
        return "settings file " + QDir::toNativeSeparators(path_).toStdString();
    }

private:
    QString path_;
};

void WarnOnStderr(const std::string& line) { std::fprintf(stderr, "dorb-tumbo: %s\n", line.c_str()); }

}  // namespace

QString DefaultSettingsPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An empty dir must stay empty: joined with the name, it would point into the current
    // directory instead of telling OpenSettings to go without a file.
    return dir.isEmpty() ? QString() : QDir(dir).filePath("settings.ini");
}

std::unique_ptr<SettingsBackend> SettingsFile(const QString& path) {
    return std::make_unique<SettingsFileBackend>(path);
}

std::unique_ptr<SettingsStore> OpenSettings(const QString& path) {
    if (path.isEmpty()) return std::make_unique<SettingsStore>();
    return std::make_unique<SettingsStore>(SettingsFile(path), WarnOnStderr);
}
