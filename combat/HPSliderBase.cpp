/*
 * Keeps a health bar over its entity: InitUI sets whom to follow, UpdateHp sets the front fill at
 * once, and the late update moves the bar and lets the second fill catch up.
 */
#include "combat/HPSliderBase.h"

#include "core/GameMaster.h"
#include "core/GameUpdate.h"
#include "core/ui/UISlider.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void HPSliderBase::InitUI(engine::Transform& follow) {
    target = &follow;
    rect = engine::RectTransform::Of(*this);
}

float HPSliderBase::FillOf(int maxHp, int currentHp) {
    // Avoids dividing by zero and shows an empty bar; otherwise 50 of 200 gives 0.25.
    if (maxHp <= 0) return 0.0f;
    return engine::math::Clamp01(static_cast<float>(currentHp) / static_cast<float>(maxHp));
}

void HPSliderBase::UpdateHp(int maxHp, int currentHp) {
    if (UISlider* fill = fillBarHealth.Get()) fill->SetValue(FillOf(maxHp, currentHp));
}

void HPSliderBase::OnEnable() { GameUpdate::AddLateUpdate(GameUpdate::Callback(this, &HPSliderBase::OnLateUpdate)); }

// Builds the same object and method pair that OnEnable registered, and does nothing if no hub
// exists.
void HPSliderBase::OnDisable() {
    if (GameUpdate* hub = GameUpdate::Existing())
        hub->RemoveLateUpdate(GameUpdate::Callback(this, &HPSliderBase::OnLateUpdate));
}

void HPSliderBase::OnLateUpdate() {
    if (const engine::Transform* followed = target.Get()) {
        if (engine::RectTransform* own = rect.Get()) {
            own->SetAnchoredPosition(GameMaster::WorldToScreenPoint(followed->position()));
        }
    }
    UISlider* health = fillBarHealth.Get();
    UISlider* behind = fillBarBehind.Get();
    // The rear fill moves by at most behindRate per second, so a sudden loss stays visible
    // briefly.
    if (health && behind) {
        behind->SetValue(
            engine::math::MoveTowards(behind->value(), health->value(), engine::Time::deltaTime() * behindRate));
    }
}
