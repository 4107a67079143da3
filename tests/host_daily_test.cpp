// The daily challenge's calendar: which texts are days, the UTC day of a
// moment, and that a day's seed is its date as YYYYMMDD.
#include <gtest/gtest.h>

#include "host/runs/daily.h"

TEST(DailyDay, ParsesRealDatesOnly) {
    // A refused text is either no real date or a real one outside the accepted shape or range:
    // 2100 is no leap year while 2000 is, and 1999-12-31 shows that the range starts later than
    // 1999.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2027-01-04", true},  {"2024-02-29", true},  {"2000-02-29", true},
        {"2100-02-29", false}, {"2027-02-29", false}, {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-04-31", false}, {"2027-1-04", false},
        {"2027-01-04 ", false}, {"2027/01/04", false}, {"1999-12-31", false},
        {"", false},           {"+027-01-04", false}, {"2027-01-0x", false},
    };
    for (const Case& c : cases) {
        auto day = ParseDay(c.text);
        EXPECT_EQ(day.has_value(), c.ok) << c.text;
        if (day) {
            EXPECT_EQ(FormatDay(*day), c.text);
        }
    }
}

TEST(DailyDay, UtcDayOfAMoment) {
    // Moments before 1970 round down, not toward zero, so -1 falls on 1969-12-31. The value
    // 1799020800 is 20822 whole days and one second less still belongs to the day before.
    struct Case {
        int64_t seconds;
        const char* day;
    } cases[] = {
        {0, "1970-01-01"},          {86399, "1970-01-01"},     {86400, "1970-01-02"},
        {-1, "1969-12-31"},         {951782400, "2000-02-29"}, {1799020799, "2027-01-03"},
        {1799020800, "2027-01-04"}, {4107542400, "2100-03-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDay(DayOfUnixTime(c.seconds)), c.day) << c.seconds;
}

TEST(DailyDay, SeedIsTheDateAsANumber) {
    // 2027 * 10000 + 1 * 100 + 4 gives 20270104.
    EXPECT_EQ(DailySeed(*ParseDay("2027-01-04")), 20270104u);
    EXPECT_NE(DailySeed(*ParseDay("2027-01-04")), DailySeed(*ParseDay("2027-01-05")));
}
