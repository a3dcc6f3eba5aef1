#pragma once
// The login calendar: one card per row of Config::DailyReward. Each new day on which the player shows up unlocks the
// next day (however many days were missed); days are claimed in order, one claim each, and a calendar fully claimed
// starts over on the next new day. The day rule is DayMark's; until the game clock has a web time the home button is
// hidden and no day logic runs. A claim pays all of its day or nothing: every grant is drawn first, then granted and
// written together with the claim (and the day) in one store write.

#include "core/RewardData.h"
#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <optional>
#include <vector>

class DailyRewardUICtrl;
class UIButton;
namespace Config {
struct DailyRewardBase;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class DailyRewardUIScreen : public PopupBehaviour {
public:
    std::vector<engine::Ref<DailyRewardUICtrl>> listDailyRewardUICtrl;  // in table order
    engine::Ref<UIButton> buttonBack;
    engine::Ref<engine::RectTransform> rewardContent;

    // After closing: the tutorial's next step when it is due (filled by the tutorial).
    static inline std::function<void()> onClosedTutorial;

    // The screen (closed) under `layer`.
    static DailyRewardUIScreen& Create(engine::Transform& layer);

    // Start-up, once: the day refresh (once the web time is known) and a card per day.
    void InitUI();
    void Open() override;
    void Close() override;

    // A new day reaches the next day of the calendar (or starts a fully claimed one over) and gives back today's
    // free coin videos.
    void RefreshDailyReward();
    void UpdateRewardUI();
    void OnNetworkReconnect();
    // Pays day `day` when it is the claimable one; anything else (a stale tap, a day not reached) does nothing.
    void ClaimRewardCallback(int day);
    void AddClaimRewardCallback(int day, DailyRewardUICtrl& card);
    DailyRewardUICtrl& CreateDailyRewardUICtrl();

    // What day `row` pays, each random item drawn (as Equip lines); empty when an item cannot be drawn.
    [[nodiscard]] static std::optional<std::vector<RewardData>> DrawRewards(const Config::DailyRewardBase& row);

private:
    void ShowHomeButton(bool shown);
};
