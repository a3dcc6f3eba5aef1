/*
 * Draws an inventory item as a card with a frame, an icon, a level and overlays. The card holds
 * the item's handle and looks the item up in EquipManager at each redraw, so it keeps no pointer
 * that could outlive the item. InitUI binds a handle and a tap action, redraws and resets the
 * overlays; Panel and EffectEnable therefore have to be called after it. Clear unbinds the card
 * for reuse.
 */
#include "progression/ItemUICtrl.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <string>

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(value);
}

}  // namespace

ItemUICtrl& ItemUICtrl::Create(engine::Transform& parent) {
    engine::Image& frame =
        UIFactory::Panel("ItemUICtrl", parent, Placement::Centre({0, 0}, {size, size}), {1, 1, 1, 1});
    frame.type = engine::Image::Type::Sliced;
    UIButton& button = frame.gameObject().AddComponent<UIButton>();
    engine::Transform& card = frame.transform();

    // Children are drawn in the order built here: the glow lies under the icon, and the locked and
    // disabled overlays cover icon, level and border.
    engine::Image& glow = UIFactory::Panel("Effect", card, Placement::Fill(-10), {1.0f, 0.85f, 0.3f, 0.55f}, 24);
    glow.raycastTarget = false;
    engine::Image& icon = ProgressionUI::Icon("Icon", card, Placement::Fill(14));
    UIText& level = UIFactory::Label<UIText>("Level", card, "", 22, UIStyle::text, engine::TextAnchor::LowerRight,
                                             Placement{{0, 0}, {1, 0}, {-10, 18}, {-16, 30}});
    level.fontStyle = engine::FontStyle::Bold;
    level.key = "label_lv"_key;
    UIFactory::FitToBox(level);
    engine::RectTransform& border = ProgressionUI::Frame("Border", card, -3, 5, {1, 0.92f, 0.45f, 1});
    engine::Image& locked = UIFactory::Panel("Locked", card, Placement::Fill(), {0.05f, 0.06f, 0.1f, 0.7f}, 18);
    locked.raycastTarget = false;
    ProgressionUI::Icon("Lock", locked.transform(), Placement::Centre({0, 0}, {48, 48}));
    engine::Image& disable = UIFactory::Panel("Disable", card, Placement::Fill(), {0.05f, 0.06f, 0.1f, 0.55f}, 18);
    disable.raycastTarget = false;
    UIFactory::Label("Check", disable.transform(), "\u2713", 56, UIStyle::gold).fontStyle = engine::FontStyle::Bold;

    ItemUICtrl& ctrl = frame.gameObject().AddComponent<ItemUICtrl>();
    ctrl.itemCard = &frame;
    ctrl.itemIcon = &icon;
    ctrl.labelLevel = &level;
    ctrl.buttonUI = &button;
    ctrl.itemBorder = &border.gameObject();
    ctrl.panelLocked = &locked.gameObject();
    ctrl.panelDisable = &disable.gameObject();
    ctrl.itemUIEffect = &glow.gameObject();
    // Starts the card plain, as the overlays built above would otherwise show.
    ctrl.Panel(false, false, false);
    ctrl.EffectEnable(false);
    return ctrl;
}

Data::ItemBase* ItemUICtrl::Item() const { return EquipManager::Instance().FindItem(itemData_); }

void ItemUICtrl::InitUI(ItemHandle item, std::function<void()> onClick) {
    itemData_ = item;
    if (UIButton* button = buttonUI.Get()) {
        // The old callback goes first, since pooled cards are bound repeatedly. A null onClick
        // leaves the card without a tap action, as on the forge's result screen.
        button->RemoveAllListeners();
        if (onClick) button->AddListener(UIButton::Callback(std::move(onClick)));
    }
    UpdateUI();
    EffectEnable(false);
    Panel(false, false, false);
}

void ItemUICtrl::Clear() {
    // Zero is the handle for no item. Icon, level and frame keep their last look, so a cleared
    // card has to be hidden or bound again.
    itemData_ = 0;
    if (UIButton* button = buttonUI.Get()) button->RemoveAllListeners();
    Panel(false, false, false);
    EffectEnable(false);
}

void ItemUICtrl::UpdateUI() {
    const Data::ItemBase* item = Item();
    const Config::ItemBase* row = item ? EquipManager::ItemRow(*item) : nullptr;
    // With no item or row the card keeps what it showed before.
    if (!row) return;
    if (UIText* label = labelLevel.Get()) label->Text(std::vector<FormatArg>{item->level});
    if (engine::Image* icon = itemIcon.Get()) {
        ProgressionUI::SetArt(*icon, "EquipIcon", "ItemIcon_" + std::to_string(row->idUnique));
    }
    if (engine::Image* card = itemCard.Get()) {
        // The frame goes by quality, so 3 takes ItemCardUI_3, while the icon goes by idUnique.
        card->sprite = ProgressionUI::Art("CommonUI", "ItemCardUI_" + std::to_string(row->quality));
    }
}

void ItemUICtrl::Panel(bool border, bool locked, bool disable) {
    // All three are set on each call: Panel(false, false, true) also takes the border off.
    Show(itemBorder, border);
    Show(panelLocked, locked);
    Show(panelDisable, disable);
}

void ItemUICtrl::EffectEnable(bool value) { Show(itemUIEffect, value); }
