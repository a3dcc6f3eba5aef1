#pragma once
// The chest of the opening screen: a 2D skeleton with the skins "SilverChest" and "GoldenChest" whose "FadeIn"
// animation fades it in, shakes it and opens it, raising "Callback" at the opening moment; and a scale tween of
// the chest (game time) with an action at its end. Sits on the skeleton's object, whose events it receives.

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <functional>

namespace engine {
class RectTransform;
class SkeletonGraphic;
}  // namespace engine

class AnimatedChestUICtrl : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    using Action = std::function<void()>;

    static constexpr const char* fadeInState = "FadeIn";
    static constexpr const char* openingEvent = "Callback";

    float elapsed = 0;   // seconds of the running tween
    float duration = 0;  // seconds
    Action callback;     // run at the opening moment
    Action onEndScale;   // run once when the tween ends
    engine::Vector3 cachedScale{1, 1, 1};
    engine::Vector3 targetScale{1, 1, 1};
    engine::Ref<engine::SkeletonGraphic> animator;
    engine::Ref<engine::RectTransform> parent;  // the rect that is scaled

    // The chest on its own object under `parent` (the skeleton "Skeletons/Chest").
    static AnimatedChestUICtrl& Create(engine::RectTransform& parent);

    void Init(Action openingCallback);
    // Shows the chest of `skinType` (0 silver, 1 golden; any other keeps the skin) from the start of its fade-in.
    void Open(int skinType);
    void Callback();
    void ScalingTo(engine::Vector3 scale, float seconds, Action onEnd);
    void OnUpdate(float dt);
    // Stops the tween without its end action.
    void StopScaling();

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};
