// The hall of fame: the ten best games, each with three initials, the day it
// was played, its play speed and the replay that plays it, and for each
// daily challenge the five best games of that day. Kept beside the best
// score ("Hiscore.dat" stays as it is) in the index "Hall.dat" and one
// replay file an entry, "Hall-<digest>.replay", through HallFiles.
//
//   # dorb-tumbo hall 1
//   last ANN                                 the initials offered first
//   next 18                                  the order the next entry gets
//   entry - 1230 ANN 2027-01-04 100 12 Hall-0123456789abcdef.replay
//   entry 2027-01-04 900 BOB 2027-01-04 100 13 Hall-fedcba9876543210.replay
//         ^ the daily challenge's day, or - for the main table
//
// Among equal scores the earlier game (the lower order) ranks first, so a
// new game must beat the tenth to enter. The file is outside input: one
// that is not a whole hall of this format is refused, reported in one line
// and never written over; an entry whose replay is missing, damaged or does
// not end with the entry's score (or its day) is left out, one whose replay
// is of another play version kept aside.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/hall_files.h"

constexpr int kHallSize = 10;
constexpr int kDailyHallSize = 5;
// Daily tables of this many days (the latest) are kept.
constexpr int kDailyDaysKept = 7;
constexpr const char* kHallFileName = "Hall.dat";
constexpr const char* kHallReplayPrefix = "Hall-";
constexpr const char* kHallReplaySuffix = ".replay";
constexpr int kHallFormatVersion = 1;
constexpr size_t kMostHallBytes = 64 * 1024;
// The characters initials are made of ('.' stands for a blank).
constexpr const char* kInitialsLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.";
constexpr int kInitialsLength = 3;

struct HallEntry {
    std::string Day;       // the daily challenge's day (YYYY-MM-DD); empty in the main table
    int32_t Score = 0;
    std::string Initials;  // kInitialsLength characters of kInitialsLetters
    std::string Date;      // the day the game was played (YYYY-MM-DD, UTC)
    int Speed = 100;       // the game speed in percent
    uint64_t Order = 0;    // given when entered: the earlier game has the lower
    std::string ReplayName;
    std::string Replay;    // the replay's text (in memory; its own file on disk)
};

struct Hall {
    std::vector<HallEntry> Entries;  // every table, each in rank order
    // Entries whose replay is of another version of the game's play (one
    // written before an update, say): never shown nor ranked here, written
    // back as they are, so the version that plays them still has them.
    std::vector<HallEntry> OtherPlay;
    std::string LastInitials;
    uint64_t NextOrder = 1;
};

bool ValidInitials(const std::string& initials);
// The entries of one table ("" the main one, else a day) in rank order.
std::vector<const HallEntry*> HallTable(const Hall& hall, const std::string& day);
// Whether a game of this score would enter the table.
bool EntersHall(const Hall& hall, const std::string& day, int32_t score);
// Adds an entry (giving it the next order) and drops what falls off: the
// eleventh of the main table, the sixth of a day, the days before the
// latest kDailyDaysKept. Returns the entry's rank in its table (1-based),
// 0 when it did not stay.
int AddToHall(Hall& hall, HallEntry entry);

// The replay's file name: "Hall-" and a digest of its text.
std::string HallReplayName(const std::string& replay);

std::string FormatHallIndex(const Hall& hall);
struct HallIndexLoad {
    enum Kind { Ok, Foreign, Damaged } kind = Damaged;
    std::string Why;  // one line, for Foreign and Damaged
};
// Reads the index's text (replays not yet loaded); out is left as it was
// unless it is Ok.
HallIndexLoad ParseHallIndex(const std::string& text, Hall& out);

// Whether an entry's replay plays its game as far as the header tells: a
// whole replay of this game's rules that ends with the entry's score, and for
// a day's table the run of that day from that day's seed. (dorb-sim --verify
// plays it through.)
bool HallReplayAgrees(const HallEntry& e);

using HallWarn = std::function<void(const std::string& line)>;

// The hall over its files. Trouble is told through warn in one line: a hall
// that cannot be read (then this run never writes it) and a failed save.
class HallStore {
public:
    HallStore(HallFiles& files, HallWarn warn) : files_(files), warn_(std::move(warn)) {}
    // Reads the hall again, as every copy of the game has saved it.
    const Hall& Load();
    const Hall& hall() const { return hall_; }
    // Saves a new entry (its Replay set) under the lock, merged with what
    // other copies saved meanwhile, and the initials as the last ones. The
    // entry's rank in its table, 0 when it did not stay (or was not saved).
    int Add(HallEntry entry);
    // False once a hall that cannot be read was found.
    bool MaySave() const { return maySave_; }

private:
    // Reads the index and the replays as they are now; false when the index
    // cannot be read (why says why).
    bool ReadNow(Hall& out, std::string& why);

    HallFiles& files_;
    HallWarn warn_;
    Hall hall_;
    bool maySave_ = true;
    bool saveFailureTold_ = false;
};
