#pragma once
// The four element on-hit abilities (blaze, freeze, bolt, poison touch) in one form: the install remembers the
// owner and makes the element the run's hit effect and hit sound (the last element installed decides); each
// trigger starts the element on its victim when the victim's object is active. ElementTouchOf<Element> is one of
// them: `Element` names the hit effect (`hitEffect`, of "ParticlePrefab"), the sound (`hitSoundId`) and what a hit
// starts on the victim (`Start(owner, victim, ability)`, with the ability's own handle for its re-arm).

#include "core/ConfigAbility.h"

#include <memory>
#include <string_view>

class ElementTouch : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;

protected:
    ElementTouch(std::string_view hitEffect, int hitSoundId) : hitEffect_(hitEffect), hitSoundId_(hitSoundId) {}
    // Remembers the victim; the owner that starts the element on it, or null when the owner is gone or the
    // victim's object is not active.
    [[nodiscard]] EntityBase* OwnerFor(EntityBase& target);

private:
    std::string_view hitEffect_;  // of "ParticlePrefab"
    int hitSoundId_;
};

template <class Element>
class ElementTouchOf final : public ElementTouch {
public:
    static constexpr std::string_view hitEffect = Element::hitEffect;
    static constexpr int hitSoundId = Element::hitSoundId;

    ElementTouchOf() : ElementTouch(hitEffect, hitSoundId) {}
    void Trigger(EntityBase& target) override {
        if (EntityBase* owner = OwnerFor(target)) Element::Start(*owner, target, Handle());
    }
};
