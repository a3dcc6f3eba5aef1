#pragma once
// The start-up splash: the version label and a bar that fills over 3 seconds of game time; on the first frame that
// begins with 3 seconds accrued it runs its action once and closes. It covers the whole screen and is not closed
// by a tap: closing it early would skip the step it runs.

#include "core/ui/PopupBehaviour.h"

#include <functional>

class UISlider;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class SplashUIScreen : public PopupBehaviour {
public:
    static constexpr float duration = 3;  // seconds of game time

    float elapsed = 0;
    std::function<void()> onDone;
    engine::Ref<engine::Text> labelVersion;
    engine::Ref<UISlider> progressBar;

    SplashUIScreen();
    // The splash in the game's look under `layer`.
    static SplashUIScreen& Create(engine::Transform& layer);

    // Opens, restarts the bar and runs `done` once the bar is full.
    void Loading(std::function<void()> done);
    void Close() override;

protected:
    void Start() override;

private:
    void Step(float deltaTime);
};
