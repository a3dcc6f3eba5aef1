/*
 * Builds the gift card from code and switches it between its two looks. Create makes the one
 * template and hands its parts to the component; InitUI then gives a copy its art and quantity,
 * and Disable decides whether the quantity or the cover is seen. InitUI ends uncovered, so a gift
 * already taken needs Disable(true) after it.
 */
#include "home/DailyGiftItemUICtrl.h"

#include "core/ui/UIFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionUI.h"

#include <string>

DailyGiftItemUICtrl& DailyGiftItemUICtrl::Create(engine::Transform& parent) {
    engine::RectTransform& root =
        UIFactory::Rect("DailyGiftItemUICtrl", parent, Placement::Centre({0, 0}, {size, size}));
    engine::Image& card = UIFactory::Panel("Card", root, Placement::Fill(), {1, 1, 1, 1});
    card.type = engine::Image::Type::Sliced;
    card.raycastTarget = false;
    engine::Image& icon = ProgressionUI::Icon("Icon", root, Placement::Centre({0, 10}, {104, 104}));
    engine::Image& pill = UIFactory::Panel("PanelQuantity", root, Placement{{0, 0}, {1, 0}, {0, 18}, {-24, 34}},
                                           {0.04f, 0.05f, 0.10f, 0.75f}, 16);
    pill.raycastTarget = false;
    engine::Text& quantity = UIFactory::Label("Quantity", pill.transform(), "", 26);
    quantity.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(quantity);
    engine::Image& cover =
        UIFactory::Panel("PanelDisabled", root, Placement::Fill(4), {0.03f, 0.04f, 0.08f, 0.72f}, 18);
    cover.raycastTarget = false;
    engine::Image& check = ProgressionUI::Icon("Check", cover.transform(), Placement::Centre({0, 0}, {80, 80}));
    ProgressionUI::SetArt(check, "CommonUI", "IconUI_Check");

    // The component keeps references to the parts, and the methods below test each one before use,
    // so a card lacking a part still shows the others.
    DailyGiftItemUICtrl& ctrl = root.gameObject().AddComponent<DailyGiftItemUICtrl>();
    ctrl.rewardCard = &card;
    ctrl.rewardIcon = &icon;
    ctrl.labelQuantity = &quantity;
    ctrl.panelQuantity = &pill.gameObject();
    ctrl.panelDisabled = &cover.gameObject();
    ctrl.Disable(false);
    return ctrl;
}

void DailyGiftItemUICtrl::InitUI(GoodsType goodsType, int quantity) {
    const bool key = goodsType == GoodsType::SilverKey;
    // Any type other than a silver key or gems gets the coin icon, so a new kind of gift needs its
    // own case here.
    const char* icon = key                           ? "IconCurrencyUI_SilverKey"
                       : goodsType == GoodsType::Gem ? "IconCurrencyUI_Gem"
                                                     : "IconCurrencyUI_Coin";
    if (engine::Image* card = rewardCard.Get())
        card->sprite = ProgressionUI::Art("CommonUI", key ? "ItemCardUI_3" : "MaterialCardUI");
    if (engine::Image* image = rewardIcon.Get()) ProgressionUI::SetArt(*image, "CommonUI", icon);
    if (engine::Text* label = labelQuantity.Get()) label->text = "x" + std::to_string(quantity);
    // A pooled card may still be covered from its last use.
    Disable(false);
}

// The quantity and the cover are never switched on together: a taken gift hides its amount.
void DailyGiftItemUICtrl::Disable(bool value) {
    if (engine::GameObject* cover = panelDisabled.Get()) cover->SetActive(value);
    if (engine::GameObject* pill = panelQuantity.Get()) pill->SetActive(!value);
}
