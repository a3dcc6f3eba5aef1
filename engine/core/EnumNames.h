#pragma once
// The text names of an enumeration's values, in value order from 0. Specialise it next to an enumeration that
// templates or config tables name by text:
//
//   template <> struct engine::EnumNames<UnitType> {
//       static constexpr std::array<std::string_view, 3> names{"Hero", "Monster", "Summon"};
//   };
//
// Template fields of a named enumeration read the name ("Summon") or its number; others read the number only.

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

// The value of a name, or nothing for a name the enumeration does not have.
template <class E>
[[nodiscard]] std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The name of a value; "" for a value outside the list.
template <class E>
[[nodiscard]] std::string_view EnumToName(E value) {
    const auto& names = EnumNames<E>::names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view();
}

// Whether a number is one of the named values.
template <class E>
[[nodiscard]] bool IsNamedEnumValue(long long number) {
    return number >= 0 && static_cast<std::size_t>(number) < EnumNames<E>::names.size();
}

}  // namespace engine
