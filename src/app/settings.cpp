// Reading and writing the settings file with QSettings (INI format).
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

#include "app/app_options.h"

namespace {

constexpr const char* kZoom = "display/zoom";
constexpr const char* kFullScreen = "display/fullScreen";
constexpr const char* kSoundOn = "sound/on";
constexpr const char* kPauseOnFocusLoss = "play/pauseOnFocusLoss";

struct Binding {
    const char* Key;
    std::vector<int> KeyBindings::*Field;
};
constexpr Binding kBindings[] = {
    {"keys/left", &KeyBindings::Left}, {"keys/right", &KeyBindings::Right},
    {"keys/up", &KeyBindings::Up},     {"keys/down", &KeyBindings::Down},
    {"keys/fire", &KeyBindings::Fire},
};

bool ReadBool(const QSettings& s, const char* key, bool& out, QString& problem) {
    if (!s.contains(key)) return true;
    const QString text = s.value(key).toString().trimmed().toLower();
    if (text == "true" || text == "1" || text == "yes" || text == "on") out = true;
    else if (text == "false" || text == "0" || text == "no" || text == "off") out = false;
    else {
        problem = QString("%1 is '%2', not true or false").arg(key, text);
        return false;
    }
    return true;
}

bool ReadKeys(const QSettings& s, const char* key, std::vector<int>& out, QString& problem) {
    if (!s.contains(key)) return true;
    std::vector<int> keys;
    for (const QString& name : s.value(key).toStringList()) {
        const int k = KeyFromName(name);
        if (k == 0) {
            problem = QString("%1 names '%2', which is not a key").arg(key, name.trimmed());
            return false;
        }
        if (IsWindowKey(k)) {
            problem = QString("%1 names '%2', which the window keeps for itself")
                          .arg(key, name.trimmed());
            return false;
        }
        keys.push_back(k);
    }
    if (keys.empty()) {
        problem = QString("%1 names no key").arg(key);
        return false;
    }
    out = keys;
    return true;
}

}  // namespace

QString DefaultSettingsPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath("settings.ini");
}

LoadedSettings ReadSettings(const QString& path) {
    LoadedSettings result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return result;
    if (!info.isFile() || !info.isReadable()) {
        result.Problem = "cannot be read";
        return result;
    }
    {
        // Text, not bytes: QSettings would skip over most junk silently.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.Problem = "cannot be read";
            return result;
        }
        const QByteArray bytes = file.read(1 << 20);
        if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes) {
            result.Problem = "is not a text file";
            return result;
        }
    }
    const QSettings s(path, QSettings::IniFormat);
    if (s.status() == QSettings::AccessError) {
        result.Problem = "cannot be read";
        return result;
    }
    if (s.status() == QSettings::FormatError) {
        result.Problem = "is not a settings file";
        return result;
    }
    Settings v;
    QString problem;
    bool ok = true;
    if (s.contains(kZoom)) {
        bool isNumber = false;
        const int zoom = s.value(kZoom).toString().trimmed().toInt(&isNumber, 10);
        if (!isNumber || zoom < kMinZoom || zoom > kMaxZoom) {
            problem = QString("%1 is '%2', not a whole number from %3 to %4")
                          .arg(kZoom, s.value(kZoom).toString())
                          .arg(kMinZoom)
                          .arg(kMaxZoom);
            ok = false;
        } else {
            v.Zoom = zoom;
        }
    }
    ok = ok && ReadBool(s, kFullScreen, v.FullScreen, problem);
    ok = ok && ReadBool(s, kSoundOn, v.SoundOn, problem);
    ok = ok && ReadBool(s, kPauseOnFocusLoss, v.PauseOnFocusLoss, problem);
    for (const Binding& b : kBindings) ok = ok && ReadKeys(s, b.Key, v.Keys.*b.Field, problem);
    if (!ok) {
        result.Problem = problem;
        return result;
    }
    result.Values = v;
    return result;
}

bool WriteSettings(const QString& path, const Settings& v) {
    if (path.isEmpty()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    if (v.Zoom > 0) s.setValue(kZoom, v.Zoom);
    else s.remove(kZoom);
    s.setValue(kFullScreen, v.FullScreen);
    s.setValue(kSoundOn, v.SoundOn);
    s.setValue(kPauseOnFocusLoss, v.PauseOnFocusLoss);
    for (const Binding& b : kBindings) {
        QStringList names;
        for (int k : v.Keys.*b.Field) names << KeyName(k);
        s.setValue(b.Key, names);
    }
    s.sync();
    return s.status() == QSettings::NoError;
}

SettingsStore::SettingsStore(const QString& path) : path_(path) {
    const LoadedSettings loaded = ReadSettings(path);
    values_ = loaded.Values;
    onDisk_ = loaded.Values;
    if (!loaded.Problem.isEmpty()) {
        rewriteWhole_ = true;
        std::fprintf(stderr, "dorb-tumbo: settings file %s %s; using the defaults\n",
                     QDir::toNativeSeparators(path).toLocal8Bit().constData(),
                     loaded.Problem.toLocal8Bit().constData());
    }
}

bool SettingsStore::Change(const Settings& values) {
    values_ = values;
    if (path_.isEmpty() || values_ == onDisk_) return false;
    // A damaged file is replaced, not patched: what QSettings would keep of
    // it is what made it damaged.
    if (rewriteWhole_) QFile::remove(path_);
    if (!WriteSettings(path_, values_)) {
        std::fprintf(stderr, "dorb-tumbo: cannot write the settings file %s\n",
                     QDir::toNativeSeparators(path_).toLocal8Bit().constData());
        return false;
    }
    rewriteWhole_ = false;
    onDisk_ = values_;
    return true;
}
