#pragma once
// The hero preview of the equipment page: shows the model of the equipped weapon.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

class EquipHeroUICtrl : public engine::Behaviour {
public:
    // The weapon models, each named after the idUnique of the item it shows.
    std::vector<engine::Ref<engine::GameObject>> weaponSlot;

    // Every model is active exactly when its name is `weaponName` (empty: none).
    void SetHeroWeapon(const std::string& weaponName);
};
