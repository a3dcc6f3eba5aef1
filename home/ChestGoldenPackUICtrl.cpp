/*
 * Fills the golden chest pack's card and carries out its purchase. Buying pays the gems, draws and
 * stores the items, and then hands them to the open-box screen, whose buy-again button comes back
 * to the same purchase. The row is fetched from the config table at each step, and without it the
 * step does nothing.
 */
#include "home/ChestGoldenPackUICtrl.h"

#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIText.h"
#include "engine/ui/Text.h"
#include "home/OpenBoxUIScreen.h"
#include "progression/SaveScope.h"

namespace {

const Config::ChestGoldenPackBase* PackConfig() {
    const auto* table = GameConfig::Get<Config::ChestGoldenPack>();
    return table && table->data ? &*table->data : nullptr;
}

}  // namespace

void ChestGoldenPackUICtrl::UpdateUI() {
    const Config::ChestGoldenPackBase* config = PackConfig();
    if (!config) return;
    if (UIText* label = labelDes.Get()) label->Text(config->des);
    if (UIText* label = labelSub.Get()) label->Text(config->sub);
    if (UIText* label = labelName.Get()) label->Text(config->name);
    if (engine::Text* label = labelPrice.Get()) label->text = std::to_string(config->price);
}

void ChestGoldenPackUICtrl::ButtonBuyCallback() {
    const Config::ChestGoldenPackBase* config = PackConfig();
    if (!config) return;
    SaveScope purchase;  // the gems and the items in one write
    if (!PayGems(config->price)) return;
    BuySuccessHandler();
}

void ChestGoldenPackUICtrl::BuySuccessHandler() {
    const Config::ChestGoldenPackBase* config = PackConfig();
    if (!config) return;
    // A negative count is treated as none. With five qualities in the ratio, a quantity of 10 and
    // one fixed item, nine items are drawn from the first four qualities and the fixed one is
    // added below.
    const int fixed = std::max(0, config->staticItemCount);
    std::vector<Data::ItemBase> items =
        DrawItems(config->ratio, static_cast<int>(config->ratio.size()) - fixed, config->quantity - fixed);
    if (fixed > 0) {
        if (auto item = DrawItemOfQuality(config->staticItemQuality)) items.push_back(*item);
    }
    // The items are stored before the screen is looked up, so a missing screen costs only the
    // presentation, not the purchase.
    items = StoreItems(std::move(items));
    OpenBoxUIScreen* screen = PopupManager::Get<OpenBoxUIScreen>();
    if (!screen) return;
    // The screen keeps the callback beyond this call, so it holds a reference that turns empty
    // with the card instead of a bare pointer. Buying again goes through the full payment.
    const engine::Ref<ChestGoldenPackUICtrl> self(this);
    screen->UpdateButtonBuyChestGoldenPack();
    screen->InitUI(
        std::move(items), 1,
        [self] {
            if (ChestGoldenPackUICtrl* card = self.Get()) card->ButtonBuyCallback();
        },
        nullptr);
}
