#pragma once
// An HP bar that follows its entity on the screen (pooled on the HUD's layer): the health fill shows the health
// against the real maximum, and the behind fill trails it at half a bar per second, draining after a hit and
// climbing after a heal. Its rect is anchored at the canvas's lower-left corner, so its anchored position is a
// point of the reference UI.

#include "engine/core/Component.h"

class UISlider;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class HPSliderBase : public engine::Behaviour {
public:
    static constexpr float behindRate = 0.5f;  // bars per second

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<UISlider> fillBarHealth;  // template
    engine::Ref<UISlider> fillBarBehind;  // template

    // Bound by the HUD when it hands the bar out.
    virtual void InitUI(engine::Transform& follow);
    // The health fill = current / maximum, clamped to [0, 1]; an empty bar when the maximum is not above 0.
    virtual void UpdateHp(int maxHp, int currentHp);
    // After each frame's work: to the target's point on the reference UI, and the behind fill one step on.
    virtual void OnLateUpdate();

    // The fill of a health of `currentHp` out of `maxHp`.
    [[nodiscard]] static float FillOf(int maxHp, int currentHp);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
