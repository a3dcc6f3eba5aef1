#pragma once
// One day of the login calendar: its number, a reward card per line of its row, and its state: claimable (the first
// unclaimed day, once reached), locked (not claimed yet) or checked (claimed). The claim button sits inside the
// claimable look, so only the claimable day can be tapped.

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <vector>

class RewardUICtrl;
class UIButton;
class UIText;
namespace Config {
struct DailyRewardBase;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class DailyRewardUICtrl : public engine::Behaviour {
public:
    static constexpr float rewardScale = 0.7f;  // of a reward card

    int day = 0;
    engine::Ref<UIText> labelDay;
    engine::Ref<UIButton> buttonClaim;
    engine::Ref<engine::GameObject> panelClaim;   // the claimable look, holding the claim button
    engine::Ref<engine::GameObject> panelNormal;  // the look of every other day
    engine::Ref<engine::GameObject> iconLocked;
    engine::Ref<engine::GameObject> iconChecked;
    engine::Ref<engine::RectTransform> rewardContent;
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;

    // A day card under `parent` of `size`.
    static DailyRewardUICtrl& Create(engine::Transform& parent, engine::Vector2 size);

    // Day `day` of the table: its reward cards, and `callback` on the claim button.
    void InitUI(int day, std::function<void()> callback);
    // The look by the calendar record.
    void UpdateUI();
    // A new reward card, last under rewardContent.
    RewardUICtrl& CreateRewardUICtrl();

    // What a calendar row pays, in the order its cards show: gems, energy, silver keys, golden keys, the material,
    // a random item of its quality (as "RandEquip<quality>").
    [[nodiscard]] static std::vector<RewardData> RewardsOf(const Config::DailyRewardBase& row);
    // Whether day `day` can be claimed with `login` days reached and `claim` claimed.
    [[nodiscard]] static bool IsClaimable(int day, int login, int claim) { return login >= day && claim == day - 1; }
};
