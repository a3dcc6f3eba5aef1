#include "core/ui/ConfirmUIPopup.h"

#include "core/GameHooks.h"
#include "core/GameMaster.h"
#include "core/ui/UIButton.h"

#include "engine/ui/Text.h"

#include <string>

namespace {

// The home pager's shop page.
constexpr int shopPage = 0;

}  // namespace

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
    const int price = gemRequire;
    const auto purchase = confirmCallback;
    if (price > 0) {
        if (GameHooks::Gems() < price) {
            GameHooks::ScrollHomeToPage(shopPage);
        } else {
            GameHooks::ChangeGems(-price);
            if (purchase) purchase();
        }
    }
    Close();
}

void ConfirmUIPopup::Close() {
    gemRequire = 0;
    confirmCallback = nullptr;
    PopupBehaviour::Close();
}
