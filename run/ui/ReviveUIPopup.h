#pragma once
// The revive offer after the hero's first death that nothing absorbed: a countdown of `duration` seconds of game
// time, a revive for a rewarded video or for 30 gems, and the close button that declines. Declining or letting
// the countdown run out runs the cancel action (the run is lost). The countdown advances by at most 0.1 s a frame,
// so one long frame (a return from the background) cannot time the offer out. Closed only by its own buttons.

#include "core/ui/PopupBehaviour.h"

#include <functional>

class UIButton;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class ReviveUIPopup : public PopupBehaviour {
public:
    using Action = std::function<void()>;
    static constexpr int gemPrice = 30;
    static constexpr float longestStep = 0.1f;  // seconds the countdown advances at most per frame

    float timing = 0;    // seconds left
    float duration = 5;  // the offer's length, seconds
    Action onRevive;
    Action onCancel;
    engine::Ref<engine::Text> labelRemain;
    engine::Ref<engine::Image> remainFiller;
    engine::Ref<UIButton> buttonClose;
    engine::Ref<UIButton> buttonReviveWithAds;
    engine::Ref<UIButton> buttonReviveWithGem;

    // The popup under `layer`.
    static ReviveUIPopup& Create(engine::Transform& layer);

    void InitUI(Action revive, Action cancel);
    void Close() override;

    void OnClickVideo();
    void OnClickGem();
    void OnClickClose();

protected:
    void Awake() override;

private:
    void Tick(float deltaTime);
    void Revive();
};
