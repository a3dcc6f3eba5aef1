/*
 * Turns pointer events and interactability into one visual state. The handlers and setters only
 * record flags, then call EvaluateAndTransitionToSelectionState, which derives the state through
 * ComputeState and hands changes to the virtual DoStateTransition for tinting. OnEnable and
 * OnDisable skip that gate and apply their state instantly.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && groupsAllow_; }

bool Selectable::IsPressed() const { return isActiveAndEnabled() && isPointerInside_ && isPointerDown_; }

bool Selectable::IsHighlighted() const { return isActiveAndEnabled() && isPointerInside_ && !isPointerDown_; }

// The order is the priority: not being interactable hides any pointer state. A press dragged off
// the widget shows Normal, and shows Pressed again if the pointer returns while still down.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    // Flags may change while inactive without any visual effect; OnEnable computes the state
    // afresh.
    if (!isActiveAndEnabled()) return;
    const SelectionState next = ComputeState();
    // Repeating the same state would restart the fade, so only an instant request goes through.
    if (next == state_ && !instant) return;
    state_ = next;
    DoStateTransition(state_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: with a multiplier of 2, an alpha of 0.5 becomes 1.
    tint = {tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier, tint.b * colors.colorMultiplier,
            tint.a * colors.colorMultiplier};
    graphic->CrossFadeColor(tint, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::RefreshInteractable() {
    // The group result is cached in groupsAllow_, so IsInteractable stays cheap and an unchanged
    // answer costs no transition.
    const bool allow = CanvasGroup::EffectOn(gameObject()).interactable;
    if (allow == groupsAllow_) return;
    groupsAllow_ = allow;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so a widget that becomes interactable under the
    // pointer is highlighted at once.
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    // Groups may have changed while this was disabled, so the cached answer is read again before
    // the state is computed.
    groupsAllow_ = CanvasGroup::EffectOn(gameObject()).interactable;
    scene().GetSystem<UISystem>().AddSelectable(*this);
    state_ = ComputeState();
    DoStateTransition(state_, true);
}

void Selectable::OnDisable() {
    // The matching up or exit event may not arrive while disabled; stale flags would make the
    // widget come back pressed or highlighted.
    isPointerDown_ = false;
    isPointerInside_ = false;
    // Unlike in OnEnable, a scene without the UI system is accepted here.
    if (auto* ui = scene().FindSystem<UISystem>()) ui->RemoveSelectable(*this);
    state_ = SelectionState::Normal;
    DoStateTransition(state_, true);
}

}  // namespace engine
