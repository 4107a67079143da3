// The best score kept in "Hiscore.dat" in one directory: the desktop game's
// store and dorb-sim's with --hiscore-dir. It is the only file the game writes,
// and it is written with care: other copies of the game may save at the same
// time, the player (or someone sharing the directory) may have left odd
// things at its names, and the machine may stop in the middle of a save.
//
// - Reading never blocks and never reads more than a few bytes: only a
//   regular file is read, never through a link; a FIFO, device, directory or
//   link in its place is a file that cannot be read.
// - Saving takes an exclusive lock on the directory itself (an flock on its
//   descriptor, shared by every copy of the game, so there is no lock file
//   whose name anyone could take), reads the file again under the lock and
//   writes only a higher score, into a fresh temporary file created
//   exclusively and never through a link, synced and renamed over
//   "Hiscore.dat"; then the directory is synced. A crash leaves the old file
//   or the new one.
// - "Best.replay", the run that set the best score, is written the same way
//   under the same lock just before the score, or removed when a score comes
//   without its run, so a kept run always ends with the kept score (a reader
//   compares the two: a crash between the renames leaves a run that does not
//   agree, and it is not used).
// - A file that exists but cannot be read is never replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/best_run.h"
#include "state/hiscore.h"

// Earlier versions locked this file; a save removes one left behind.
constexpr const char* kOldHiScoreLockName = "Hiscore.dat.lock";
// Temporary files are this followed by a unique ending.
constexpr const char* kHiScoreTempPrefix = "Hiscore.dat.tmp";
constexpr const char* kBestRunFileName = "Best.replay";
constexpr const char* kBestRunTempPrefix = "Best.replay.tmp";
// A kept run longer than this is not read.
constexpr size_t kMostBestRunBytes = 2 * 1024 * 1024;

// What is found at the file's name.
struct HiScoreFileState {
    enum Kind {
        Missing,     // nothing there: the best score is 0 and a save may make the file
        Read,        // a regular file, read: Score is its best score (0 when damaged)
        Unreadable,  // something is there that cannot be read as the file: Why says what
    } kind = Missing;
    int32_t Score = 0;
    std::string Why;
};

HiScoreFileState ReadHiScoreFile(const std::string& dir);
// The kept run's text: empty when there is none, or it is not a regular
// file, or it is larger than kMostBestRunBytes. Never blocks, never follows a link.
std::string ReadBestRunFile(const std::string& dir);

struct HiScoreSaveResult {
    enum Kind {
        Written,     // the file now holds the score
        KeptHigher,  // the file already held this score or a higher one (another copy's)
        Unreadable,  // the file exists but cannot be read: left as it is
        Failed,      // nothing was changed: Why says what went wrong
    } kind = Failed;
    std::string Why;
};

// Names to try for the temporary file, attempt 0, 1, ...; each must begin
// with kHiScoreTempPrefix. The default draws random endings.
using TempFileNamer = std::function<std::string(int attempt)>;
std::string RandomTempFileName(int attempt);

// Saves value in dir (made, with its missing parents, when it does not exist
// yet) unless the file already holds as much, with run as "Best.replay"
// (an empty run removes the kept one). Leftover temporary files of earlier
// saves that were cut short are removed. A run that cannot be written never
// keeps the score from being saved.
HiScoreSaveResult WriteHiScoreFile(const std::string& dir, int32_t value,
                                   const TempFileNamer& namer = RandomTempFileName, const std::string& run = {});

// Writes one line of trouble for the player (without its line break).
using WarnFunction = std::function<void(const std::string& line)>;
// A WarnFunction that prints "program: line" on stderr.
WarnFunction WarnOnStderr(const std::string& program);

// The store over the file. Trouble is reported through warn, each kind once:
// an unreadable file at start-up (the run then never saves), and a failed
// save (the best score stays in memory; a later save tries again quietly).
class HiScoreFileStore : public ScoreStore, public BestRunStore {
public:
    HiScoreFileStore(std::string dir, WarnFunction warn);
    int32_t Load() override;
    void Save(int32_t best) override { SaveBestWithRun(best, {}); }
    std::string LoadBestRun() override;
    void SaveBestWithRun(int32_t best, const std::string& run) override;

    const std::string& Dir() const { return dir_; }
    // False once an unreadable file was found: this run keeps its hands off it.
    bool MaySave() const { return maySave_; }

private:
    std::string Path() const;

    std::string dir_;
    WarnFunction warn_;
    bool maySave_ = true;
    bool saveFailureTold_ = false;
};
