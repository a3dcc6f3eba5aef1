#pragma once
// The day rule of the daily features (gifts, calendar, supply pack): each keeps, as text, the midnight that began
// the day of its last daily reset; a new day has begun once the game clock is at least a whole day past that
// midnight. A mark that does not parse counts as a past day, so a damaged mark never freezes a feature for good.

#include "core/DateTime.h"

#include <string>

class DayMark {
public:
    static constexpr double daySeconds = 86400;

    enum class Change {
        First,  // no mark yet: the feature's first day
        Same,   // still the day of the mark
        New,    // a new day has begun (or the mark is damaged)
    };

    // How the game clock stands against `mark`.
    [[nodiscard]] static Change Check(const std::string& mark);
    // The mark of today: the game clock's midnight as text.
    [[nodiscard]] static std::string Today();
    // Whole seconds from the game clock to the next midnight, or to `moment` (0 once it has passed).
    [[nodiscard]] static int SecondsToTomorrow();
    [[nodiscard]] static int SecondsUntil(const DateTime& moment);
};
