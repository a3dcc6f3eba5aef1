#pragma once
// The tutorial's spotlight: a mask whose child `panel` darkens everything outside it. Placed on a button, it shrinks
// from 15 times its size to its size in 0.25 s of game time; the dark panel stays where the screen is. While it is
// shown, `blocker` takes every tap that misses the tutorial's own button.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class TutorialCutout : public engine::Behaviour {
public:
    static constexpr float startScale = 15;
    static constexpr float shrinkSeconds = 0.25f;

    float elapsed = 0;  // seconds of game time since the spotlight was placed
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::GameObject> blocker;
    // Where the dark panel stays: the centre of the screen, in world units.
    engine::Vector3 screenCentre{0, 0, 0};

    void InitPosition(float x, float y);
    // Follows a button that still moves (a page settling), without starting the shrink again.
    void MoveTo(float x, float y);
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The dark panel back on the screen's centre, wherever the spotlight moved or however it is scaled.
    void KeepPanelOnScreen();
};
