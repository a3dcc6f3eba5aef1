/*
 * Runs the golden chest's card on top of the silver card's logic. It replaces the parts that
 * differ, which are the key count, the countdown, the config row and the item draw, while labels,
 * layouts, ticking and payment stay inherited and reach the golden values through the virtual
 * methods. A purchase is paid for or, with the countdown over, restarts it; then the chest is
 * counted, its items are stored and the open-box screen shows them.
 */
#include "home/ChestGoldenUICtrl.h"

#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIText.h"
#include "home/OpenBoxUIScreen.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"

namespace {

const Config::ChestGoldenBase* GoldenConfig() {
    const auto* table = GameConfig::Get<Config::ChestGolden>();
    return table && table->data ? &*table->data : nullptr;
}

bool SpendGoldenKey() { return UserManager::Instance().GoldenKeyData(-1); }

}  // namespace

void ChestGoldenUICtrl::OnInit() {
    shopData = GameData::Load<Data::Shop>();
    UserManager::Instance().onGoldenKeyChanged.Add(engine::Delegate<void()>(this, &ChestGoldenUICtrl::UpdateUI));
}

// Returns a reference so that callers can write the countdown in place. Without shop data it
// refers to a shared zero, which reads as a finished countdown; the purchase methods return before
// they could write to it.
int& ChestGoldenUICtrl::Remain() const {
    static int none = 0;
    return shopData ? shopData->chestGoldenRemain : none;
}

int ChestGoldenUICtrl::Keys() const { return UserManager::Instance().GoldenKeyData(); }

// Handed out as the silver base type, which lets the inherited labels and payment read the golden
// price and discount.
const Config::ChestSilverBase* ChestGoldenUICtrl::Row() const { return GoldenConfig(); }

void ChestGoldenUICtrl::UpdateUI() {
    ChestSilverUICtrl::UpdateUI();
    const Config::ChestGoldenBase* config = GoldenConfig();
    if (UIText* label = labelSub.Get(); label && config) label->Text(config->sub);
}

void ChestGoldenUICtrl::ButtonBuyCallback() {
    const Config::ChestGoldenBase* config = GoldenConfig();
    if (!config || !shopData) return;
    SaveScope purchase;  // what was paid, the items and the counters in one write
    if (Remain() <= 0) {
        // The countdown is set before UpdateUI, which then sees time left, hides the free layout
        // and starts the ticking. No key is spent on this path.
        Remain() = config->remain;
        UpdateUI();
    } else if (!PayWhileCounting(&SpendGoldenKey)) {
        return;
    }
    BuySuccessHandler();
}

void ChestGoldenUICtrl::BuySuccessHandler() {
    const Config::ChestGoldenBase* config = GoldenConfig();
    if (!config || !shopData) return;
    // Counted before the test, so the chest being opened is included: with a condition of 10, the
    // 10th and 20th chests hold the guaranteed item. A condition below 1 turns the rule off and
    // also keeps the remainder from dividing by zero.
    ++shopData->chestGoldenBought;
    std::vector<Data::ItemBase> items;
    if (config->uniqueItemCondition >= 1 && shopData->chestGoldenBought % config->uniqueItemCondition == 0) {
        if (auto item = DrawItemOfQuality(config->uniqueItemQuality)) items.push_back(*item);
        canShowRating = true;
    } else {
        items = DrawItems(config->ratio, static_cast<int>(config->ratio.size()), config->quantity);
        for (const Data::ItemBase& item : items) {
            // The flag is only raised here; OnCloseCallback clears it. A golden draw needs quality
            // 3 or higher, where a silver one needs just more than 0.
            if (QualityOf(item) >= 3) canShowRating = true;
        }
    }
    items = StoreItems(std::move(items));
    (void)SaveScope::Save<Data::Shop>();
    ShowItems(std::move(items));
}

void ChestGoldenUICtrl::ShowItems(std::vector<Data::ItemBase> items) {
    OpenBoxUIScreen* screen = PopupManager::Get<OpenBoxUIScreen>();
    if (!screen) return;
    const engine::Ref<ChestGoldenUICtrl> self(this);
    // The discount now in force goes along, since buying again from that screen with gems is
    // charged at price minus discount.
    screen->UpdateButtonBuyChestGolden(discount);
    screen->InitUI(
        std::move(items), 1,
        [self] {
            if (ChestGoldenUICtrl* card = self.Get()) card->ButtonBuyCallback();
        },
        [self] {
            if (ChestGoldenUICtrl* card = self.Get()) card->OnCloseCallback();
        });
}
