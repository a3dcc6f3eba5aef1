#pragma once
// The chapter milestone rewards: one card per milestone in table order, the next one to claim enlarged in the
// middle with its energy, gems and keys below, claimable once its chapter has been cleared. Milestones are claimed
// one after another; after the last the screen keeps showing it without a claim button. A claim's goods and the
// claimed count are written together.

#include "core/GoodsType.h"
#include "core/ui/PopupBehaviour.h"

#include <vector>

class BattleUIScreen;
class RewardChapterUICtrl;
class RewardUICtrl;
class UIButton;
class UIText;
namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class RewardChapterUIScreen : public PopupBehaviour {
public:
    engine::Ref<BattleUIScreen> battleUIScreen;                             // the battle page, found at InitUI
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;                // the goods cards shown
    std::vector<engine::Ref<RewardChapterUICtrl>> listRewardChapterUICtrl;  // per milestone, in table order
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonClaim;
    engine::Ref<engine::RectTransform> rewardContent;
    engine::Ref<engine::ScrollRect> chapterScrollRect;
    engine::Ref<UIText> labelDescription;
    engine::Ref<RewardUICtrl> rewardUICtrl;                // the goods card template
    engine::Ref<RewardChapterUICtrl> rewardChapterUICtrl;  // the milestone card template

    // The screen (closed) under `layer`.
    static RewardChapterUIScreen& Create(engine::Transform& layer);

    // Builds the milestone cards, once (later calls do nothing).
    void InitUI();
    void Open() override;
    void CalculatePageWidth();
    void UpdateUI();
    void UpdateReward(GoodsType goodsType, int quantify);
    void ButtonClaimCallback();
    void ClearListRewardUICtrl();
    RewardChapterUICtrl* CreateRewardChapterUICtrl();
    RewardUICtrl* CreateRewardUICtrl();

    // The milestone shown: the next to claim, or the last after all are claimed; -1 without milestones.
    [[nodiscard]] static int ShownMilestone();

protected:
    void Awake() override;

private:
    bool initialized_ = false;
};
