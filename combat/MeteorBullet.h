#pragma once
// A meteor: placed in the sky by a summoning monster, it falls along its own down direction at its speed; on
// reaching the ground it runs its landing callback once, hides its model and explodes once: the explosion shows,
// the camera shakes, the hero within 1 of the impact takes the damage once, and half a second later the meteor
// goes back to its pool. There is no hit test during the fall. A meteor whose shooter died before it came down
// only runs its callback and goes back to its pool.

#include "combat/EnemyBullet.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class MeteorBullet : public EnemyBullet {
public:
    engine::Ref<engine::GameObject> explosion;  // template: a child shown at the impact
    engine::Delegate<void()> callback;          // runs once, at the landing
    float currentSpeed = 0;
    bool dealtDamage = false;  // the explosion has struck

    static constexpr float blastRadius = 1;
    static constexpr float shake = 0.1f;
    static constexpr float explosionTime = 0.5f;  // seconds shown before it goes back to its pool

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    [[nodiscard]] bool HasLanded() const { return landed; }

protected:
    void Update() override;

private:
    void Land();
    engine::Coroutine Explode();

    bool landed = false;
};
