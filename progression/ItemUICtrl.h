#pragma once
// An item card: the item's art on the frame of its quality, its level, and four overlays (border, lock, dimming,
// glow). It names its item by handle, so it never mistakes a copy for the item. Pooled; the screens make copies of
// the template from Create.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "progression/EquipManager.h"

#include <functional>

class UIButton;
class UIText;
namespace engine {
class Image;
class Transform;
}  // namespace engine

class ItemUICtrl : public engine::Behaviour {
public:
    static constexpr float size = 116;

    engine::Ref<engine::Image> itemCard;  // the quality frame
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<UIText> labelLevel;  // its key, formatted with the level
    engine::Ref<UIButton> buttonUI;
    engine::Ref<engine::GameObject> itemBorder;
    engine::Ref<engine::GameObject> panelLocked;
    engine::Ref<engine::GameObject> panelDisable;
    engine::Ref<engine::GameObject> itemUIEffect;

    // The card template under `parent` (inactive while its parent is).
    static ItemUICtrl& Create(engine::Transform& parent);

    // The item shown (0 = none) and, while it is owned, its record.
    [[nodiscard]] ItemHandle itemData() const { return itemData_; }
    [[nodiscard]] Data::ItemBase* Item() const;

    // Shows `item`; a tap runs `onClick` (nothing when empty). Glow and overlays off.
    void InitUI(ItemHandle item, std::function<void()> onClick);
    // Forgets the item: nothing shown, no tap.
    void Clear();
    void UpdateUI();
    void Panel(bool border, bool locked, bool disable);
    void EffectEnable(bool value);

private:
    ItemHandle itemData_ = 0;
};
