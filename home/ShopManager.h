#pragma once
// The shop (home page 0): the chest cards, built when the shop starts, the coin cards below them and the shop's
// "Shop" badge. On the first start of the game both chest countdowns start at their full length, so a new player
// waits them out. Coins sell for gems in three packs; while free coin videos are left today (Data::Shop), a free card
// takes the place of the cheapest pack. Coin amounts follow the coin talent's level (GameMaster::GetCoinPackValue).

#include "core/Singleton.h"

#include <functional>
#include <string>
#include <vector>

class ChestGoldenPackUICtrl;
class ChestGoldenUICtrl;
class ChestSilverUICtrl;
class PackUICtrl;
namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class ShopManager : public Singleton<ShopManager> {
public:
    engine::Ref<engine::RectTransform> contentChestSingle;  // the silver and golden cards
    engine::Ref<engine::RectTransform> contentChestCombo;   // the pack card
    engine::Ref<engine::GameObject> shopPage;               // the page the home pager shows

    static constexpr int coinTalentId = 9;  // the talent whose level raises every coin pack

    // The coin cards.
    float lastTimeBuyCoinPack = -1;  // game time (s) of the last gem purchase of coins; negative: none yet
    std::vector<engine::Ref<PackUICtrl>> listCoinPackUICtrl;  // in shown order: the card at i is pack i
    engine::Ref<engine::ScrollRect> shopScroll;               // the page's vertical list
    engine::Ref<engine::RectTransform> contentGem;            // the lower section (the packs)
    engine::Ref<engine::RectTransform> contentCoin;           // parent of the coin cards
    engine::Ref<PackUICtrl> packUICtrl;                       // the card template

    // The store-rating prompt, filled by that prompt when it joins the scene; empty: no prompt.
    static inline std::function<void()> openRating;

    // The shop page (inactive) under `parent`, and the manager on its own object there.
    static ShopManager& Create(engine::Transform& parent);

    // Start-up, after the wallet, the talents and the inventory: the chest and coin cards, and the coin cards'
    // rebuild at the first web time and at each coin talent upgrade.
    void Init();
    void LoadChestData();

    // Coin packs: the cards rebuilt, the taps (a gem purchase; a free pack for a video), the jump to the packs.
    void LoadCoinPackData();
    void OnNetworkReconnected();
    void OnTalentUpgraded(int id, int level);
    void BuyCoinPackCallback(int index);
    void BuyCoinPackWithAdsCallback();
    PackUICtrl& CreatePackUICtrl(engine::Transform& parent);
    void AddCoinPackCallback(PackUICtrl& card, int value, int price, const std::string& icon, int index);
    void ScrollToBottom();
    // The coins of the free card: a share of pack 0.
    [[nodiscard]] static int FreeCoinValue();
    // The "Shop" badge: on while a key is owned, a chest is free or a free coin video is left today.
    void TrackingNotice();

    [[nodiscard]] ChestSilverUICtrl* chestSilverUICtrl() const { return silver.Get(); }
    [[nodiscard]] ChestGoldenUICtrl* chestGoldenUICtrl() const { return golden.Get(); }
    [[nodiscard]] ChestGoldenPackUICtrl* chestGoldenPackUICtrl() const { return pack.Get(); }

private:
    engine::Ref<ChestSilverUICtrl> silver;
    engine::Ref<ChestGoldenUICtrl> golden;
    engine::Ref<ChestGoldenPackUICtrl> pack;
};
