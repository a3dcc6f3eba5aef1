/*
 * Switches toggles on and off and keeps the members of a group exclusive. State changes go through
 * Toggle::Set(), except that a group turns the other members off directly in NotifyToggleOn().
 * Toggles register with their group when enabled and leave it when disabled, so a group considers
 * only its registered members.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* owner = group_.Get();
    // The last toggle on in a group that does not allow switching off stays on.
    if (!value && owner && owner->isActiveAndEnabled() && isActiveAndEnabled() && !owner->allowSwitchOff &&
        owner->ActiveToggles().size() <= 1) {
        return;
    }
    // Set before the group is told and before any event, so handlers see the new state. When A
    // replaces B, B's event (false) comes first, then A's graphic changes, then A's event (true)
    // fires.
    isOn_ = value;
    if (value && owner && owner->isActiveAndEnabled() && isActiveAndEnabled()) owner->NotifyToggleOn(*this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    Graphic* check = graphic.Get();
    if (!check) return;
    Color tint = check->tintColor();
    tint.a = isOn_ ? 1.0f : 0.0f;
    check->SetTintColor(tint);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle just remembers its group; OnEnable() registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* owner = group_.Get()) owner->Register(*this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* owner = group_.Get()) owner->Unregister(*this);
    Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& toggle : toggles_) {
        if (toggle && toggle->isOn()) on.push_back(toggle.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Without this, Set() would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (const auto& toggle : std::vector<Ref<Toggle>>(toggles_)) {
        if (toggle) toggle->Set(false, notify);
    }
    allowSwitchOff = allowed;
}

// Duplicates are ignored, since both SetGroup() and OnEnable() can register the same toggle.
void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles_) {
        if (t.Get() == &toggle) return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Works on a copy because an event handler may register or unregister toggles, which would
    // invalidate iteration over the list itself. `isOn_` is written directly, as Set() could
    // refuse the change.
    for (const auto& other : std::vector<Ref<Toggle>>(toggles_)) {
        if (!other || other.Get() == &toggle || !other->isOn()) continue;
        other->isOn_ = false;
        other->UpdateGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
