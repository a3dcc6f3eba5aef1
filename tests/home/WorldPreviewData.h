#pragma once
// The chapter previews' asset list ("WorldUIPrefab") in the tests' copy of the shipped data. That list also holds
// combat's templates, whose types the foundation's copy does not know, so the copy leaves the list out; the home
// screen's chapter screens need it.

#include "FoundationData.h"
#include "combat/CombatComponents.h"
#include "core/GameResource.h"

#include <filesystem>

namespace testing_support {

// Registers combat's components, adds the list to the copy and loads the asset lists again.
inline void AddWorldPreviews() {
    namespace fs = std::filesystem;
    RegisterCombatComponents();
    const fs::path target = FoundationDataDir() / "Templates" / "WorldUIPrefab";
    if (!fs::exists(target)) {
        fs::copy(fs::path(STILLSHOT_SOURCE_DATA_DIR) / "Templates" / "WorldUIPrefab", target,
                 fs::copy_options::recursive);
    }
    GameResource::Clear();
    GameResource::Init();
}

}  // namespace testing_support
