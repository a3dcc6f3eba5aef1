#pragma once
// The text names of an enumeration's values, in value order from 0. Specialised next to each enumeration
// that is read by name from a config table (LocalData::getEnum).

#include <array>
#include <string_view>

template <class E>
struct EnumNames;
