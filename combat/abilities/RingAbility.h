#pragma once
// The base of the ring abilities: each install puts one more ring object around the hero for the rest of the run
// (from the pool without a group, so room changes leave it), gives every collider of the ring its own ability
// object of the ring's ability id (never installed; the collider makes the hero its attacker) and hands the ring to
// the hero, which spreads the rings around it and spins them.

#include "core/ConfigAbility.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class GameObject;
}

class RingAbility : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;

    engine::LifeRef<engine::GameObject> ring;  // the ring this install put out

    // The ring object's entry in "ParticlePrefab", and the ability id its colliders carry.
    [[nodiscard]] std::string_view RingName() const { return ringName_; }
    [[nodiscard]] int ColliderAbilityId() const { return abilityId_; }

protected:
    RingAbility(std::string_view ringName, int colliderAbilityId)
        : ringName_(ringName), abilityId_(colliderAbilityId) {}

private:
    std::string_view ringName_;  // in the list "ParticlePrefab"
    int abilityId_;
};
