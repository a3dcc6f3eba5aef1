#pragma once
// A collapsible panel: its expand button (and, while open, a button covering the opened panel) toggles it; the
// height eases between 5 (collapsed) and 65 per visible row of `content` plus 20 over `updateDuration` seconds of
// game time. Disabling it collapses it at once.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class UIButton;
namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ExpandableUICtrl : public engine::Behaviour {
public:
    // Heights in UI units.
    static constexpr float collapsedHeight = 5;
    static constexpr float rowHeight = 65;
    static constexpr float expandedMargin = 20;

    bool isExpand = false;
    bool isInitialized = false;
    float updateElapsed = 0;                 // seconds into the running change of size
    engine::Vector2 currenSizeDelta{0.0f};   // size when the change began
    engine::Vector2 targetExpandSize{0.0f};  // size it ends at
    engine::Ref<engine::RectTransform> rectTransform;
    engine::AnimationCurve animationCurve;

    bool expandOnEnable = false;
    float updateDuration = 0.25f;  // seconds
    engine::Ref<UIButton> buttonExpand;
    engine::Ref<engine::Button> buttonPanelUI;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Transform> content;

    void Toggle();
    [[nodiscard]] bool IsAnimating() const { return animating; }
    // The height of the expanded panel for the rows of `content` visible now.
    [[nodiscard]] float ExpandedHeight() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void Step(float deltaTime);
    void SetHeight(float height);
    void StopAnimation();

    bool animating = false;
};
