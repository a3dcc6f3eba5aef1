#pragma once
// A monster as a target: what makes an entity aimable by the hero (its own transform, hidden while burrowed) and
// the speed, turn and death flags every monster and breakable prop carries. The state machine is the species'
// own (it lives with the monster behaviours, above combat).

#include "combat/EntityBase.h"
#include "combat/ITarget.h"

namespace engine {
class CapsuleCollider;
}

class Enemy : public EntityBase, public ITarget {
public:
    // template (speed is set from the monster table at each spawn)
    float moveSpeed = 1;     // units per second
    float turnSpeed = 800;   // blend factor per second of a turn (800 turns at once at ordinary frame rates)
    float waitInterval = 1;  // seconds: the first value of the AI's state countdown
    bool spawnMonsterOnDeath = false;
    // state
    bool isDead = false;
    bool isVisible = false;                               // aimed at by the hero; true after set-up
    engine::Ref<engine::CapsuleCollider> physicCollider;  // the body collider on the model root

    [[nodiscard]] bool IsDead() const override { return isDead; }
    [[nodiscard]] float MoveSpeed() const override { return moveSpeed; }
    [[nodiscard]] float TurnSpeed() const override { return turnSpeed; }
    // "Bullet_Small" when the bullet table has a row of this monster's bullet id, else "Bullet_" and the id; none
    // for bullet id 0 (a monster that fires nothing).
    [[nodiscard]] const engine::GameObject* GetBullet() const override;
    [[nodiscard]] bool IsMonster() const override { return true; }

    // ITarget
    [[nodiscard]] engine::Transform* target() override { return &transform(); }
    [[nodiscard]] bool IsVisible() const override { return isVisible; }
    void SetIsVisible(bool value) override { isVisible = value; }
};
