// The player's settings, kept between runs in an INI file in the user's
// config directory (~/.config/dorb-tumbo/settings.ini): zoom, full screen,
// sound, pause on focus loss and the key bindings.
#pragma once

#include <QString>

#include "app/held_keys.h"

struct Settings {
    int Zoom = 0;                  // 0: chosen from the screen's size
    bool FullScreen = false;
    bool SoundOn = true;
    bool PauseOnFocusLoss = true;
    KeyBindings Keys = DefaultKeyBindings();
    bool operator==(const Settings&) const = default;
};

// ~/.config/dorb-tumbo/settings.ini (the config location named after the
// application); empty where the system has no config directory.
QString DefaultSettingsPath();

struct LoadedSettings {
    Settings Values;
    // Empty when the file was read or is simply absent; otherwise what was
    // wrong with it (the values are then the defaults).
    QString Problem;
};

// Reads the file. A missing file gives the defaults quietly; an unreadable
// or damaged one (a value of the wrong kind, an unknown key name, a game key
// the window keeps for itself) gives all defaults and names the problem.
LoadedSettings ReadSettings(const QString& path);

// Writes every value; false when the file could not be written.
bool WriteSettings(const QString& path, const Settings& settings);

// The settings of one run: read once at start, written back only when they
// differ from what the file holds.
class SettingsStore {
public:
    SettingsStore() = default;
    // An empty path keeps the defaults and never writes. A problem with the
    // file is reported once on stderr.
    explicit SettingsStore(const QString& path);

    const Settings& Values() const { return values_; }
    // Takes new values and writes them when they changed; true when written.
    bool Change(const Settings& values);
    const QString& Path() const { return path_; }

private:
    QString path_;
    Settings values_;
    Settings onDisk_;
    bool rewriteWhole_ = false;  // the file on disk was damaged
};
