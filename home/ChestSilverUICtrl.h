#pragma once
// The silver chest card. Its countdown (Data::Shop::chestSilverRemain, running also while the game is closed) ends
// in a free chest for a rewarded video, which starts it again; while it runs the chest costs a silver key or,
// without keys, gems: the full price the first time and the price less the discount for every rebuy until the
// opening screen closes. Keys, gems, the items and the countdown of one purchase are written together.

#include "core/GameUtil.h"
#include "home/ChestUICtrl.h"

#include <string>

class UIText;
namespace Config {
struct ChestSilverBase;
}
namespace Data {
struct Shop;
}

class ChestSilverUICtrl : public ChestUICtrl {
public:
    int discount = 0;  // gems off the next purchase; 0 until a gem purchase, reset when the opening screen closes
    bool canShowRating = false;
    GameUtil::TimeSpan timeSpan;
    engine::Ref<engine::Text> labelKey;
    engine::Ref<engine::GameObject> layoutBase;  // the price in gems
    engine::Ref<engine::GameObject> layoutKey;   // the keys owned
    engine::Ref<engine::GameObject> layoutFree;  // free now
    engine::Ref<UIText> labelRemain;             // the countdown, the one argument of its text

    void OnInit() override;
    void UpdateUI() override;
    void ButtonBuyCallback() override;
    void BuySuccessHandler() override;
    // One-second countdown tick; also called once with the seconds the game was away.
    virtual void Interval(float elapsed);
    virtual void OnCloseCallback();
    virtual void UpdateChestState();
    void UpdateRemain(int seconds);
    // The tutorial's chest: one Common item that is never a weapon, for a silver key when there is one.
    void OpenChestTutorial();

    // The countdown text: "2D 05H" from a day on, "23:59:59" below.
    [[nodiscard]] static std::string RemainText(int seconds);

protected:
    // What differs between the silver and the golden card.
    [[nodiscard]] virtual int& Remain() const;
    [[nodiscard]] virtual int Keys() const;
    [[nodiscard]] virtual const Config::ChestSilverBase* Row() const;
    // The card's texts and the price from its row.
    void UpdateLabels();
    // Opens the chest screen with `items` and this card's rebuy and close actions.
    virtual void ShowItems(std::vector<Data::ItemBase> items);
    // The countdown's listener (subscribing twice has no effect).
    void StartCountdown();
    // Pays with a key or gems as the countdown allows; false when nothing was paid.
    bool PayWhileCounting(bool (*spendKey)());

    Data::Shop* shopData = nullptr;  // the live record, bound at OnInit
};
