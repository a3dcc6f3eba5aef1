#pragma once
// One equip slot of the equipment page: the empty slot's type mark, or the card of the item that occupies it; a tap
// on either opens the slot detail. Its badge shows "Equip{order}".

#include "engine/core/Component.h"
#include "progression/EquipManager.h"

class ItemUICtrl;
class UIButton;
namespace Config {
struct EquipOrderBase;
}
namespace engine {
class Image;
class Transform;
}  // namespace engine

class EquipSlotUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 132;

    int order = -1;  // the equip order it stands for
    engine::Ref<engine::Image> slotTypeIcon;
    engine::Ref<ItemUICtrl> itemUICtrl;
    engine::Ref<UIButton> buttonSlot;

    // The slot for equip order `order` at `position` of `parent`.
    static EquipSlotUICtrl& Create(engine::Transform& parent, int order, engine::Vector2 position);

    void InitUI(const Config::EquipOrderBase& row);
    void Equip(ItemHandle item);
    void Unequip();
    void ButtonSlotCallback();
};
