// The game's command line (zoom, full screen, help, version) and where the
// best-score file lives.
#pragma once

#include <QString>
#include <QStringList>

#include "host/settings/settings.h"  // kMinZoom, kMaxZoom

struct AppOptions {
    int Zoom = 0;             // 0: pick the default from the screen's height
    bool FullScreen = false;
    bool Help = false;
    bool Version = false;
    QString ReplayPath;       // --replay FILE: watch this run first
    QString Error;            // non-empty: the arguments were not understood
};

// Reads the game's own arguments after the program name (Qt's own options,
// such as -platform or -display, are taken out by QApplication first).
AppOptions ParseAppOptions(const QStringList& args);

// True when the arguments ask only for --help/-h or --version: these are
// answered before any window system is asked for.
bool AsksForHelpOrVersion(const QStringList& args);

// Where the best-score file lives, and why there is none when Dir is empty.
struct HiScorePlace {
    QString Dir;
    QString Missing;
};

// The directory of the best-score file, decided without creating or changing
// anything (the store makes the directory at its first save):
// - beside the program when it runs from its own folder (a build or unpacked
//   folder) that it may write in; never in an install prefix's bin (or sbin,
//   games, libexec) directory;
// - else $XDG_DATA_HOME/dorb-tumbo, when XDG_DATA_HOME is an absolute path
//   (a relative one is ignored, as the XDG rules say);
// - else $HOME/.local/share/dorb-tumbo, when HOME is an absolute path;
// - else nowhere.
// xdgDataHome and home are the environment's values, empty when unset.
HiScorePlace PickHiScoreDir(const QString& programDir, const QString& xdgDataHome, const QString& home);

// The text --help prints, naming the best-score file in use.
QString UsageText(const HiScorePlace& place);
