#pragma once
// A calendar date and time of day as a wall clock shows it, without a time zone: the game clock keeps local time
// this way, so adding a day always lands on the same time of day. Microsecond resolution, years 1 to 9999.
// The text form is "MM/dd/yyyy HH:mm:ss" (24-hour clock), whatever the device's locale.

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    // 1970-01-01 00:00:00.
    DateTime() = default;

    // Construction. An impossible date (month 13, February 30) is a programmer error.
    [[nodiscard]] static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                               int second = 0);
    // The device's local date and time of an instant given as seconds since 1970-01-01 00:00:00 UTC.
    [[nodiscard]] static DateTime LocalFromUnixSeconds(double seconds);
    // The device's local date and time now.
    [[nodiscard]] static DateTime LocalNow();

    // Text. Parse accepts exactly the form ToString writes (blanks around it are ignored); anything else, or an
    // impossible date or time, gives nothing.
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    // Calendar arithmetic.
    [[nodiscard]] DateTime Date() const;  // the same day at 00:00:00
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddDays(int days) const;
    // Seconds from `earlier` to this (negative when this comes first).
    [[nodiscard]] double SecondsSince(const DateTime& earlier) const;

    // Fields.
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;      // 1..12
    [[nodiscard]] int Day() const;        // 1..31
    [[nodiscard]] int DayOfWeek() const;  // Sunday = 0 .. Saturday = 6
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Microsecond() const;

    auto operator<=>(const DateTime&) const = default;
    bool operator==(const DateTime&) const = default;

private:
    using Value = std::chrono::local_time<std::chrono::microseconds>;
    explicit DateTime(Value value) : value(value) {}
    Value value{};
};
