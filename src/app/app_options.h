// The game's command line (zoom, full screen, help, version) and where the
// best-score file lives.
#pragma once

#include <QString>
#include <QStringList>

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 6;

struct AppOptions {
    int Zoom = 0;             // 0: pick the default from the screen's height
    bool FullScreen = false;
    bool Help = false;
    bool Version = false;
    QString Error;            // non-empty: the arguments were not understood
};

// Reads the arguments after the program name.
AppOptions ParseAppOptions(const QStringList& args);

// The text --help prints, naming the best-score directory in use.
QString UsageText(const QString& hiscoreDir);

// The program's directory when a file can be written there, else the user's
// data directory for the game (created when needed). Empty when neither can
// be had: the game then runs without a best-score file.
QString PickHiScoreDir(const QString& programDir, const QString& userDataDir);
