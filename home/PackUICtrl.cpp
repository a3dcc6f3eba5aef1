/*
 * Builds a coin card of the shop and fills it for one of two looks, a gem price or a free video.
 * Create lays the parts of both looks on the same button; each InitUI then picks the visible ones
 * through UpdateButton and passes the shared content on to UpdatePackUI. A reused card needs an
 * InitUI call again, since the amount, art and listener of its last use stay until then.
 */
#include "home/PackUICtrl.h"

#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionUI.h"

#include <string>

PackUICtrl& PackUICtrl::Create(engine::Transform& parent) {
    engine::Image& face = UIFactory::Dialog("PackUICtrl", parent, Placement::Centre({0, 0}, {210, 300}), 0);
    engine::Transform& root = face.transform();
    engine::Image& icon = ProgressionUI::Icon("IconPackage", root, Placement::Centre({0, 62}, {140, 140}));
    engine::Text& value =
        ProgressionUI::Value("Value", root, 34, Placement::Centre({0, -32}, {190, 44}), UIStyle::gold);
    value.fontStyle = engine::FontStyle::Bold;

    UIButton& buy = UIFactory::Button("ButtonBuy", root, {{0.5f, 0}, {0.5f, 0}, {0, 52}, {180, 76}}, UIStyle::confirm);
    // The gem icon and price take nearly the same places as the video icon and "free" caption
    // below (x -46 against -52, and 22 for both texts), so the two pairs must not be shown
    // together.
    engine::RectTransform& gem = UIFactory::GemIcon(buy.transform(), Placement::Centre({-46, 0}, {38, 38}));
    engine::Text& price = ProgressionUI::Value("Price", buy.transform(), 32, Placement::Centre({22, 0}, {100, 50}));
    price.fontStyle = engine::FontStyle::Bold;
    engine::Image& ads = ProgressionUI::Icon("IconAds", buy.transform(), Placement::Centre({-52, 0}, {50, 50}));
    ProgressionUI::SetArt(ads, "CommonUI", "IconUI_Video");
    UIText& free = ProgressionUI::Caption("LabelFree", buy.transform(), "label_free"_key, 30,
                                          Placement::Centre({22, 0}, {110, 50}));
    free.fontStyle = engine::FontStyle::Bold;

    // on the card's outer edge, so a copy takes the whole card
    PackUICtrl& card = face.transform().parent()->gameObject().AddComponent<PackUICtrl>();
    card.labelValue = &value;
    card.labelPrice = &price;
    card.iconPackage = &icon;
    card.buttonBuy = &buy;
    card.iconGem = &gem.gameObject();
    card.iconAds = &ads.gameObject();
    card.labelFree = &free.gameObject();
    return card;
}

void PackUICtrl::UpdateButton(bool gem, bool ads, bool free, bool price) {
    if (engine::GameObject* part = iconGem.Get()) part->SetActive(gem);
    if (engine::GameObject* part = iconAds.Get()) part->SetActive(ads);
    if (engine::GameObject* part = labelFree.Get()) part->SetActive(free);
    if (engine::Text* part = labelPrice.Get()) part->gameObject().SetActive(price);
}

void PackUICtrl::UpdatePackUI(int value, const engine::SpriteRef& icon, std::function<void()> callback) {
    if (engine::Image* image = iconPackage.Get()) {
        // A null sprite hides the image, and the next call with art shows it again.
        image->sprite = icon;
        image->gameObject().SetActive(icon != nullptr);
    }
    if (engine::Text* label = labelValue.Get()) label->text = std::to_string(value);
    if (UIButton* button = buttonBuy.Get()) {
        // The old listeners go first, or a reused card would also run the callback of its former
        // pack. With an empty callback the button is left without a listener.
        button->RemoveAllListeners();
        if (callback) button->AddListener(UIButton::Callback(std::move(callback)));
    }
}

void PackUICtrl::InitUI(int value, const engine::SpriteRef& icon, std::function<void()> callback) {
    // The price label is hidden in this look, so its old text can stay.
    UpdateButton(false, true, true, false);
    UpdatePackUI(value, icon, std::move(callback));
}

void PackUICtrl::InitUI(int value, int price, const engine::SpriteRef& icon, std::function<void()> callback) {
    UpdateButton(true, false, false, true);
    // Both numbers are ints in a row: the first is the coins paid, the second the gems asked.
    if (engine::Text* label = labelPrice.Get()) label->text = std::to_string(price);
    UpdatePackUI(value, icon, std::move(callback));
}
