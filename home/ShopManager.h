#pragma once
// The shop (home page 0): the chest cards, built when the shop starts, and the shop's "Shop" badge. On the first
// start of the game both chest countdowns start at their full length, so a new player waits them out.

#include "core/Singleton.h"

#include <functional>

class ChestGoldenPackUICtrl;
class ChestGoldenUICtrl;
class ChestSilverUICtrl;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class ShopManager : public Singleton<ShopManager> {
public:
    engine::Ref<engine::RectTransform> contentChestSingle;  // the silver and golden cards
    engine::Ref<engine::RectTransform> contentChestCombo;   // the pack card
    engine::Ref<engine::GameObject> shopPage;               // the page the home pager shows

    // The store-rating prompt, filled by that prompt when it joins the scene; empty: no prompt.
    static inline std::function<void()> openRating;

    // The shop page (inactive) under `parent`, and the manager on its own object there.
    static ShopManager& Create(engine::Transform& parent);

    // Start-up, after the wallet, the talents and the inventory: the chest cards.
    void Init();
    void LoadChestData();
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
