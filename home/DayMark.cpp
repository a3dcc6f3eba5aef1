/*
 * Compares saved midnights and coming moments with GameNetwork's clock.
 */
#include "home/DayMark.h"

#include "core/GameNetwork.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

DayMark::Change DayMark::Check(const std::string& mark) {
    if (mark.empty()) return Change::First;
    const std::optional<DateTime> midnight = DateTime::Parse(mark);
    if (!midnight) {
        engine::Debug::LogWarning("daily reset mark \"" + mark + "\" is not a date; a new day begins");
        return Change::New;
    }
    // A mark is still today's at 86399 seconds and past at 86400; a clock behind the mark also
    // gives Same.
    return GameNetwork::Current().SecondsSince(*midnight) >= daySeconds ? Change::New : Change::Same;
}

std::string DayMark::Today() { return GameNetwork::Midnight().ToString(); }

int DayMark::SecondsToTomorrow() { return SecondsUntil(GameNetwork::Tomorrow()); }

int DayMark::SecondsUntil(const DateTime& moment) {
    // Fractions are dropped, so 59.9 seconds left reads 59.
    return std::max(0, static_cast<int>(std::trunc(moment.SecondsSince(GameNetwork::Current()))));
}
