/*
 * Builds the dialog and carries one pending purchase from InitUI to the button press that ends it.
 * InitUI stores the purchase and the converted price before it opens the dialog, and OnConfirm
 * works from those two fields. Both buttons finish in Close, which empties the fields, so nothing
 * carries over to the next opening.
 */
#include "core/ui/ConfirmUIPopup.h"

#include "core/GameHooks.h"
#include "core/GameMaster.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// The home pager's shop page.
constexpr int shopPage = 0;

}  // namespace

ConfirmUIPopup& ConfirmUIPopup::Create(engine::Transform& layer) {
    using engine::TextAnchor;
    const DialogParts dialog = UIFactory::DialogScreen("ConfirmUIPopup", layer, {560, 480});
    engine::Transform& body = dialog.body.transform();
    dialog.title.key = "title_not_enough_coin"_key;
    UIFactory::Label<UIText>("Description", body, "", 32, UIStyle::textSoft, TextAnchor::MiddleCenter,
                             Placement::TopBand(160, 60, 30))
        .key = "notice_pay_with_gem"_key;

    // the price: a gem and the number of gems, centred together
    engine::Image& well =
        UIFactory::Panel("PriceWell", body, Placement::Centre({0, -30}, {300, 100}), UIStyle::well, 26);
    engine::RectTransform& row = UIFactory::Rect("PriceRow", well.transform(), Placement::Fill());
    auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.spacing = 14;
    // The gem and the number keep their own widths and stay together in the middle, rather than
    // sharing out the spare width of the row.
    layout.childForceExpandWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    UIFactory::GemIcon(row, Placement::Centre({0, 0}, {70, 70}))
        .gameObject()
        .AddComponent<engine::LayoutElement>()
        .preferredWidth = 70;
    engine::Text& price = UIFactory::Label("Price", row, "0", 56, UIStyle::gold, TextAnchor::MiddleLeft,
                                           Placement::Centre({0, 0}, {0, 90}));
    price.fontStyle = engine::FontStyle::Bold;
    price.horizontalOverflow = engine::HorizontalWrapMode::Overflow;

    UIButton& confirm = UIFactory::CaptionButton("ButtonConfirm", body, Placement::Centre({0, -170}, {300, 96}),
                                                 UIStyle::confirm, "title_btn_confirm"_key, 40);

    ConfirmUIPopup& popup = dialog.screen.gameObject().AddComponent<ConfirmUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.labelPrice = &price;
    popup.buttonClose = &dialog.close;
    popup.buttonConfirm = &confirm;
    // Activation comes last because it triggers Awake, which skips a button whose field is still
    // unset and would leave it dead.
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void ConfirmUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonClose.Get()) button->AddListener(UIButton::Callback(this, &ConfirmUIPopup::OnClose));
    if (UIButton* button = buttonConfirm.Get())
        button->AddListener(UIButton::Callback(this, &ConfirmUIPopup::OnConfirm));
}

void ConfirmUIPopup::InitUI(int coin, std::function<void()> callback) {
    confirmCallback = std::move(callback);
    gemRequire = GameMaster::ConvertCoinToGem(coin);
    if (engine::Text* price = labelPrice.Get()) price->text = std::to_string(gemRequire);
    Open();
}

void ConfirmUIPopup::OnConfirm() {
    // Both values are copied out first, so the check and the charge use one price, and the
    // purchase stays alive while it runs even if a call below changes the fields.
    const int price = gemRequire;
    const auto purchase = confirmCallback;
    if (price > 0) {
        // Having exactly the price is enough: at a price of 30, a player with 30 gems buys, while
        // one with 29 is sent to the shop page and loses nothing.
        if (GameHooks::Gems() < price) {
            GameHooks::ScrollHomeToPage(shopPage);
        } else {
            GameHooks::ChangeGems(-price);
            if (purchase) purchase();
        }
    }
    Close();
}

// With the price back at 0, a confirm that arrives after closing fails the price check in
// OnConfirm and takes no gems.
void ConfirmUIPopup::Close() {
    gemRequire = 0;
    confirmCallback = nullptr;
    PopupBehaviour::Close();
}
