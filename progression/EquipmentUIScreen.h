#pragma once
// The equipment page: the equip slots around the hero preview, the hero's health and damage totals, the forge and
// dismantle buttons and the material stacks. A page of the home screen (a plain component, never stacked); drawn by
// EquipManager and by the forge and dismantle screens.

#include "core/Data.h"
#include "engine/core/Component.h"
#include "progression/EquipManager.h"

#include <vector>

class EquipSlotUICtrl;
class MaterialUICtrl;
class UIButton;
namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class EquipmentUIScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Text> labelHp;
    engine::Ref<engine::Text> labelDmg;
    engine::Ref<UIButton> buttonForge;
    engine::Ref<UIButton> buttonDismantle;
    engine::Ref<engine::RectTransform> materialContent;
    engine::Ref<MaterialUICtrl> materialUICtrl;                     // the material card template
    std::vector<engine::Ref<EquipSlotUICtrl>> listEquipSlotUICtrl;  // index = equip order

    // The page (inactive) under `parent`, with the hero preview it shows.
    static EquipmentUIScreen& Create(engine::Transform& parent);

    void InitUI();
    void UpdateEquippedUI();
    void UpdateMaterialUI();
    void UpdateAttribute(int hp, int damage);
    void Equip(const Data::ItemBase& item);
    void Unequip(int order);
    void AddMaterial(const Data::MaterialBase& stack);
    void ClearAllMaterial();

protected:
    // Badges on a page that was hidden have missed the notices sent meanwhile: they are sent again once it shows.
    void OnEnable() override;

private:
    void OpenForge();
    void OpenDismantle();
};
