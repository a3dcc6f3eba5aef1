#pragma once
// The ability classes by name. The ability table names the class of every ability (className); the
// catalogue registers each of its classes here with a factory, and abilities are made by that name.
// CatalogueNames lists every class the catalogue is designed to have, so the data can be checked before
// the catalogue itself is linked.

#include "core/ConfigAbility.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AbilityClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Config::AbilityBase>()>;

    // A second registration of a name replaces its factory.
    static void Register(std::string className, Factory factory);
    [[nodiscard]] static bool IsRegistered(std::string_view className);
    // A new object of the class; null for a name nobody registered.
    [[nodiscard]] static std::unique_ptr<Config::AbilityBase> Create(std::string_view className);
    // Registered names, sorted.
    [[nodiscard]] static std::vector<std::string> RegisteredNames();
    // Forget every registration (tests).
    static void Clear();

    // Every class name of the designed ability catalogue.
    [[nodiscard]] static std::span<const std::string_view> CatalogueNames();
};
