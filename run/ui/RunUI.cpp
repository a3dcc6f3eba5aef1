/*
 * Looks up an ability's config row by id and takes its icon, name or description from it.
 */
#include "run/ui/RunUI.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

// Returns null, with an error logged, both when the table is absent and when it has no such id.
const Config::AbilityBase* RunUI::AbilityRow(int abilityID) {
    const auto* table = GameConfig::Get<Config::Ability>();
    const Config::AbilityBase* row = table ? table->GetData(abilityID) : nullptr;
    if (!row) engine::Debug::LogError("ability " + std::to_string(abilityID) + ": no row in DataCSV/AbilityConfig");
    return row;
}

// An unknown id hides the image, so no earlier icon stays on show.
void RunUI::SetAbilityIcon(engine::Image& image, int abilityID) {
    const Config::AbilityBase* row = AbilityRow(abilityID);
    if (!row) {
        image.gameObject().SetActive(false);
        return;
    }
    ProgressionUI::SetArt(image, "AbilityIcon", row->className);
}

std::string RunUI::AbilityName(int abilityID) {
    const Config::AbilityBase* row = AbilityRow(abilityID);
    return row ? row->name : std::string();
}

// An unknown id gives an empty text, as with the name.
std::string RunUI::AbilityDescription(int abilityID) {
    const Config::AbilityBase* row = AbilityRow(abilityID);
    return row ? row->des : std::string();
}
