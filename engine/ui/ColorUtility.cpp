/*
 * Converts between colours with float channels and hex texts. Parsing divides each byte by 255,
 * and formatting multiplies and rounds back, so a parsed text comes out with the same values.
 */
#include "engine/ui/ColorUtility.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The clamp keeps the result within 0..255, so each channel prints as exactly two digits and the
// buffers below suffice.
int Channel(float value) { return static_cast<int>(std::lround(math::Clamp01(value) * 255.0f)); }

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the short form, which fills three channels, is opaque.
    float channels[4] = {0, 0, 0, 1};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only once every digit has parsed, so a bad last digit cannot leave half a colour.
    color = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

Color ColorUtility::ParseHtmlString(std::string_view text) {
    Color color = Color::Clear();
    if (!TryParseHtmlString(text, color)) return Color::Clear();
    return color;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b));
    return buffer;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                  Channel(color.a));
    return buffer;
}

}  // namespace engine
