#pragma once
// The name of a C++ type as written in the source ("GameUpdate", "Data::User"), for object names and store keys.

#include <string>
#include <typeinfo>

[[nodiscard]] std::string TypeName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string TypeName() {
    return TypeName(typeid(T));
}
