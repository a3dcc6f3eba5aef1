#pragma once
// The base of every config row: a row fills itself from one line of its table (ReadData) with the cell
// parsers below. Cells are separated by "|", list elements by ",". Numbers are read in the C locale
// whatever the device's settings; a cell that does not parse reads as 0 (false for booleans).

#include "core/EnumNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalData {
public:
    virtual ~LocalData() = default;

    // Fill the row from its text; throws ConfigFormatError when the row has fewer cells than it reads.
    virtual void ReadData(const std::string& text) = 0;

    // Cell parsers. Blanks around a number or boolean are allowed.
    [[nodiscard]] static int getInteger(std::string_view text);
    [[nodiscard]] static float getFloat(std::string_view text);
    // "true" / "false" in any letter case.
    [[nodiscard]] static bool getBoolean(std::string_view text);
    // Split at every ","; each piece through getInteger ("1,,3" -> 1, 0, 3). The empty text gives no element.
    [[nodiscard]] static std::vector<int> getIntegerArray(std::string_view text);
    // Split at every "|"; pieces are kept as they stand, empty ones included.
    [[nodiscard]] static std::vector<std::string> getStringArray(std::string_view text);
    // A value by its exact, case-sensitive name, or by its number; anything else gives value 0.
    template <class E>
    [[nodiscard]] static E getEnum(std::string_view text);

    // The same number syntax, telling a bad cell apart from 0 (for the data checker).
    [[nodiscard]] static std::optional<int> TryParseInteger(std::string_view text);
    [[nodiscard]] static std::optional<float> TryParseFloat(std::string_view text);
    [[nodiscard]] static std::optional<bool> TryParseBoolean(std::string_view text);

    // The blanks that surround numbers and end lines: space, tab, line feed, carriage return, vertical tab,
    // form feed.
    [[nodiscard]] static bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

protected:
    // The cells of a row; throws ConfigFormatError when there are fewer than `count`.
    [[nodiscard]] static std::vector<std::string> ReadCells(const std::string& text, std::size_t count);
};

template <class E>
E LocalData::getEnum(std::string_view text) {
    if (const auto named = engine::EnumFromName<E>(text)) return *named;
    // A number names a value only when the enumeration has it: an undefined value would reach switch
    // statements that know none of it.
    if (const auto number = TryParseInteger(text); number && engine::IsNamedEnumValue<E>(*number)) {
        return static_cast<E>(*number);
    }
    return E{};
}
