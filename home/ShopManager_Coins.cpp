// The shop's coin packs: the cards, the gem purchase and the free pack for a video.
#include "home/ShopManager.h"

#include "core/ConfigShop.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameMaster.h"
#include "core/GameNetwork.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "home/PackUICtrl.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/TweenUIManager.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float coinPurchaseGapSeconds = 1;  // of game time between two gem purchases

void ShowMessage(std::string_view key) {
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) message->InitUI(std::string(key));
}

// Credits the shown coin counter: with the fly-in from `card` when there is one, else at once.
void ShowCoins(int coins, const PackUICtrl* card) {
    (void)GameHooks::PlaySound("sfx_32");  // coins paid
    TweenUIManager* tween = TweenUIManager::Existing();
    if (tween && card) {
        tween->Tween(GoodsType::Coin, coins, card->transform().position());
    } else {
        UserManager::Instance().CoinModifier(coins);
    }
}

}  // namespace

int ShopManager::FreeCoinValue() {
    // The product is cut toward zero, not rounded: with a factor of 0.5, say, a pack of 101 coins
    // would give 50. The value is worked out afresh at each call, so it follows the talent's
    // level.
    return static_cast<int>(
        std::trunc(static_cast<double>(Config::ShopCoin::freeCoinFactor) * GameMaster::GetCoinPackValue(0)));
}

// Rebuilds all the cards instead of changing them one by one, so a new talent level, the first web
// time and a used-up free card all go through here.
void ShopManager::LoadCoinPackData() {
    for (const auto& ref : listCoinPackUICtrl) {
        // A card that is already inactive is skipped, so it is not handed to the pool a second
        // time.
        if (PackUICtrl* card = ref.Get(); card && card->gameObject().activeSelf())
            ObjectPool::Despawn(card->gameObject());
    }
    // Cleared before the checks below, so a return there leaves an empty list and not references
    // to cards already given back to the pool.
    listCoinPackUICtrl.clear();
    engine::RectTransform* parent = contentCoin.Get();
    const Data::Shop* shop = GameData::Load<Data::Shop>();
    if (!parent || !shop || !packUICtrl) return;

    // while free videos are left today the free card stands in for the cheapest pack
    int first = 0;
    // The free card takes position 0 and the loop then starts at pack 1, so the card at i stays
    // pack i in both cases. With three prices the list is free, 1, 2 or 0, 1, 2.
    // BuyCoinPackCallback relies on this when it looks up a card by its pack index.
    if (shop->freeCoinAdWatched < Config::ShopCoin::maxFreeCoinInDay) {
        PackUICtrl& card = CreatePackUICtrl(*parent);
        const engine::Ref<ShopManager> self(this);
        card.InitUI(FreeCoinValue(), ProgressionUI::Art("CommonUI", "IconUIPackCoin_1"), [self] {
            if (ShopManager* manager = self.Get()) manager->BuyCoinPackWithAdsCallback();
        });
        listCoinPackUICtrl.emplace_back(&card);
        first = 1;
    }
    const auto& prices = Config::ShopCoin::listPrice;
    for (int i = first; i < static_cast<int>(prices.size()); ++i) {
        PackUICtrl& card = CreatePackUICtrl(*parent);
        // Packs count from 0 and their pictures from 1: pack 2 shows IconUIPackCoin_3.
        AddCoinPackCallback(card, GameMaster::GetCoinPackValue(i), prices[static_cast<std::size_t>(i)],
                            "IconUIPackCoin_" + std::to_string(i + 1), i);
        listCoinPackUICtrl.emplace_back(&card);
    }
}

PackUICtrl& ShopManager::CreatePackUICtrl(engine::Transform& parent) {
    engine::GameObject& copy = ObjectPool::Spawn(packUICtrl->gameObject(), &parent);
    // A pooled card can come back with the order, scale and place of its last use. Moving it to
    // the end makes the shown order the order of creation, the same as in listCoinPackUICtrl.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    return *copy.GetComponent<PackUICtrl>();
}

void ShopManager::AddCoinPackCallback(PackUICtrl& card, int value, int price, const std::string& icon, int index) {
    const engine::Ref<ShopManager> self(this);
    card.InitUI(value, price, ProgressionUI::Art("CommonUI", icon), [self, index] {
        if (ShopManager* manager = self.Get()) manager->BuyCoinPackCallback(index);
    });
}

void ShopManager::OnNetworkReconnected() {
    // Unsubscribes first, so the cards are rebuilt once for this event and not at each later one.
    GameNetwork::onInitialized.Remove(engine::Delegate<void()>(this, &ShopManager::OnNetworkReconnected));
    LoadCoinPackData();
}

void ShopManager::OnTalentUpgraded(int id, int /*level*/) {
    // The level itself is not needed, because the rebuild asks GameMaster for the new amounts.
    if (id == coinTalentId) LoadCoinPackData();
}

void ShopManager::BuyCoinPackCallback(int index) {
    const auto& prices = Config::ShopCoin::listPrice;
    if (index < 0 || index >= static_cast<int>(prices.size())) return;
    const float now = engine::Time::time();
    // A purchase at 10.0 s blocks taps until 11.0 s; one at 10.6 s returns here. The time is
    // stored at the very end, so a refused purchase does not start the gap.
    if (lastTimeBuyCoinPack >= 0 && now - lastTimeBuyCoinPack < coinPurchaseGapSeconds) return;
    UserManager& user = UserManager::Instance();
    const int price = prices[static_cast<std::size_t>(index)];
    if (user.GemData() < price) {
        ShowMessage("notice_not_enough_gem"_key);
        return;
    }
    const int coins = GameMaster::GetCoinPackValue(index);
    {
        SaveScope purchase;  // the gems and the coins in one write
        // The gems go first: if the wallet refuses them, the method leaves before any coins are
        // added.
        if (!user.GemData(-price)) return;
        (void)user.CoinData(coins);
    }
    // The record is already changed at this point; this and ShowCoins bring the shown counters
    // after it.
    user.GemModifier(-price);
    // The price list and the card list can differ in length, for example when the cards could not
    // be built. The purchase still counts then, and the coins show without the fly-in.
    const PackUICtrl* card = static_cast<std::size_t>(index) < listCoinPackUICtrl.size()
                                 ? listCoinPackUICtrl[static_cast<std::size_t>(index)].Get()
                                 : nullptr;
    ShowCoins(coins, card);
    lastTimeBuyCoinPack = now;
}

void ShopManager::BuyCoinPackWithAdsCallback() {
    const Data::Shop* shop = GameData::Load<Data::Shop>();
    // Checked before the video starts, so nobody watches one that could not pay out.
    if (!shop || shop->freeCoinAdWatched >= Config::ShopCoin::maxFreeCoinInDay) return;
    const engine::Ref<ShopManager> self(this);
    AdsExtension::ShowRewardedVideo(
        "FreeCoin",
        [self] {
            // Time passes while the video runs, so the manager and the record are looked up again
            // and not carried over from the tap.
            ShopManager* manager = self.Get();
            Data::Shop* record = GameData::Load<Data::Shop>();
            // the day's limit holds here too, whatever the cards showed when the video began
            if (!manager || !record || record->freeCoinAdWatched >= Config::ShopCoin::maxFreeCoinInDay) return;
            const int coins = FreeCoinValue();
            {
                SaveScope reward;  // the count and the coins in one write
                ++record->freeCoinAdWatched;
                (void)SaveScope::Save<Data::Shop>();
                (void)UserManager::Instance().CoinData(coins);
            }
            // The check above proves that a free video was still left, which is when the free card
            // holds position 0. The fly-in has to start before the rebuild below, which gives that
            // card back to the pool.
            ShowCoins(coins, manager->listCoinPackUICtrl.empty() ? nullptr : manager->listCoinPackUICtrl[0].Get());
            // With a limit of 3, the third video raises the count from 2 to 3: the rebuild puts
            // pack 0 back in the free card's place and the badge is worked out again. Earlier
            // videos leave the cards as they are.
            if (record->freeCoinAdWatched >= Config::ShopCoin::maxFreeCoinInDay) {
                manager->LoadCoinPackData();
                manager->TrackingNotice();
            }
        },
        [] { ShowMessage("notice_no_video_available"_key); });
}

void ShopManager::ScrollToBottom() {
    engine::ScrollRect* list = shopScroll.Get();
    const engine::RectTransform* gem = contentGem.Get();
    const engine::RectTransform* content = list ? list->content.Get() : nullptr;
    // A content height of zero, as before the first layout, would make the division below
    // meaningless.
    if (!gem || !content || content->rect().height <= 0) return;
    // The scroll position is a share of the content's height: a section at y 600 in a content 2400
    // high gives 0.25, and a negative y is held at 0.
    list->SetVerticalNormalizedPosition(std::clamp(gem->anchoredPosition().y / content->rect().height, 0.0f, 1.0f));
}
