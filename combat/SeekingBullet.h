#pragma once
// A homing shot: for `duration` seconds it turns toward the hero (45 degrees a second, 90 once it is within 0.5),
// flying ahead at its speed, then it goes back to its pool. Without a hero it flies straight until then.

#include "combat/EnemyBullet.h"

class SeekingBullet : public EnemyBullet {
public:
    float duration = 2;    // template: seconds of homing
    float elapsed = 0;     // seconds of this flight
    float turnSpeed = 45;  // degrees per second now

    static constexpr float farTurnSpeed = 45;
    static constexpr float nearTurnSpeed = 90;
    static constexpr float nearDistance = 0.5f;
    static constexpr float aimHeight = 0.5f;

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;

protected:
    void Update() override;
};
