/*
 * Shows the hero with a weapon in hand by switching between images made in advance. Create adds
 * one hidden image per distinct weapon look and names it after the look's number, and
 * SetHeroWeapon later picks one by that name.
 */
#include "progression/EquipHeroUICtrl.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "engine/ui/Image.h"
#include "progression/ItemType.h"
#include "progression/ProgressionUI.h"

#include <set>
#include <string>

EquipHeroUICtrl& EquipHeroUICtrl::Create(engine::Transform& parent, const Placement& placement) {
    engine::Image& stage = UIFactory::Panel("EquipHeroUICtrl", parent, placement, {0.20f, 0.25f, 0.42f, 0.6f}, 150);
    stage.raycastTarget = false;
    engine::Image& hero = ProgressionUI::Icon("Hero", stage.transform(), Placement::Centre({0, 10}, {220, 220}));
    ProgressionUI::SetArt(hero, "CommonUI", "IconHeroUI_1");
    EquipHeroUICtrl& ctrl = stage.gameObject().AddComponent<EquipHeroUICtrl>();
    // one model per weapon look, in the hero's hand
    std::set<int> looks;
    // The set drops repeated looks, so rows with idUnique 101, 101 and 102 give two images.
    // Without the item config no images are made.
    if (const auto* items = GameConfig::Get<Config::Item>()) {
        for (const auto& row : items->listData) {
            if (row.type == static_cast<int>(ItemType::Weapon)) looks.insert(row.idUnique);
        }
    }
    for (const int look : looks) {
        engine::Image& model =
            ProgressionUI::Icon(std::to_string(look), stage.transform(), Placement::Centre({92, -40}, {120, 120}));
        ProgressionUI::SetArt(model, "EquipIcon", "ItemIcon_" + std::to_string(look));
        model.gameObject().SetActive(false);
        ctrl.weaponSlot.emplace_back(&model.gameObject());
    }
    return ctrl;
}

// Expects the look's number as text, such as "101". Every slot is visited, so the previous weapon
// is hidden in the same pass, and a name that matches nothing leaves the hand empty.
void EquipHeroUICtrl::SetHeroWeapon(const std::string& weaponName) {
    for (const auto& slot : weaponSlot) {
        if (engine::GameObject* model = slot.Get()) model->SetActive(model->name == weaponName);
    }
}
