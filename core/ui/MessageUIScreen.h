#pragma once
// The short message: a text by language key that plays its animation and closes by itself after the clip's length
// of real time (it runs on during the game pause), then runs its fade-out action once.

#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <string>

class UIText;
namespace engine {
class Animation;
class Transform;
}  // namespace engine

class MessageUIScreen : public PopupBehaviour {
public:
    float elapsed = 0;
    float lifeTime = 0;  // seconds: the clip's length
    std::function<void()> onFadeOut;
    engine::Ref<engine::Animation> animator;
    std::string animationClip;
    engine::Ref<UIText> labelMessage;

    // The message in the game's look under `layer`: a pill that rises in, stays and fades out over 2 s. It does
    // not block: taps go on to what lies below.
    static MessageUIScreen& Create(engine::Transform& layer);

    void InitUI(const std::string& message, std::function<void()> fadeOut = nullptr);

protected:
    void Awake() override;

private:
    void Step(float unscaledDeltaTime);
};
