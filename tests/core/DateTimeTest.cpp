/*
 * Checks DateTime from three sides: the fixed-width month/day/year text form and its strict
 * parser, arithmetic in days and seconds, and conversion of Unix seconds to local time. The text
 * form carries whole seconds only, so fractions are checked through Microsecond.
 */
#include "core/DateTime.h"

#include "StartupTestSupport.h"

#include <optional>

namespace {

// The text form round-trips; anything else does not parse.
TEST(DateTime, TextFormAndParsing) {
    EXPECT_EQ(DateTime::FromCalendar(2025, 3, 9, 21, 4, 5).ToString(), "03/09/2025 21:04:05");
    EXPECT_EQ(DateTime::FromCalendar(1999, 12, 31).ToString(), "12/31/1999 00:00:00");
    // Whitespace around the text is accepted, here a leading space and a trailing newline.
    EXPECT_EQ(DateTime::Parse(" 03/09/2025 21:04:05\n"), DateTime::FromCalendar(2025, 3, 9, 21, 4, 5));
    const char* refused[] = {"",
                             "   ",
                             "3/9/2025 21:04:05",  // the form always has two-digit fields
                             "03/09/2025 9:04:05 PM",
                             "2025-03-09 21:04:05",
                             "09.03.2025 21:04:05",
                             "02/30/2024 00:00:00",  // no such day
                             "13/01/2024 00:00:00",
                             "01/01/2024 24:00:00",
                             "01/01/2024 23:60:00",
                             "01/01/0000 00:00:00",
                             "01/01/2024 00:00:00x"};
    for (const char* text : refused) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
}

TEST(DateTime, CalendarArithmetic) {
    const DateTime evening = DateTime::FromCalendar(2024, 2, 28, 22, 30);
    EXPECT_EQ(evening.Date(), DateTime::FromCalendar(2024, 2, 28));
    // 2024 is a leap year, so one day after February 28 is the 29th and two days after is March 1.
    EXPECT_EQ(evening.AddDays(1).ToString(), "02/29/2024 22:30:00");
    EXPECT_EQ(evening.AddDays(2).Date(), DateTime::FromCalendar(2024, 3, 1));
    // 5400.5 seconds is an hour and a half plus half a second: 22:30 reaches midnight, and the
    // rest shows only as 500000 microseconds.
    EXPECT_EQ(evening.AddSeconds(5400.5).ToString(), "02/29/2024 00:00:00");
    EXPECT_EQ(evening.AddSeconds(5400.5).Microsecond(), 500000);
    EXPECT_DOUBLE_EQ(evening.AddDays(1).SecondsSince(evening), 86400);
    EXPECT_DOUBLE_EQ(evening.SecondsSince(evening.AddSeconds(90.9)), -90.9);
    EXPECT_EQ(DateTime::FromCalendar(2024, 6, 9).DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(DateTime::FromCalendar(2024, 6, 15).DayOfWeek(), 6);
    EXPECT_LT(evening, evening.AddSeconds(0.001));
}

// An instant becomes the wall-clock time of the device's zone.
TEST(DateTime, LocalTimeOfAnInstant) {
    // POSIX zone strings count westward, so JST-9 is nine hours ahead of UTC: 22:13:20 on November
    // 14 becomes 07:13:20 the next day.
    const ScopedTimeZone zone("JST-9");
    const DateTime local = DateTime::LocalFromUnixSeconds(1700000000.25);
    EXPECT_EQ(local.ToString(), "11/15/2023 07:13:20");
    EXPECT_EQ(local.Microsecond(), 250000);
}

}  // namespace
