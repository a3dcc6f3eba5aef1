/*
 * Checks how a stored midnight is compared with the game clock to tell a first start, the same day
 * and a new day apart. Each case stands the clock at a chosen time and passes a mark as text. A
 * mark that cannot be read counts as a past day, while one ahead of the clock changes nothing.
 */
#include "home/DayMark.h"

#include "core/GameNetwork.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DayMarkTest : public ::testing::Test {
protected:
    DayMarkTest() {
        engine::Time::Reset();
        GameNetwork::Reset();
    }
    ~DayMarkTest() override { GameNetwork::Reset(); }

    // The game clock standing at `now`.
    static void ClockAt(const DateTime& now) {
        // Resetting first keeps one case's clock state out of the next.
        GameNetwork::Reset();
        deviceNow = now;
        GameNetwork::SetDeviceClock([] { return deviceNow; });
    }

    // Static, so the clock function can read it without capturing anything.
    static inline DateTime deviceNow;
};

// A day begins a whole day after the stored midnight, by the game clock.
TEST_F(DayMarkTest, ANewDayBeginsAWholeDayAfterTheStoredMidnight) {
    struct Case {
        const char* what;
        DateTime now;
        std::string mark;
        DayMark::Change expected;
    };
    const std::string march9 = "03/09/2026 00:00:00";
    // Against the mark of 9 March, 23:59:59 is 86,399 s later and still the same day; midnight
    // makes it 86,400 and a new one.
    const Case cases[] = {
        {"no mark yet", DateTime::FromCalendar(2026, 3, 9, 12), "", DayMark::Change::First},
        {"just before midnight", DateTime::FromCalendar(2026, 3, 9, 23, 59, 59), march9, DayMark::Change::Same},
        {"at midnight", DateTime::FromCalendar(2026, 3, 10), march9, DayMark::Change::New},
        {"a second after midnight", DateTime::FromCalendar(2026, 3, 10, 0, 0, 1), march9, DayMark::Change::New},
        {"days missed", DateTime::FromCalendar(2026, 3, 14, 8), march9, DayMark::Change::New},
        {"a mark ahead of the clock", DateTime::FromCalendar(2026, 3, 8, 23), march9, DayMark::Change::Same},
        {"a mark that is no date", DateTime::FromCalendar(2026, 3, 9, 12), "9 March", DayMark::Change::New},
        {"an impossible date", DateTime::FromCalendar(2026, 3, 9, 12), "02/30/2026 00:00:00", DayMark::Change::New},
    };
    const engine::Debug::ScopedSilence quiet;  // the damaged marks are reported
    for (const Case& c : cases) {
        ClockAt(c.now);
        EXPECT_EQ(DayMark::Check(c.mark), c.expected) << c.what;
    }
}

TEST_F(DayMarkTest, TodaysMarkAndTheTimeToMidnight) {
    ClockAt(DateTime::FromCalendar(2026, 12, 31, 23, 59, 50));
    EXPECT_EQ(DayMark::Today(), "12/31/2026 00:00:00");
    EXPECT_EQ(DayMark::SecondsToTomorrow(), 10);
    // The clock is 86,390 s past today's mark, ten short of a full day.
    EXPECT_EQ(DayMark::Check(DayMark::Today()), DayMark::Change::Same);
}

}  // namespace
