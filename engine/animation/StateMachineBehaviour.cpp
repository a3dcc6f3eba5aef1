/*
 * Maps names to factories in one process-wide table; Add replaces an entry of the same name, and
 * Create runs the stored factory on each call.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace engine {

namespace {
// Built on first use, so a static initialiser elsewhere can already register.
std::unordered_map<std::string, StateMachineBehaviours::Factory>& Factories() {
    static std::unordered_map<std::string, StateMachineBehaviours::Factory> factories;
    return factories;
}
}  // namespace

void StateMachineBehaviours::Add(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view name) {
    auto it = Factories().find(std::string(name));
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
