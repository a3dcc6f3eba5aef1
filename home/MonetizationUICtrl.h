#pragma once
// One card of the packs screen: its name, a reward card per line of goods, and one button whose caption says
// whether the pack is free (for a video) or already claimed; a cover hides a card that cannot be taken.

#include "core/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class RewardUICtrl;
class UIButton;
class UIText;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class MonetizationUICtrl : public engine::Behaviour {
public:
    // Caption states of SetPrice.
    static constexpr int statusClaimed = 2;
    static constexpr int statusFree = 3;

    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelButton;
    engine::Ref<engine::GameObject> iconAds;
    engine::Ref<engine::GameObject> panelDisabel;  // the cover
    engine::Ref<UIButton> buttonRecharge;
    engine::Ref<engine::RectTransform> rewardContent;
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;

    // A card under `parent`.
    static MonetizationUICtrl& Create(engine::Transform& parent);

    // The name (a language key), a reward card per line, and `callback` on the button.
    void Init(const std::string& name, const std::vector<RewardData>& listReward, std::function<void()> callback);
    // The caption by status: 2 claimed, 3 free (with the video icon).
    void SetPrice(int status);
    void Disable(bool state);
};
