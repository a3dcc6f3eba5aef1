/*
 * Steers before it moves: each Update picks a turn rate from the hero's distance, turns by at most
 * that rate, then flies ahead and sweeps for hits.
 */
#include "combat/SeekingBullet.h"

#include "combat/EntityBase.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SeekingBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    elapsed = 0;
    turnSpeed = farTurnSpeed;
}

void SeekingBullet::Update() {
    engine::Transform& own = transform();
    const EntityBase* hero = FindHero();
    if (hero) {
        const float distance = engine::math::Distance(own.position(), hero->transform().position());
        // At exactly nearDistance neither test holds and the last rate stays.
        if (distance > nearDistance) turnSpeed = farTurnSpeed;
        if (distance < nearDistance) turnSpeed = nearTurnSpeed;
    }
    if (elapsed >= duration) {
        Recycle();
        return;
    }
    if (hero) {
        engine::Vector3 to = hero->transform().position();
        engine::Vector3 from = own.position();
        // Equal heights keep the heading level, so the shot never pitches up or down.
        to.y = aimHeight;
        from.y = aimHeight;
        const engine::Vector3 heading = engine::math::Normalized(to - from);
        // With the hero straight above or below there is no direction to face, so the rotation
        // stays.
        if (heading != engine::Vector3(0.0f)) {
            own.SetRotation(engine::math::RotateTowards(own.rotation(), engine::math::LookRotation(heading),
                                                        turnSpeed * engine::Time::deltaTime()));
        }
    }
    elapsed += engine::Time::deltaTime();
    ShootForward();
    SweepAndSpin();
}
