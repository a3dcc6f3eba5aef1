#pragma once
// One slot of the forge: empty, or holding a queued item (glowing, its card bordered); a tap on a filled slot takes
// that item out again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "progression/EquipManager.h"

#include <functional>

class ItemUICtrl;
namespace engine {
class Transform;
}

class ForgeSlotUICtrl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> glow;
    engine::Ref<ItemUICtrl> itemUICtrl;
    // What a tap on the filled slot does (the forge's removal of that item).
    std::function<void(ItemUICtrl&)> onTap;

    static ForgeSlotUICtrl& Create(engine::Transform& parent, engine::Vector2 position);

    void InitUI();
    void Insert(ItemHandle item);
    void Remove();
    [[nodiscard]] ItemHandle GetItemData() const;
    void ForgeSlotCallback();
};
