// The daily challenge's calendar: parsing and writing a day, the UTC day of a
// moment, and the day's seed.
#include "host/runs/daily.h"

#include <cstdio>
#include <ctime>

namespace {

// Converts between moments, dates, their text and the challenge seed, and keeps no state. TodayUtc
// passes the system clock through DayOfUnixTime and FormatDay; ParseDay reads the same
// ten-character form back and uses the month lengths to turn down dates the calendar lacks.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view s, int& out) {
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<CivilDay> ParseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CivilDay d;
    if (!Digits(text.substr(0, 4), d.Year) || !Digits(text.substr(5, 2), d.Month) ||
        !Digits(text.substr(8, 2), d.Day))
        return std::nullopt;
    // The month is checked before DaysInMonth runs, because that indexes a twelve-entry table with
    // m - 1. 2027-02-29 fails here: 2027 is no leap year, so February ends at 28.
    if (d.Year < 2000 || d.Month < 1 || d.Month > 12 || d.Day < 1 ||
        d.Day > DaysInMonth(d.Year, d.Month))
        return std::nullopt;
    return d;
}

std::string FormatDay(const CivilDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year, day.Month, day.Day);
    return text;
}

// Howard Hinnant's days-to-civil conversion, proleptic Gregorian, any sign.
CivilDay DayOfUnixTime(int64_t seconds) {
    // Division truncates toward zero, so negative seconds are shifted to round down: -1 gives
    // -86400 / 86400 = -1, the day before the epoch. Adding 719468 counts days from 0000-03-01,
    // which puts a leap day last in its year.
    int64_t z = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDay d;
    d.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.Year = static_cast<int>(yoe + era * 400 + (d.Month <= 2 ? 1 : 0));
    return d;
}

std::string TodayUtc() { return FormatDay(DayOfUnixTime(static_cast<int64_t>(std::time(nullptr)))); }

uint64_t DailySeed(const CivilDay& day) {
    return static_cast<uint64_t>(day.Year) * 10000 + static_cast<uint64_t>(day.Month) * 100 +
           static_cast<uint64_t>(day.Day);
}
