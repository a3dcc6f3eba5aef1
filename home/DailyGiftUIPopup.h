#pragma once
// The daily gift popup: six gifts a day, each for one rewarded video, with a growing cooldown after each, and the
// time left until the gifts start over at the next midnight of the game clock (the day rule of DayMark). Until the
// game clock has a web time its home button is hidden and no day logic runs. The gifts taken today are written
// together with what they pay; the cooldown lives in memory only (after a restart the next gift is ready at once).

#include "core/GameUtil.h"
#include "core/RewardData.h"
#include "core/ui/PopupBehaviour.h"

#include <string>
#include <vector>

class DailyGiftItemUICtrl;
class UIButton;
class UIText;
namespace Data {
struct DailyGift;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class DailyGiftUIPopup : public PopupBehaviour {
public:
    static constexpr int giftCount = 6;

    // Gift `number` (1 to 6): what it pays and the seconds before the next one may be watched.
    struct Gift {
        RewardData reward;
        int cooldown = 0;
    };
    [[nodiscard]] static Gift GiftOf(int number);

    int cooldown = 0;   // seconds until the next video may be watched
    int remaining = 0;  // seconds until the next midnight
    GameUtil::TimeSpan timeSpan;
    Data::DailyGift* dailyGiftData = nullptr;  // the live record, bound by InitUI
    std::vector<engine::Ref<DailyGiftItemUICtrl>> listDailyGiftItem;
    engine::Ref<UIButton> buttonClose;
    engine::Ref<UIButton> buttonWatch;
    engine::Ref<UIText> labelCooldown;   // its key takes the time text as its one argument
    engine::Ref<UIText> labelRemaining;  // the same
    engine::Ref<engine::RectTransform> rewardContent;
    engine::Ref<DailyGiftItemUICtrl> dailyGiftItem;  // the card template

    // The popup (closed) under `layer`.
    static DailyGiftUIPopup& Create(engine::Transform& layer);

    // Start-up, once.
    void InitUI();
    // The first gift of the day starts its video at once, without showing the popup.
    void Open() override;

    // The day: the countdown to midnight restarted, and the gifts started over on a new day.
    void RefreshTimeCalculate();
    void RefreshDailyReward();
    void UpdateUI();
    // One-second tick (unscaled time), and the time away in one call: runs the cooldown down.
    void OnInterval(float interval);
    void ButtonWatchCallback();
    // A video watched to its end: the next gift, written with its count.
    void RewardCallback();
    void OnNetworkReconnect();
    void ClearRewardContent();
    void CreateDailyGiftUIItemCtrl(GoodsType goodsType, int value, bool disabled);

    // "05:07:09" (hours may pass 24).
    [[nodiscard]] static std::string ClockText(int seconds);

private:
    void UpdateWatchButton();
    void ShowHomeButton(bool shown);
};
