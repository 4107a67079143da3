// The daily challenge's day and seed. Every front end, dorb-sim and the board
// server take the day's seed from here, so the same date gives the same game
// everywhere: the seed of a day is its UTC date written as the number
// YYYYMMDD (2027-01-04 -> 20270104).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CivilDay {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    friend bool operator==(const CivilDay&, const CivilDay&) = default;
};

// "YYYY-MM-DD" with a real calendar date of the years 2000 to 9999; nothing
// else (no blanks, no time, no other separators).
std::optional<CivilDay> ParseDay(std::string_view text);
std::string FormatDay(const CivilDay& day);

// The UTC day that holds a moment given in seconds since 1970-01-01 00:00 UTC.
CivilDay DayOfUnixTime(int64_t seconds);
// Today's UTC day, YYYY-MM-DD, by this machine's clock.
std::string TodayUtc();

uint64_t DailySeed(const CivilDay& day);
