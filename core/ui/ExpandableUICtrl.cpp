/*
 * Eases the panel's height between two sizes, one frame callback at a time. Toggle records the
 * start and target sizes and registers Step with GameUpdate; Step moves the height and unregisters
 * itself at the end. OnDisable cuts this short and puts the collapsed state back directly.
 */
#include "core/ui/ExpandableUICtrl.h"

#include "core/GameUpdate.h"
#include "core/ui/ActiveState.h"
#include "core/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void ExpandableUICtrl::Initialize() {
    // OnEnable calls this each time. A second Toggle listener on the expand button would flip the
    // panel twice per press, leaving it as it was.
    if (isInitialized) return;
    isInitialized = true;
    if (UIButton* expand = buttonExpand.Get()) expand->AddListener(UIButton::Callback(this, &ExpandableUICtrl::Toggle));
    if (engine::Button* panel = buttonPanelUI.Get()) {
        panel->onClick.AddUnique(engine::Delegate<void()>(this, &ExpandableUICtrl::Toggle));
    }
    rectTransform = engine::RectTransform::Of(*this);
    animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

void ExpandableUICtrl::OnEnable() {
    Initialize();
    if (expandOnEnable) Toggle();
}

void ExpandableUICtrl::OnDisable() {
    StopAnimation();
    isExpand = false;
    if (engine::Button* panel = buttonPanelUI.Get()) panel->gameObject().SetActive(false);
    if (engine::Transform* turned = arrow.Get()) turned->SetLocalEulerAngles(engine::Vector3(0.0f));
    SetHeight(collapsedHeight);
}

// Three visible rows give 65 * 3 + 20 = 215; no visible rows still give 20.
float ExpandableUICtrl::ExpandedHeight() const {
    int rows = 0;
    if (const engine::Transform* container = content.Get()) {
        for (int i = 0; i < container->childCount(); ++i) {
            rows += ActiveThroughParents(container->GetChild(i)->gameObject()) ? 1 : 0;
        }
    }
    return rowHeight * static_cast<float>(rows) + expandedMargin;
}

void ExpandableUICtrl::Toggle() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    isExpand = !isExpand;
    // Starting from the present size lets a press in mid-change reverse without a jump. The target
    // is fixed here, so rows shown or hidden during the change do not affect it.
    currenSizeDelta = rect->sizeDelta();
    targetExpandSize = {currenSizeDelta.x, isExpand ? ExpandedHeight() : collapsedHeight};
    if (engine::Transform* turned = arrow.Get()) turned->SetLocalEulerAngles({0, 0, isExpand ? 180.0f : 0.0f});
    if (engine::Button* panel = buttonPanelUI.Get()) panel->gameObject().SetActive(isExpand);
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &ExpandableUICtrl::Step));
    animating = true;
    updateElapsed = 0;
}

void ExpandableUICtrl::Step(float deltaTime) {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect) {
        StopAnimation();
        return;
    }
    updateElapsed += deltaTime;
    // A duration of zero or less completes on the first step and avoids dividing by zero. With
    // 0.25 s, 0.1 s elapsed is a progress of 0.4.
    const float progress = updateDuration > 0 ? updateElapsed / updateDuration : 1.0f;
    // A long last frame can push progress beyond 1; the clamp makes the height end exactly on the
    // target.
    const float eased = animationCurve.Evaluate(std::clamp(progress, 0.0f, 1.0f));
    rect->SetSizeDelta(currenSizeDelta + (targetExpandSize - currenSizeDelta) * eased);
    if (progress >= 1) StopAnimation();
}

void ExpandableUICtrl::StopAnimation() {
    if (animating) GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &ExpandableUICtrl::Step));
    animating = false;
    updateElapsed = 0;
}

void ExpandableUICtrl::SetHeight(float height) {
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}
