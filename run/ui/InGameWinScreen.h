#pragma once
// The result of a won run (and, as InGameLoseScreen, of a lost one): the room reached, the chapter, the account
// level with its experience bar, and a card for each line of the run's rewards as the run record holds them when
// the screen opens (experience, coins when there are any, each item and material once with its count), fading in
// one after another; then "tap to close" leads home. The run manager sets the labels and the bar before opening.

#include "core/ui/PopupBehaviour.h"

#include <string_view>
#include <vector>

class RewardUICtrl;
class UIButton;
class UIText;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class InGameWinScreen : public PopupBehaviour {
public:
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;  // the cards shown, in order
    engine::Ref<engine::Text> labelRoom;
    engine::Ref<UIText> labelLevel;
    engine::Ref<UIText> labelChapter;
    engine::Ref<UIButton> tapToClose;
    engine::Ref<engine::Image> sliderExp;  // the bar's fill
    engine::Ref<RewardUICtrl> rewardTemplate;
    engine::Ref<engine::Transform> rewardContent;

    // The screen under `layer`.
    static InGameWinScreen& Create(engine::Transform& layer);

    void UpdateLabelRoom(int room);
    void UpdateLabelLevel(int level);
    void UpdateLabelChapter(int chapter);
    void UpdateSliderExp(float normalize);
    void Open() override;
    void Close() override;

    // Seconds after opening when "tap to close" appears (the last card's fade-in delay).
    [[nodiscard]] float TapToCloseDelay() const { return tapDelay_; }

protected:
    void Awake() override;
    // The screen T (this class or the loss's) with its widgets under `layer`, in the look of a win or a loss.
    template <class T>
    static T& Build(engine::Transform& layer, std::string_view name, std::string_view titleKey, bool won);

private:
    void ShowTapToClose();
    float tapDelay_ = 0;
};
