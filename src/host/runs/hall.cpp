// The hall of fame's tables, its index text and its store over HallFiles.
#include "host/runs/hall.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/runs/daily.h"
#include "host/runs/replay.h"
#include "base/text_split.h"

namespace {

// Keeps ranked score tables in memory and on disk. Loading parses the index, attaches each entry's
// replay text, shows the entries whose replay agrees and sets aside those of another play version.
// HallStore::Add repeats that read under the lock, ranks the new entry, writes the replay and then
// the index, and last removes replay files no entry names. Once a read of the index fails,
// maySave_ turns false, and from then on Load and Add leave the files alone.
constexpr const char* kIndexFirstLine = "# dorb-tumbo hall ";
// A whole hall of this play version, and as many entries of others.
constexpr size_t kMostHallEntries = 2 * (kHallSize + kDailyHallSize * kDailyDaysKept);

// Order breaks ties, so two 900s with orders 4 and 9 rank in that sequence however they were
// stored.
bool Ranks(const HallEntry& a, const HallEntry& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.Order < b.Order;
}

// The tables in the index's order: the main one, then the days, latest first.
bool TableOrder(const HallEntry& a, const HallEntry& b) {
    if (a.Day != b.Day) {
        // The days differ here, so at most one of them is empty, and that one is the main table's
        // and sorts first. Two real days compare as text, which matches calendar order because
        // YYYY-MM-DD has fixed widths.
        if (a.Day.empty() || b.Day.empty()) return a.Day.empty();
        return a.Day > b.Day;
    }
    return Ranks(a, b);
}

bool Number(const std::string& word, uint64_t most, uint64_t& out) {
    // Twenty digits are enough for the largest 64-bit value. from_chars takes no sign or leading
    // blank for an unsigned type and reports overflow through ec, and the end test turns down
    // trailing characters such as "12x". out may already be changed when this returns false.
    if (word.empty() || word.size() > 20) return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && out <= most;
}

bool ValidReplayName(const std::string& name) {
    const size_t prefix = std::strlen(kHallReplayPrefix), suffix = std::strlen(kHallReplaySuffix);
    // Accepts just the form HallReplayName writes: the prefix, 16 lower-case hex digits and the
    // suffix. The name is later handed to the file layer, so a path separator or any other
    // character in the digest refuses the whole index.
    if (name.size() != prefix + 16 + suffix || name.compare(0, prefix, kHallReplayPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kHallReplaySuffix) != 0)
        return false;
    for (size_t i = prefix; i < prefix + 16; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

HallIndexLoad Refuse(HallIndexLoad::Kind kind, std::string why) { return {kind, std::move(why)}; }

}  // namespace

bool ValidInitials(const std::string& initials) {
    if (initials.size() != static_cast<size_t>(kInitialsLength)) return false;
    // strchr also finds the terminating zero of the letter list, so a zero byte has to be turned
    // away by its own test.
    for (const char c : initials)
        if (c == '\0' || !std::strchr(kInitialsLetters, c)) return false;
    return true;
}

// The pointers lead into hall.Entries and hold only until that vector is changed or replaced.
std::vector<const HallEntry*> HallTable(const Hall& hall, const std::string& day) {
    std::vector<const HallEntry*> table;
    for (const HallEntry& e : hall.Entries)
        if (e.Day == day) table.push_back(&e);
    std::stable_sort(table.begin(), table.end(), [](const HallEntry* a, const HallEntry* b) { return Ranks(*a, *b); });
    return table;
}

bool EntersHall(const Hall& hall, const std::string& day, int32_t score) {
    if (score <= 0) return false;
    const std::vector<const HallEntry*> table = HallTable(hall, day);
    // back() is reached only when the table already holds size entries, so it is not called on an
    // empty table. While there is room, any positive score enters.
    const size_t size = day.empty() ? kHallSize : kDailyHallSize;
    // Among equal scores the earlier game stays ahead: a tie with the last
    // place does not enter.
    return table.size() < size || score > table.back()->Score;
}

int AddToHall(Hall& hall, HallEntry entry) {
    // The order and the day are copied out before the entry is moved into the vector, because the
    // search for its rank at the end needs both.
    entry.Order = hall.NextOrder++;
    const uint64_t order = entry.Order;
    const std::string day = entry.Day;
    hall.Entries.push_back(std::move(entry));
    std::stable_sort(hall.Entries.begin(), hall.Entries.end(), TableOrder);
    // What falls off: past a table's size, and the days before the latest few.
    std::vector<HallEntry> kept;
    // After the sort each table is one unbroken run, so a change of Day starts a new count.
    // inTable is the place within the run and days the number of daily tables met so far. With the
    // latest day first, the eighth day and those after it fall away whole.
    std::string lastDay;
    int inTable = 0, days = 0;
    for (HallEntry& e : hall.Entries) {
        if (kept.empty() || e.Day != lastDay) {
            lastDay = e.Day;
            inTable = 0;
            if (!e.Day.empty()) ++days;
        }
        ++inTable;
        const int size = e.Day.empty() ? kHallSize : kDailyHallSize;
        if (inTable > size || (!e.Day.empty() && days > kDailyDaysKept)) continue;
        kept.push_back(std::move(e));
    }
    hall.Entries = std::move(kept);
    // The order identifies the new entry. Its rank is its place among the kept entries of the same
    // day, and if trimming dropped it the loop ends without a match.
    int rank = 0;
    for (const HallEntry& e : hall.Entries) {
        if (e.Day != day) continue;
        ++rank;
        if (e.Order == order) return rank;
    }
    return 0;
}

std::string HallReplayName(const std::string& replay) {
    // FNV-1a over the text: a name that differs for different runs, so a
    // file is written once and never changes under its name.
    uint64_t h = 0xcbf29ce484222325ULL;
    // Reading the bytes as unsigned keeps values from 0x80 up from being sign-extended into the
    // high half of the digest. The multiplication wraps modulo 2^64, as the hash expects.
    for (const unsigned char c : replay) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char name[48];
    // The digest is padded to 16 digits because ValidReplayName demands that length. With prefix
    // and suffix the name has 28 characters, which fits the buffer.
    std::snprintf(name, sizeof name, "%s%016llx%s", kHallReplayPrefix, static_cast<unsigned long long>(h),
                  kHallReplaySuffix);
    return name;
}

std::string FormatHallIndex(const Hall& hall) {
    std::string s = kIndexFirstLine + std::to_string(kHallFormatVersion) + "\n";
    // The line is left out when there are no initials, since ParseHallIndex refuses a last line
    // without valid ones.
    if (!hall.LastInitials.empty()) s += "last " + hall.LastInitials + "\n";
    s += "next " + std::to_string(hall.NextOrder) + "\n";
    std::vector<const HallEntry*> all;
    for (const HallEntry& e : hall.Entries) all.push_back(&e);
    for (const HallEntry& e : hall.OtherPlay) all.push_back(&e);
    // Past the most an index holds, the oldest entries of another play go.
    if (all.size() > kMostHallEntries) {
        // Only the tail that came from OtherPlay is sorted, newest first, so the cut takes the
        // lowest orders. The limit is 2 * (10 + 5 * 7) = 90: with 40 entries of this version and
        // 60 of others, ten of the others go. The max below keeps this version's entries whole.
        std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(hall.Entries.size()), all.end(),
                         [](const HallEntry* a, const HallEntry* b) { return a->Order > b->Order; });
        all.resize(std::max(hall.Entries.size(), kMostHallEntries));
    }
    for (const HallEntry* p : all) {
        const HallEntry& e = *p;
        // The dash holds the place of an empty day, so each entry line keeps the eight words
        // ParseHallIndex counts.
        s += "entry " + (e.Day.empty() ? std::string("-") : e.Day) + " " + std::to_string(e.Score) + " " + e.Initials +
             " " + e.Date + " " + std::to_string(e.Speed) + " " + std::to_string(e.Order) + " " + e.ReplayName + "\n";
    }
    return s;
}

HallIndexLoad ParseHallIndex(const std::string& text, Hall& out) {
    using R = HallIndexLoad;
    if (text.size() > kMostHallBytes) return Refuse(R::Damaged, "larger than " + std::to_string(kMostHallBytes) + " bytes");
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // FormatHallIndex ends each line with a newline, so a missing one at the end shows that
        // the text was cut off, even where the last line still looks complete.
        if (end == std::string::npos) return Refuse(R::Damaged, "its last line is cut short");
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    if (lines.empty() || lines[0].compare(0, std::strlen(kIndexFirstLine), kIndexFirstLine) != 0)
        return Refuse(R::Foreign, "not a hall of fame of this game");
    uint64_t format = 0;
    // The format number is judged before any other line, so an index of another format is reported
    // as Foreign and not as Damaged because of lines this version cannot read.
    if (!Number(lines[0].substr(std::strlen(kIndexFirstLine)), 1000000, format))
        return Refuse(R::Damaged, "a damaged first line");
    if (format != static_cast<uint64_t>(kHallFormatVersion))
        return Refuse(R::Foreign, "hall format " + std::to_string(format) + ", this game reads format " +
                                      std::to_string(kHallFormatVersion));
    Hall hall;
    bool nextSeen = false;
    std::set<uint64_t> orders;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> words = WordsOf(lines[i]);
        const std::string where = "line " + std::to_string(i + 1);
        // A second last line, or one with bad initials, falls through to the entry test and is
        // refused there, having two words and not eight.
        if (words.size() == 2 && words[0] == "last" && ValidInitials(words[1]) && hall.LastInitials.empty()) {
            hall.LastInitials = words[1];
            continue;
        }
        if (words.size() == 2 && words[0] == "next" && !nextSeen) {
            // Orders stop at half the 64-bit range, which leaves NextOrder ample room to count up
            // without wrapping.
            if (!Number(words[1], UINT64_MAX / 2, hall.NextOrder)) return Refuse(R::Damaged, "a damaged " + where);
            nextSeen = true;
            continue;
        }
        if (words.size() != 8 || words[0] != "entry") return Refuse(R::Damaged, "a damaged " + where);
        HallEntry e;
        uint64_t score = 0, speed = 0;
        if (words[1] != "-") {
            if (!ParseDay(words[1])) return Refuse(R::Damaged, "a damaged day on " + where);
            e.Day = words[1];
        }
        // Orders must be unique because AddToHall finds its entry by order and Ranks settles ties
        // with it. The insert stands last, after e.Order has been parsed. A score of zero is
        // refused, just as EntersHall never admits one.
        if (!Number(words[2], INT32_MAX, score) || score == 0 || !ValidInitials(words[3]) || !ParseDay(words[4]) ||
            !Number(words[5], 1000, speed) || !Number(words[6], UINT64_MAX / 2, e.Order) ||
            !ValidReplayName(words[7]) || !orders.insert(e.Order).second)
            return Refuse(R::Damaged, "a damaged " + where);
        e.Score = static_cast<int32_t>(score);
        e.Initials = words[3];
        e.Date = words[4];
        e.Speed = static_cast<int>(speed);
        e.ReplayName = words[7];
        hall.Entries.push_back(std::move(e));
        if (hall.Entries.size() > kMostHallEntries) return Refuse(R::Damaged, "more entries than a hall holds");
    }
    // Without the next line, new entries would count from 1 again and could repeat an order in
    // use. The loop below guards the same rule: each stored order lies below the next one to be
    // given.
    if (!nextSeen) return Refuse(R::Damaged, "no next line");
    for (const HallEntry& e : hall.Entries)
        if (e.Order >= hall.NextOrder) return Refuse(R::Damaged, "an entry's order past the next one");
    std::stable_sort(hall.Entries.begin(), hall.Entries.end(), TableOrder);
    out = std::move(hall);
    return {R::Ok, {}};
}

bool HallReplayAgrees(const HallEntry& e) {
    Replay replay;
    if (LoadReplay(e.Replay, replay).kind != ReplayLoad::Ok || replay.Header.Score != e.Score) return false;
    // A game of the main table may come from any run, a daily challenge's
    // later games too; a day's game is that day's run, from its own seed.
    if (e.Day.empty()) return true;
    const std::optional<CivilDay> day = ParseDay(e.Day);
    // For a day of 2027-01-04 the replay's header must name that same day and carry the seed
    // 20270104.
    return day && replay.Header.Daily == e.Day && replay.Header.Seed == DailySeed(*day);
}

// ---- store -------------------------------------------------------------------

bool HallStore::ReadNow(Hall& out, std::string& why) {
    const HallFileRead index = files_.Read(kHallFileName, kMostHallBytes);
    // A missing index counts as an empty hall and not as a failure, so the first game can still be
    // saved.
    if (index.kind == HallFileRead::Missing) {
        out = Hall{};
        return true;
    }
    if (index.kind == HallFileRead::Unreadable) {
        why = index.Why;
        return false;
    }
    Hall hall;
    const HallIndexLoad load = ParseHallIndex(index.Bytes, hall);
    if (load.kind != HallIndexLoad::Ok) {
        why = load.Why;
        return false;
    }
    for (HallEntry& e : hall.Entries) {
        const HallFileRead r = files_.Read(e.ReplayName, kMostReplayBytes);
        // A replay that cannot be read leaves the text empty, so only its own entry is affected
        // and not the whole hall.
        if (r.kind == HallFileRead::Read) e.Replay = r.Bytes;
    }
    // Only what its replay plays is shown (and kept at the next save); the
    // replay of another play version cannot be checked here and is kept aside.
    std::vector<HallEntry> shown;
    // An entry that lands in neither list is gone from memory, so the next successful Add writes
    // an index without it and its replay file, no longer named, is removed.
    for (HallEntry& e : hall.Entries) {
        Replay replay;
        if (HallReplayAgrees(e)) shown.push_back(std::move(e));
        else if (LoadReplay(e.Replay, replay).kind == ReplayLoad::Foreign) hall.OtherPlay.push_back(std::move(e));
    }
    hall.Entries = std::move(shown);
    out = std::move(hall);
    return true;
}

const Hall& HallStore::Load() {
    // After a failed read this returns the empty hall at once, so the warning is not repeated and
    // the file is not tried again.
    if (!maySave_) return hall_;
    Hall read;
    std::string why;
    if (!ReadNow(read, why)) {
        maySave_ = false;
        hall_ = Hall{};
        warn_("cannot read the hall of fame in " + files_.Where(kHallFileName) + " (" + why +
              "); it is left as it is and no game is entered in it");
        return hall_;
    }
    hall_ = std::move(read);
    return hall_;
}

int HallStore::Add(HallEntry entry) {
    if (!maySave_ || !ValidInitials(entry.Initials)) return 0;
    entry.ReplayName = HallReplayName(entry.Replay);
    int rank = 0;
    std::string why;
    bool unreadable = false;
    // A return inside the callback leaves only the callback. Its outcome travels out through rank,
    // why and unreadable, which are judged once the lock has been let go.
    const bool locked = files_.WithLock(
        [&] {
            // Another copy of the game may have saved since this one read.
            Hall now;
            if (!ReadNow(now, why)) {
                unreadable = true;
                return;
            }
            // The text, name and initials are copied because the entry is moved into the hall,
            // where trimming may drop it.
            const std::string replay = entry.Replay;
            const std::string name = entry.ReplayName;
            const std::string initials = entry.Initials;
            rank = AddToHall(now, std::move(entry));
            now.LastInitials = initials;
            // The replay first: after a crash before the index is renamed
            // the old index holds, and the extra file goes at the next save.
            const HallFileRead kept = files_.Read(name, kMostReplayBytes);
            // The name comes from the contents, so a file that already holds the same bytes is not
            // written again. An entry that did not stay gets no file.
            if (rank > 0 && (kept.kind != HallFileRead::Read || kept.Bytes != replay)) {
                const std::string failed = files_.Write(name, replay);
                if (!failed.empty()) {
                    why = failed;
                    rank = 0;
                    return;
                }
            }
            // The index is written even when the entry did not rank, which still saves its
            // initials as the last ones.
            const std::string failed = files_.Write(kHallFileName, FormatHallIndex(now));
            if (!failed.empty()) {
                why = failed;
                rank = 0;
                return;
            }
            // Replays no entry names, and temporary files of saves cut short.
            std::set<std::string> named;
            // Both lists count as naming their files; without OtherPlay here, the replays kept for
            // another play version would be deleted.
            for (const HallEntry& e : now.Entries) named.insert(e.ReplayName);
            for (const HallEntry& e : now.OtherPlay) named.insert(e.ReplayName);
            for (const std::string& n : files_.Names(kHallReplayPrefix))
                if (!named.count(n)) files_.Remove(n);
            for (const std::string& n : files_.Names(std::string(kHallFileName) + ".tmp")) files_.Remove(n);
            // The hall in memory changes only after both writes succeeded, so a failed save leaves
            // the earlier one in view. Pointers taken from the old hall_ end here.
            hall_ = std::move(now);
        },
        why);
    if (unreadable) {
        maySave_ = false;
        warn_("cannot read the hall of fame in " + files_.Where(kHallFileName) + " (" + why +
              "); it is left as it is and no game is entered in it");
        return 0;
    }
    // A failed save is told once per store, but maySave_ stays true, so later games are still
    // tried.
    if ((!locked || !why.empty()) && !saveFailureTold_) {
        saveFailureTold_ = true;
        warn_("cannot save the hall of fame in " + files_.Where(kHallFileName) + " (" + why + ")");
    }
    return locked && why.empty() ? rank : 0;
}
