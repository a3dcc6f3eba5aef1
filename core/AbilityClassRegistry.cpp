/*
 * Keeps one map from class name to factory, which Register fills and Create calls for a new object
 * each time.
 */
#include "core/AbilityClassRegistry.h"

#include <map>

namespace {

// The map is built on first use, so a registration made during static initialisation already finds
// it.
std::map<std::string, AbilityClassRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, AbilityClassRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void AbilityClassRegistry::Register(std::string className, Factory factory) {
    Factories()[std::move(className)] = std::move(factory);
}

bool AbilityClassRegistry::IsRegistered(std::string_view className) {
    return Factories().find(className) != Factories().end();
}

std::unique_ptr<Config::AbilityBase> AbilityClassRegistry::Create(std::string_view className) {
    const auto found = Factories().find(className);
    // A name registered with an empty factory gives null too, although IsRegistered reports true
    // for it.
    if (found == Factories().end() || !found->second) return nullptr;
    return found->second();
}

std::vector<std::string> AbilityClassRegistry::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

void AbilityClassRegistry::Clear() { Factories().clear(); }
