#pragma once
// The popup that announces received goods: a row of reward cards that fade in one after another, then a hint to
// tap, and an optional action when it closes. The goods were granted by the caller before it opens. A second InitUI
// while open adds its cards to those shown.

#include "core/RewardData.h"
#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <vector>

class RewardUICtrl;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class RewardUIPopup : public PopupBehaviour {
public:
    // Seconds before the first card, and the growing gap to each next one (0.25, 0.35, 0.5, 0.7 ... s).
    static constexpr float firstDelay = 0.2f;
    static constexpr float delayStep = 0.05f;

    std::function<void()> onClose;  // run once at the next close
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;
    engine::Ref<engine::GameObject> tapToClose;
    engine::Ref<engine::RectTransform> rewardContent;
    engine::Ref<RewardUICtrl> rewardUICtrl;  // the card template

    static RewardUIPopup& Create(engine::Transform& layer);

    // Opens with one card per line; `close` (when given) replaces the stored close action.
    void InitUI(const std::vector<RewardData>& listRewardData, std::function<void()> close);
    void Close() override;

protected:
    void Awake() override;
};
