#pragma once
// Float and wide-integer results of table formulas narrowed to int without undefined behaviour:
// out-of-range values clamp to the int range, NaN gives 0.

#include "engine/math/Math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Rounding {

[[nodiscard]] inline int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

[[nodiscard]] inline int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Toward zero.
[[nodiscard]] inline int TruncateToInt(float value) { return ClampToInt(std::trunc(static_cast<double>(value))); }

// To the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
[[nodiscard]] inline int RoundToInt(float value) { return ClampToInt(static_cast<double>(engine::math::Round(value))); }

}  // namespace Rounding
