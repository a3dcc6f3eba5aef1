#pragma once
// The equipment page: the equip slots with the equipped items, the hero's health and damage totals, the material
// stacks, and the forge and dismantle buttons.

#include "engine/core/Component.h"

class EquipmentUIScreen : public engine::Behaviour {
public:
    void InitUI();
    void UpdateEquippedUI();
    void UpdateMaterialUI();
    void UpdateAttribute(int hp, int damage);
};
