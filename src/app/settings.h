// The desktop's settings store: the INI file in the user's config directory
// (~/.config/dorb-tumbo/settings.ini). The record, its text and the rules
// for reading and writing it are the session's (host/settings/settings.h); this is
// only where the text lives.
#pragma once

#include <QString>

#include <memory>

#include "host/settings/settings.h"

// ~/.config/dorb-tumbo/settings.ini (the config location named after the
// application); empty where the system has no config directory.
QString DefaultSettingsPath();

// The file at path as a settings backend (host/settings/settings.h).
std::unique_ptr<SettingsBackend> SettingsFile(const QString& path);

// The settings of one run from the file at path, problems said once on
// stderr; an empty path keeps the defaults and never writes.
std::unique_ptr<SettingsStore> OpenSettings(const QString& path);
