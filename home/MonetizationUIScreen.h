#pragma once
// The packs screen: the daily supply pack, free once a day for one rewarded video (30 gems and two stacks of five
// materials, one of them a random material 1 to 4), and the countdown to the next midnight of the game clock, when
// it is free again. The countdown is read from the clock at every tick, so the time the app was away (handed in at
// start and on resume) is never counted twice and adverts that hold the game's time do not delay the reset. The
// pack taken today is written together with what it pays.

#include "core/DateTime.h"
#include "core/GameUtil.h"
#include "core/RewardData.h"
#include "core/ui/PopupBehaviour.h"

#include <string>
#include <vector>

class MonetizationUICtrl;
class UIButton;
class UIText;
namespace Data {
struct Monetization;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class MonetizationUIScreen : public PopupBehaviour {
public:
    static constexpr int supplyGems = 30;
    static constexpr int supplyMaterialCount = 5;
    static constexpr int supplyFixedMaterial = 6;
    // The random material: an id in [first, end).
    static constexpr int supplyRandomMaterialFirst = 1;
    static constexpr int supplyRandomMaterialEnd = 5;

    int dailyRemain = 0;  // whole seconds to the next reset
    GameUtil::TimeSpan timeSpan;
    Data::Monetization* monetizationData = nullptr;          // the live record, bound by InitUI
    std::vector<engine::Ref<MonetizationUICtrl>> dailyPack;  // entry 0: the supply pack
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIText> labelDailyTimeLeft;  // its key takes the time text as its one argument
    engine::Ref<engine::RectTransform> dailyPackContent;

    // The screen (closed) under `layer`.
    static MonetizationUIScreen& Create(engine::Transform& layer);

    // Start-up, once, after the daily gift and calendar screens.
    void InitUI();
    void ResetDailyPack();
    // The next reset: the coming midnight of the game clock.
    void RemainCalculate();
    // One-second tick (unscaled time); also called with the time away, which the clock already holds.
    void OnInterval(float interval);
    void InitDailyPack();
    // Index 0: the supply pack for a video.
    void ButtonDailyPackCallback(int index);
    MonetizationUICtrl& CreateMonetizationUICtrl(engine::Transform& parent);

    // "5h 7m 9s".
    [[nodiscard]] static std::string TimeLeftText(int seconds);

private:
    void UpdateSupplyCard();
    void RewardSupplyPack();

    DateTime resetAt;  // the midnight at which the pack is free again
};
