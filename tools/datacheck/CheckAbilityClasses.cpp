// Every ability row names an ability class that the code registers (combat's ability catalogue), and the
// abilities the code creates by id exist.
#include "combat/abilities/AbilityCatalogue.h"
#include "core/AbilityClassRegistry.h"
#include "core/Config.h"
#include "tools/datacheck/CheckSupport.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

// Ability ids the code creates by id: 11 by the shuriken passive, 13 to 16 by the ring abilities.
constexpr int abilitiesCreatedByCode[] = {11, 13, 14, 15, 16};

void CheckAbilityClasses(DataCheckContext& data) {
    const auto* abilities = data.Table<Config::Ability>();
    if (!abilities) return;
    AbilityCatalogue::Register();
    std::set<std::string, std::less<>> known;
    for (const auto& name : AbilityClassRegistry::RegisteredNames()) known.insert(name);
    for (std::size_t i = 0; i < abilities->listData.size(); ++i) {
        const auto& className = abilities->listData[i].className;
        if (known.find(className) == known.end()) {
            data.ReportRow(*abilities, i, "ability class \"" + className + "\" does not exist");
        }
    }
    for (int id : abilitiesCreatedByCode) {
        if (!abilities->GetData(id)) {
            data.ReportFile(*abilities, "ability " + std::to_string(id) + " is created by the code but has no row");
        }
    }
}

const DataCheckRegistration registration("abilities.classes", &CheckAbilityClasses);

}  // namespace
