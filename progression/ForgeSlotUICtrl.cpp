/*
 * Shows one forge slot as a button with a glow, a plus sign and a nested item card. The card's
 * handle is the slot's record of what it holds: Insert fills the card and lights the glow, Remove
 * undoes both, and 0 means empty. A tap on the filled card runs ForgeSlotCallback, which hands the
 * card to onTap, so the owner carries out the removal.
 */
#include "progression/ForgeSlotUICtrl.h"

#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

ForgeSlotUICtrl& ForgeSlotUICtrl::Create(engine::Transform& parent, engine::Vector2 position) {
    UIButton& button = UIFactory::Button("ForgeSlot", parent, Placement::Centre(position, {140, 140}), UIStyle::well);
    button.soundName.clear();
    engine::Image& glow = UIFactory::Panel("Glow", button.transform(), Placement::Fill(-10), {1, 0.8f, 0.3f, 0.5f}, 30);
    glow.raycastTarget = false;
    glow.transform().SetSiblingIndex(0);
    UIFactory::Label("Plus", button.transform(), "+", 60, UIStyle::textSoft);
    ItemUICtrl& card = ItemUICtrl::Create(button.transform());
    ForgeSlotUICtrl& slot = button.gameObject().AddComponent<ForgeSlotUICtrl>();
    slot.glow = &glow.gameObject();
    slot.itemUICtrl = &card;
    return slot;
}

void ForgeSlotUICtrl::InitUI() {
    if (ItemUICtrl* card = itemUICtrl.Get()) {
        if (UIButton* button = card->buttonUI.Get()) button->RemoveAllListeners();
    }
    Remove();
}

void ForgeSlotUICtrl::Insert(ItemHandle item) {
    ItemUICtrl* card = itemUICtrl.Get();
    if (!card) return;
    if (engine::GameObject* light = glow.Get()) light->SetActive(true);
    card->gameObject().SetActive(true);
    const engine::Ref<ForgeSlotUICtrl> self(this);
    card->InitUI(item, [self] {
        if (ForgeSlotUICtrl* slot = self.Get()) slot->ForgeSlotCallback();
    });
    // Comes after the card's InitUI, which switches the border off along with the other overlays.
    card->Panel(true, false, false);
}

void ForgeSlotUICtrl::Remove() {
    if (engine::GameObject* light = glow.Get()) light->SetActive(false);
    if (ItemUICtrl* card = itemUICtrl.Get()) {
        // Clear sets the handle to 0, which GetItemData then reports as a free slot.
        card->Clear();
        card->gameObject().SetActive(false);
    }
}

ItemHandle ForgeSlotUICtrl::GetItemData() const {
    const ItemUICtrl* card = itemUICtrl.Get();
    return card ? card->itemData() : 0;
}

void ForgeSlotUICtrl::ForgeSlotCallback() {
    ItemUICtrl* card = itemUICtrl.Get();
    if (card && card->itemData() != 0 && onTap) onTap(*card);
}
