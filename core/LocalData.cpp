/*
 * Reads the text cells of config tables as numbers, booleans and lists. The TryParse functions
 * hold the syntax and report a bad cell as nullopt; the get functions wrap them and turn that into
 * 0 or false. The list functions split the text at their separator, and ReadCells builds on
 * getStringArray and throws when a row is too short.
 */
#include "core/LocalData.h"

#include "core/ConfigFormatError.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The result is a view into the caller's characters, so it is valid only as long as they are; a
// text of blanks alone becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && LocalData::IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && LocalData::IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading "+"; accept one in front of a digit or decimal point.
std::string_view SkipPlus(std::string_view text) {
    // In "+-5" the plus stays, and from_chars then rejects the text.
    if (text.size() >= 2 && text[0] == '+' && (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.')) {
        text.remove_prefix(1);
    }
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::optional<int> LocalData::TryParseInteger(std::string_view text) {
    text = SkipPlus(Trim(text));
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12x" instead of reading 12. A number too large for int sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> LocalData::TryParseFloat(std::string_view text) {
    text = SkipPlus(Trim(text));
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // "inf" and "nan" are not numbers a table can mean.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> LocalData::TryParseBoolean(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

int LocalData::getInteger(std::string_view text) { return TryParseInteger(text).value_or(0); }

float LocalData::getFloat(std::string_view text) { return TryParseFloat(text).value_or(0.0f); }

bool LocalData::getBoolean(std::string_view text) { return TryParseBoolean(text).value_or(false); }

std::vector<int> LocalData::getIntegerArray(std::string_view text) {
    std::vector<int> values;
    // The loop pushes a piece even when it finds no comma, so without this exit an empty text
    // would give one 0.
    if (text.empty()) return values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        values.push_back(getInteger(text.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return values;
}

std::vector<std::string> LocalData::getStringArray(std::string_view text) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // A closing bar adds an empty cell: "a|b|" gives "a", "b" and "".
        cells.emplace_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return cells;
}

std::vector<std::string> LocalData::ReadCells(const std::string& text, std::size_t count) {
    auto cells = getStringArray(text);
    // Surplus cells pass. The row does not know its file or line; the table's Parse adds both
    // through At.
    if (cells.size() < count) {
        throw ConfigFormatError::InRow("short row: " + std::to_string(cells.size()) + " cells, " +
                                       std::to_string(count) + " needed");
    }
    return cells;
}
