/*
 * Converts between a zone-free count of microseconds and calendar fields, text and Unix instants.
 * That single count is the whole state: each field getter recomputes its answer by splitting the
 * count at the midnight at or below it. Parsed text and clock readings both end in FromCalendar,
 * which asserts its input instead of reporting errors, so Parse checks everything before it calls.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

using namespace std::chrono;

// floor, not a truncating cast: counts before 1970 are negative, and rounding toward zero would
// give the following day. One second before the epoch floors to day -1, 1969-12-31.
year_month_day CalendarDate(local_time<microseconds> value) { return year_month_day{floor<days>(value)}; }

// Subtracting the floored day keeps the remainder between 0 and just under 24 hours, even for
// negative counts: -1 s leaves 86399 s, which is 23:59:59.
hh_mm_ss<microseconds> TimeOfDay(local_time<microseconds> value) {
    return hh_mm_ss<microseconds>{value - floor<days>(value)};
}

// Reads exactly `count` decimal digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // Signs and blanks are refused too, so results cannot be negative. On failure `out` may
        // hold the digits read so far.
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Narrows the view without copying; the result still points into the caller's text.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second) {
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Under NDEBUG this check disappears, so callers must pass fields already known to be valid.
    assert(date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60);
    return DateTime(local_days{date} + hours{hour} + minutes{minute} + seconds{second});
}

DateTime DateTime::LocalFromUnixSeconds(double unixSeconds) {
    // Flooring keeps the fraction non-negative before 1970: -0.25 splits into -1 whole second and
    // 750000 microseconds.
    const double whole = std::floor(unixSeconds);
    // Rounding can yield a full 1000000 microseconds; AddSeconds below then carries it into the
    // next second.
    const auto fraction = microseconds{static_cast<long long>(std::llround((unixSeconds - whole) * 1e6))};
    const std::time_t instant = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&instant, &local);
    // tm counts years from 1900 and months from 0. It may report a leap second as 60, which
    // FromCalendar's assert refuses, hence the cap at 59.
    return FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        std::min(local.tm_sec, 59))
        .AddSeconds(static_cast<double>(fraction.count()) / 1e6);
}

DateTime DateTime::LocalNow() {
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return LocalFromUnixSeconds(static_cast<double>(sinceEpoch.count()) / 1e6);
}

std::string DateTime::ToString() const {
    char text[32];
    // Fractions of a second are dropped, so parsing the result gives back the whole second.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(),
                  Second());
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = TrimBlanks(text);
    // "MM/dd/yyyy HH:mm:ss"
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // chrono accepts year 0, so it is ruled out separately; date.ok() catches days such as 02/30.
    // Lower bounds for the time need no test because ReadDigits yields no negatives.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return FromCalendar(year, month, day, hour, minute, second);
}

DateTime DateTime::Date() const { return DateTime(floor<days>(value)); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest microsecond; a negative amount moves back, so -0.5 subtracts 500000.
    return DateTime(value + microseconds{static_cast<long long>(std::llround(seconds * 1e6))});
}

DateTime DateTime::AddDays(int count) const { return DateTime(value + days{count}); }

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>((value - earlier.value).count()) / 1e6;
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(value).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(value).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(value).day())); }
int DateTime::DayOfWeek() const { return static_cast<int>(weekday{floor<days>(value)}.c_encoding()); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(value).hours().count()); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(value).minutes().count()); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(value).seconds().count()); }
int DateTime::Microsecond() const { return static_cast<int>(TimeOfDay(value).subseconds().count()); }
