#pragma once
// The hero preview of the equipment page: the hero with the model of the equipped weapon in hand.

#include "core/ui/UIFactory.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

class EquipHeroUICtrl : public engine::Behaviour {
public:
    // The weapon models, each named after the idUnique of the item it shows.
    std::vector<engine::Ref<engine::GameObject>> weaponSlot;

    // The preview under `parent` with a model of every weapon look of the item table.
    static EquipHeroUICtrl& Create(engine::Transform& parent, const Placement& placement);

    // Every model is active exactly when its name is `weaponName` (empty: none).
    void SetHeroWeapon(const std::string& weaponName);
};
