#pragma once
// Colours from HTML colour texts, as the data tables write them ("#RRGGBB" or "#RRGGBBAA").

#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace engine {

class ColorUtility {
public:
    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. False (and `color` untouched) for anything else.
    [[nodiscard]] static bool TryParseHtmlString(std::string_view text, Color& color);
    // The colour of the text, or fully transparent black when it does not parse.
    [[nodiscard]] static Color ParseHtmlString(std::string_view text);
    // "RRGGBB" / "RRGGBBAA" (no '#'), each channel rounded to 0..255.
    [[nodiscard]] static std::string ToHtmlStringRGB(const Color& color);
    [[nodiscard]] static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
