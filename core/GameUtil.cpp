/*
 * Builds texts from a format and its arguments, and converts seconds to spans and dates.
 * CreateString copies ordinary characters, hands each opening brace to ParsePlaceholder, lets
 * FormattedText turn the argument into text by its spec, and pads the result through
 * AppendAligned. Numbers with fixed decimals and digit patterns meet in FixedText, which works on
 * decimal digits instead of binary arithmetic. Failures travel back as nullopt and end in plain
 * text or in the rest of the format.
 */
#include "core/GameUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

// Cleared at the start of each CreateString and not at its end, so its capacity serves the next
// call. Callers receive a copy, which a later call cannot change.
std::string GameUtil::stringBuilder;

namespace {

// Largest alignment width and precision a placeholder may ask for; beyond it the placeholder is broken.
constexpr int maxWidth = 1000;
constexpr int maxPrecision = 99;

// The spec is a view into the format text and is valid only as long as that text.
struct Placeholder {
    std::size_t index = 0;
    int alignment = 0;  // > 0 pads on the left, < 0 on the right
    std::string_view spec;
    std::size_t end = 0;  // just past the closing brace
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to `limit` as a non-negative decimal number at `at`; nullopt when there is no digit or it is
// above the limit.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at, int limit) {
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    long long value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10 + (text[at] - '0');
        // Checked after every digit, so a long run of digits stops here well before the value
        // could overflow.
        if (value > limit) return std::nullopt;
        ++at;
    }
    return static_cast<int>(value);
}

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

// The placeholder that opens at format[open] == '{', or nullopt when it is broken.
std::optional<Placeholder> ParsePlaceholder(std::string_view format, std::size_t open) {
    Placeholder item;
    std::size_t at = open + 1;
    // No space may stand before the index: "{ 0}" is broken, while "{0 }" is accepted.
    const auto index = ReadNumber(format, at, 1'000'000);
    if (!index) return std::nullopt;
    item.index = static_cast<std::size_t>(*index);
    SkipSpaces(format, at);
    if (at < format.size() && format[at] == ',') {
        ++at;
        SkipSpaces(format, at);
        const bool left = at < format.size() && format[at] == '-';
        if (left) ++at;
        const auto width = ReadNumber(format, at, maxWidth);
        if (!width) return std::nullopt;
        // The sign carries the side: "{0,-5}" gives -5, text first and spaces after it.
        item.alignment = left ? -*width : *width;
        SkipSpaces(format, at);
    }
    if (at < format.size() && format[at] == ':') {
        // The spec runs to the next brace of either kind, and an opening one breaks the
        // placeholder. "{0:}" has an empty spec and prints the plain text.
        const std::size_t close = format.find_first_of("{}", at + 1);
        if (close == std::string_view::npos || format[close] != '}') return std::nullopt;
        item.spec = format.substr(at + 1, close - at - 1);
        at = close;
    }
    if (at >= format.size() || format[at] != '}') return std::nullopt;
    item.end = at + 1;
    return item;
}

void InsertGroupSeparators(std::string& digits) {
    // Works from the right, so an insertion does not move the places still to come: "1234567"
    // becomes "1234,567", then "1,234,567". The signed type lets a text of fewer than three digits
    // start below 0 and skip the loop.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
}

// A number with exactly `decimals` decimals, rounded half away from zero on its exact decimal value; thousands
// grouped when asked; at least `minIntegerDigits` integer digits. A result of zero carries no sign.
std::string FixedText(double value, int decimals, bool group, int minIntegerDigits = 1) {
    // The exact decimal expansion of a double needs at most 1074 decimals.
    std::string exact(1500, '\0');
    // The largest double has 309 integer digits; with the point and 1074 decimals that is 1384
    // characters, which fit into the 1500. The sign is left out here and decided after rounding.
    const auto [end, ec] =
        std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value), std::chars_format::fixed, 1074);
    if (ec != std::errc()) return "0";
    exact.resize(static_cast<std::size_t>(end - exact.data()));
    const std::size_t dot = exact.find('.');
    // Integer and kept decimals become one run of digits without the point, so a carry can pass
    // from the decimals into the integer part.
    std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit decides alone, as the expansion is exact: 0.125 with two decimals
    // gives "012", then 5, so 0.13. This digit exists only while `decimals` is below 1074.
    if (exact[dot + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
        // Every digit was a 9 and is now 0: 9.96 with one decimal goes from "99" to "00" to "100",
        // which is split into 10.0 below.
        if (at == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[at - 1];
        }
    }
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(integer.size());
    // Strips all leading zeros, even the only one; the padding below restores as many as asked.
    // With a minimum of 0, 0.5 comes out as ".50" at two decimals.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (static_cast<int>(integer.size()) < minIntegerDigits) {
        integer.insert(0, static_cast<std::size_t>(minIntegerDigits) - integer.size(), '0');
    }
    if (group) InsertGroupSeparators(integer);
    // Judged on the rounded digits, so -0.04 with one decimal prints "0.0" and not "-0.0".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero) ? "-" : "";
    text += integer;
    if (decimals > 0) text += "." + fraction;
    return text;
}

// The shortest text that reads back as the same number; exponent form outside [1e-5, 1e15).
template <class Float>
std::string PlainFloatText(Float value) {
    char buffer[64];
    const Float magnitude = std::fabs(value);
    // Zero is named separately because it lies below 1e-5 and would otherwise get the exponent
    // form.
    const bool fixed = magnitude == 0 || (magnitude >= Float(1e-5) && magnitude < Float(1e15));
    // Works in the argument's own type: 0.1f prints "0.1", where a widened double would show the
    // float's extra digits.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         fixed ? std::chars_format::fixed : std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    if (const std::size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string PlainText(const FormatArg::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                // Has to come before the last branch, where to_string would print a bool as 1 or
                // 0.
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<V>) {
                return PlainFloatText(v);
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// A digit pattern such as "00", "0.0#" or "#,##0": '0' is a digit always shown, '#' one shown when needed,
// ',' in the integer part groups thousands. nullopt for anything else.
std::optional<std::string> PatternText(double number, std::string_view pattern) {
    if (pattern.find_first_not_of("0#.,") != std::string_view::npos) return std::nullopt;
    const std::size_t dot = pattern.find('.');
    const std::string_view integer = pattern.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // A trailing "," scales by a thousand and a second "." is literal text: not supported.
    if (integer.empty() || integer.back() == ',' || fraction.find_first_of(".,") != std::string_view::npos) {
        return std::nullopt;
    }
    const int minInteger = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
    const int minDecimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
    const int maxDecimals = static_cast<int>(fraction.size());
    // 1234.5 under "#,##0.0#" has one to two decimals and grouping: "1,234.50" here, "1,234.5"
    // after the trimming below.
    std::string text = FixedText(number, maxDecimals, integer.find(',') != std::string_view::npos, minInteger);
    if (maxDecimals > minDecimals) {
        std::size_t keep = text.size();
        int removable = maxDecimals - minDecimals;
        while (removable-- > 0 && text[keep - 1] == '0') --keep;
        // Once all decimals are gone the point goes too: 3 under "0.##" turns from "3.00" into
        // "3". Zero under "#.##" ends as an empty text.
        if (text[keep - 1] == '.') --keep;
        text.resize(keep);
    }
    return text;
}

// The value must hold one of the two integer types, which FormattedText checks first; for another
// type std::get would throw.
std::string IntegerText(const FormatArg::Value& value, char kind, std::optional<int> precision) {
    const bool negative = std::holds_alternative<std::int64_t>(value) && std::get<std::int64_t>(value) < 0;
    // Negating as unsigned also works for the smallest 64-bit value, whose positive counterpart
    // does not fit the signed type.
    const std::uint64_t magnitude = std::holds_alternative<std::int64_t>(value)
                                        ? (negative ? 0 - static_cast<std::uint64_t>(std::get<std::int64_t>(value))
                                                    : static_cast<std::uint64_t>(std::get<std::int64_t>(value)))
                                        : std::get<std::uint64_t>(value);
    if (kind == 'X') {
        // Negative numbers print their 32-bit (or 64-bit when wider) two's complement.
        std::uint64_t bits = magnitude;
        if (negative) {
            const std::int64_t signedValue = std::get<std::int64_t>(value);
            // The size of the value counts, not the argument's type: -1 prints FFFFFFFF even from
            // a 64-bit argument, and -2147483649 prints FFFFFFFF7FFFFFFF.
            bits = signedValue >= INT32_MIN ? static_cast<std::uint32_t>(signedValue)
                                            : static_cast<std::uint64_t>(signedValue);
        }
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
        std::string text(buffer, end);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (precision && static_cast<int>(text.size()) < *precision) text.insert(0, *precision - text.size(), '0');
        return text;
    }
    std::string digits = std::to_string(magnitude);
    // Padded before the sign is added, so the precision counts digits only: -5 with "D3" is
    // "-005".
    if (precision && static_cast<int>(digits.size()) < *precision) digits.insert(0, *precision - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// The value formatted by `spec`; the plain text when that format does not fit the value.
std::string FormattedText(const FormatArg::Value& value, std::string_view spec) {
    const bool integer = std::holds_alternative<std::int64_t>(value) || std::holds_alternative<std::uint64_t>(value);
    const bool floating = std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
    // Bools, texts and the empty value ignore their spec.
    if (spec.empty() || (!integer && !floating)) return PlainText(value);
    // Used by F, N and the patterns, so integers beyond 2^53 may lose their last digits there:
    // 9007199254740993 with "N0" ends in 992. D and X read the integer itself.
    const double number = std::visit(
        [](const auto& v) -> double {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) {
                return static_cast<double>(v);
            } else {
                return 0.0;
            }
        },
        value);

    // Standard specs: a letter and an optional precision.
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    std::optional<int> precision;
    bool standard = std::isalpha(static_cast<unsigned char>(spec[0])) != 0;
    if (standard && spec.size() > 1) {
        std::size_t at = 1;
        precision = ReadNumber(spec, at, maxPrecision);
        // The digits must reach the end of the spec. "D2x" is therefore not standard, is refused
        // as a pattern as well, and prints the plain text.
        standard = precision && at == spec.size();
    }
    if (standard) {
        switch (kind) {
            case 'D':
            case 'X':
                return integer ? IntegerText(value, kind, precision) : PlainText(value);
            case 'F':
                return FixedText(number, precision.value_or(2), false);
            case 'N':
                return FixedText(number, precision.value_or(2), true);
            case 'G':
                return PlainText(value);
            default:
                return PlainText(value);
        }
    }
    return PatternText(number, spec).value_or(PlainText(value));
}

void AppendAligned(std::string& out, const std::string& text, int alignment) {
    const int width = std::abs(alignment);
    // The width counts chars, not visible letters, and a longer text is never cut. "42" with
    // alignment 5 gets three spaces in front.
    const std::size_t pad = static_cast<int>(text.size()) < width ? static_cast<std::size_t>(width) - text.size() : 0;
    if (alignment > 0) out.append(pad, ' ');
    out += text;
    if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

std::string GameUtil::CreateString(std::string_view format, std::span<const FormatArg> args) {
    std::string& out = stringBuilder;
    out.clear();
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        const bool doubled = at + 1 < format.size() && format[at + 1] == c;
        if (c == '}') {
            // "}}" is one brace; a lone one is printed as it stands.
            out += '}';
            at += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        // Tested before the placeholder, so "{{0}" prints "{0}": one brace from the pair, then the
        // lone closing brace as it stands.
        if (doubled) {
            out += '{';
            at += 2;
            continue;
        }
        const auto item = ParsePlaceholder(format, at);
        if (!item || item->index >= args.size()) {
            // What was already filled in stays: "a{0}b{9}c" with the single argument x gives
            // "axb{9}c".
            out.append(format.substr(at));
            break;
        }
        AppendAligned(out, FormattedText(args[item->index].value, item->spec), item->alignment);
        at = item->end;
    }
    return out;
}

std::string GameUtil::CreateString(std::initializer_list<FormatArg> parts) {
    std::string& out = stringBuilder;
    out.clear();
    // Parts are not read as formats, so braces in them are printed unchanged.
    for (const auto& part : parts) out += PlainText(part.value);
    return out;
}

GameUtil::TimeSpan GameUtil::ToTimespan(int seconds) {
    // 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds. Division truncates towards zero,
    // so a negative span has no positive field: -61 is -1 minute and -1 second.
    return {seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60, seconds % 60};
}

std::chrono::sys_seconds GameUtil::ToDateTime(std::int64_t timestamp) {
    // Timestamps before 1970 are negative: -1 is 1969-12-31 23:59:59 UTC.
    return std::chrono::sys_seconds(std::chrono::seconds(timestamp));
}

std::int64_t GameUtil::ToTimestamp(std::chrono::sys_seconds dateTime) { return dateTime.time_since_epoch().count(); }
