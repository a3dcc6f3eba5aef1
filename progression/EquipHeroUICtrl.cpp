#include "progression/EquipHeroUICtrl.h"

void EquipHeroUICtrl::SetHeroWeapon(const std::string& weaponName) {
    for (const auto& slot : weaponSlot) {
        if (engine::GameObject* model = slot.Get()) model->SetActive(model->name == weaponName);
    }
}
