/*
 * Runs the silver chest's card and is the base of the golden one. While the countdown runs, a
 * chest costs a key or gems; once it is over, a rewarded video opens one and restarts the
 * countdown. Every path ends in drawing and storing items and showing them on the open-box screen,
 * whose callbacks buy again or report the close. Keys, countdown and config row are read through
 * virtual methods, so the shared steps here also serve the golden card. The countdown lives in the
 * shop data, while the discount and the rating flag belong to the card and last until the box is
 * closed.
 */
#include "home/ChestSilverUICtrl.h"

#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIText.h"
#include "engine/ui/Text.h"
#include "home/OpenBoxUIScreen.h"
#include "home/ShopManager.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"

#include <cmath>
#include <cstdio>

namespace {

// A plain function, so that it can be passed to PayWhileCounting, which does not know the kind of
// key.
bool SpendSilverKey() { return UserManager::Instance().SilverKeyData(-1); }

}  // namespace

void ChestSilverUICtrl::OnInit() {
    shopData = GameData::Load<Data::Shop>();
    UserManager::Instance().onSilverKeyChanged.Add(engine::Delegate<void()>(this, &ChestSilverUICtrl::UpdateUI));
}

// Gives direct access to the saved countdown, so that Interval can count it down in place. Without
// shop data it refers to a shared zero and no countdown is started.
int& ChestSilverUICtrl::Remain() const {
    static int none = 0;
    return shopData ? shopData->chestSilverRemain : none;
}

int ChestSilverUICtrl::Keys() const { return UserManager::Instance().SilverKeyData(); }

const Config::ChestSilverBase* ChestSilverUICtrl::Row() const {
    const auto* table = GameConfig::Get<Config::ChestSilver>();
    return table && table->data ? &*table->data : nullptr;
}

void ChestSilverUICtrl::UpdateLabels() {
    const Config::ChestSilverBase* config = Row();
    if (!config) return;
    if (UIText* label = labelDes.Get()) label->Text(config->des);
    if (UIText* label = labelName.Get()) label->Text(config->name);
    if (engine::Text* label = labelPrice.Get()) label->text = std::to_string(config->price);
    if (engine::Text* label = labelKey.Get()) label->text = std::to_string(Keys()) + "/1";
}

void ChestSilverUICtrl::UpdateUI() {
    UpdateLabels();
    UpdateChestState();
    // The label is filled at once instead of waiting for the first tick. A finished countdown
    // needs no ticking.
    if (Remain() > 0) {
        UpdateRemain(Remain());
        StartCountdown();
    }
}

void ChestSilverUICtrl::StartCountdown() {
    GameUpdate::Subscribe(GameUpdate::FrameCallback(this, &ChestSilverUICtrl::Interval), 1, true);
}

// Exactly one of the three layouts is on. With no time left it is the free one, even with keys
// owned; with 50 seconds left it is the key layout for 2 keys and the gem layout for none.
void ChestSilverUICtrl::UpdateChestState() {
    const int keys = Keys();
    const int remain = Remain();
    if (UIText* label = labelRemain.Get()) label->gameObject().SetActive(remain > 0);
    if (engine::GameObject* layout = layoutBase.Get()) layout->SetActive(keys <= 0 && remain > 0);
    if (engine::GameObject* layout = layoutKey.Get()) layout->SetActive(keys > 0 && remain > 0);
    if (engine::GameObject* layout = layoutFree.Get()) layout->SetActive(remain <= 0);
    if (ShopManager* shop = ShopManager::Existing()) shop->TrackingNotice();
}

void ChestSilverUICtrl::Interval(float elapsed) {
    int& remain = Remain();
    // Works on the time passed, not on the number of calls: a tick of 1.02 takes off 1 second and
    // a late one of 90.7 takes off 90. `remain` is a reference, so this changes the shop data
    // itself.
    remain -= static_cast<int>(std::trunc(elapsed));
    if (remain <= 0) {
        // A late tick can overshoot, so the value is put back to 0 before the layouts are chosen.
        // The callback must name the same object and method as in StartCountdown to be the one
        // removed.
        remain = 0;
        GameUpdate::Unsubscribe(GameUpdate::FrameCallback(this, &ChestSilverUICtrl::Interval));
        UpdateChestState();
    }
    UpdateRemain(remain);
}

// From one day up the text shows days and hours only: 93784 seconds give "1D 02H", while 7384
// seconds give "02:03:04". Negative input counts as 0.
std::string ChestSilverUICtrl::RemainText(int seconds) {
    const GameUtil::TimeSpan span = GameUtil::ToTimespan(std::max(0, seconds));
    char text[32];
    if (span.days > 0) {
        std::snprintf(text, sizeof text, "%dD %02dH", span.days, span.hours);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.hours, span.minutes, span.seconds);
    }
    return text;
}

void ChestSilverUICtrl::UpdateRemain(int seconds) {
    timeSpan = GameUtil::ToTimespan(std::max(0, seconds));
    if (UIText* label = labelRemain.Get()) label->Text(std::vector<FormatArg>{RemainText(seconds)});
}

// Takes a key if one is owned and gems only otherwise; on false nothing more may be handed out.
// The first gem payment is at full price and sets the discount for the following ones: with price
// 100 and discount 20, the chests cost 100, 80, 80 until the box is closed. Paying with a key
// leaves the discount as it is.
bool ChestSilverUICtrl::PayWhileCounting(bool (*spendKey)()) {
    const Config::ChestSilverBase* config = Row();
    if (!config) return false;
    if (Keys() > 0) {
        if (!spendKey()) return false;
        UpdateUI();
        return true;
    }
    if (!PayGems(config->price - discount)) return false;
    UpdateUI();
    if (discount == 0) discount = config->discount;
    return true;
}

void ChestSilverUICtrl::ButtonBuyCallback() {
    const Config::ChestSilverBase* config = Row();
    if (!config || !shopData) return;
    // Only a running countdown is paid for here. The scope is opened inside this branch because
    // the video's reward arrives through a callback and opens a scope of its own there.
    if (Remain() > 0) {
        SaveScope purchase;  // the key or the gems, the items and the counters in one write
        if (PayWhileCounting(&SpendSilverKey)) BuySuccessHandler();
        return;
    }
    const engine::Ref<ChestSilverUICtrl> self(this);
    AdsExtension::ShowRewardedVideo(
        "SilverChest",
        [self] {
            // The card may be gone by the time the video ends, so both it and its row are looked
            // up again.
            ChestSilverUICtrl* card = self.Get();
            const Config::ChestSilverBase* row = card ? card->Row() : nullptr;
            if (!row) return;
            SaveScope purchase;
            // The countdown restarts only with the reward; without a video the free chest stays
            // available. It must be set before UpdateUI, which picks the layout and starts the
            // ticking from it.
            card->Remain() = row->remain;
            card->UpdateUI();
            card->BuySuccessHandler();
        },
        [] { ShowMessage("notice_no_video_available"_key); });
}

// Expects the chest to be paid for already and takes nothing itself. The items are stored and the
// shop data saved before the screen opens, so the outcome does not depend on the presentation.
void ChestSilverUICtrl::BuySuccessHandler() {
    const Config::ChestSilverBase* config = Row();
    if (!config) return;
    std::vector<Data::ItemBase> items =
        StoreItems(DrawItems(config->ratio, static_cast<int>(config->ratio.size()), config->quantity));
    (void)SaveScope::Save<Data::Shop>();
    for (const Data::ItemBase& item : items) {
        if (QualityOf(item) > 0) canShowRating = true;
    }
    ShowItems(std::move(items));
}

void ChestSilverUICtrl::ShowItems(std::vector<Data::ItemBase> items) {
    OpenBoxUIScreen* screen = PopupManager::Get<OpenBoxUIScreen>();
    if (!screen) return;
    const engine::Ref<ChestSilverUICtrl> self(this);
    screen->UpdateButtonBuyChestSilver(discount);
    screen->InitUI(
        std::move(items), 0,
        [self] {
            // Buying again goes through the virtual ButtonBuyCallback, with its payment and
            // countdown check, and keeps the discount, as that is reset only by the close
            // callback.
            if (ChestSilverUICtrl* card = self.Get()) card->ButtonBuyCallback();
        },
        [self] {
            if (ChestSilverUICtrl* card = self.Get()) card->OnCloseCallback();
        });
}

// Ends a series of openings: the next gem purchase is at full price again. The rating flag is used
// up before the user is checked, so a good item leads to one request at most, and a user who has
// already voted gets none.
void ChestSilverUICtrl::OnCloseCallback() {
    discount = 0;
    if (!canShowRating) return;
    canShowRating = false;
    const Data::User* user = GameData::Load<Data::User>();
    if (user && !user->isVoted) {
        // The hook may be unset, so it is tested before the call.
        if (const auto open = ShopManager::openRating) open();
    }
}

// The tutorial's chest is handed out even when no key is owned, which is why the result of
// spending one is ignored. It touches neither the countdown nor the rating flag and bypasses the
// normal draw, but stores and shows its item as a bought chest does.
void ChestSilverUICtrl::OpenChestTutorial() {
    SaveScope purchase;
    if (Keys() > 0) (void)SpendSilverKey();
    UpdateUI();
    std::vector<Data::ItemBase> items;
    // The draw may yield no item; the list then stays empty and the screen is still shown.
    if (auto item = DrawItemOfQuality(0, 1)) items.push_back(*item);  // armour, ring, gloves or boots
    items = StoreItems(std::move(items));
    (void)SaveScope::Save<Data::Shop>();
    ShowItems(std::move(items));
}
