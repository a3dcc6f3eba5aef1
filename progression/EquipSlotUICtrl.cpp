/*
 * Builds one equip slot as a button that holds a type mark, an item card and a badge, and switches
 * it between empty and occupied. Create leaves the slot empty and without a tap handler; InitUI
 * then sets the mark from the table row and binds the tap. Taps on the button and on the card both
 * end in ButtonSlotCallback, which hands the detail popup the slot's order, not an item.
 */
#include "progression/EquipSlotUICtrl.h"

#include "core/Config.h"
#include "core/NoticeNode.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

#include <string>

EquipSlotUICtrl& EquipSlotUICtrl::Create(engine::Transform& parent, int order, engine::Vector2 position) {
    UIButton& button = UIFactory::Button("EquipSlot" + std::to_string(order), parent,
                                         Placement::Centre(position, {size, size}), UIStyle::well);
    engine::Transform& slot = button.transform();
    engine::Image& type = ProgressionUI::Icon("SlotType", slot, Placement::Fill(22));
    ItemUICtrl& card = ItemUICtrl::Create(slot);
    engine::RectTransform::Of(card)->SetSizeDelta({size - 8, size - 8});

    // the badge: a red dot that shows while the bag holds an item for this empty slot
    engine::RectTransform& badgeHolder = UIFactory::Rect("Notice", slot, Placement::TopRight({-6, -6}, {34, 34}));
    // The holder is off while the badge is put together, so NoticeNode has its key, "Equip2" for
    // order 2, before its object is switched on.
    badgeHolder.gameObject().SetActive(false);
    engine::Image& dot = UIFactory::Panel("Dot", badgeHolder, Placement::Fill(), UIStyle::close, 17);
    dot.raycastTarget = false;
    UIFactory::Label("Mark", dot.transform(), "!", 26).fontStyle = engine::FontStyle::Bold;
    auto& notice = badgeHolder.gameObject().AddComponent<NoticeNode>();
    notice.listKeyNode = {"Equip" + std::to_string(order)};
    badgeHolder.gameObject().SetActive(true);

    EquipSlotUICtrl& ctrl = button.gameObject().AddComponent<EquipSlotUICtrl>();
    ctrl.order = order;
    ctrl.slotTypeIcon = &type;
    ctrl.itemUICtrl = &card;
    ctrl.buttonSlot = &button;
    ctrl.Unequip();
    return ctrl;
}

void EquipSlotUICtrl::InitUI(const Config::EquipOrderBase& row) {
    order = row.order;
    if (engine::Image* icon = slotTypeIcon.Get()) {
        ProgressionUI::SetArt(*icon, "CommonUI", "IconEquipSlotUI_" + std::to_string(row.itemType));
    }
    if (UIButton* button = buttonSlot.Get()) {
        // Clearing first keeps a repeated InitUI from adding a second handler that would open the
        // detail twice per tap.
        button->RemoveAllListeners();
        button->AddListener(UIButton::Callback(this, &EquipSlotUICtrl::ButtonSlotCallback));
    }
}

void EquipSlotUICtrl::Equip(ItemHandle item) {
    ItemUICtrl* card = itemUICtrl.Get();
    if (!card) return;
    card->gameObject().SetActive(true);
    // The card keeps this callback, so it captures a Ref that is checked at the tap instead of a
    // bare this.
    const engine::Ref<EquipSlotUICtrl> self(this);
    card->InitUI(item, [self] {
        if (EquipSlotUICtrl* slot = self.Get()) slot->ButtonSlotCallback();
    });
    card->Panel(true, false, false);
}

void EquipSlotUICtrl::Unequip() {
    ItemUICtrl* card = itemUICtrl.Get();
    if (!card) return;
    // The card is emptied and hidden, not destroyed, so the next Equip can fill the same one.
    card->Clear();
    card->gameObject().SetActive(false);
}

void EquipSlotUICtrl::ButtonSlotCallback() {
    if (EquipInfoUIScreen* detail = PopupManager::Get<EquipInfoUIScreen>()) detail->InitUI(order);
}
