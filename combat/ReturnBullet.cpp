/*
 * Runs a shot out and back as states stepped by Update: an obstacle stops it and schedules
 * StartReturn, which turns it round, and from then on Update steers it to its shooter until it is
 * recycled.
 */
#include "combat/ReturnBullet.h"

#include "combat/EntityBase.h"
#include "core/MonoUtil.h"

void ReturnBullet::OnEnable() {
    EnemyBullet::OnEnable();
    keptSpeed = speed;
    returning = returnOnAwake;
    returnScheduled = false;
}

void ReturnBullet::OnDisable() {
    returning = false;
    // The flight leaves speed at 0 or doubled, and the next OnEnable takes keptSpeed from it, so
    // it is restored before the object is reused.
    speed = keptSpeed;
    EnemyBullet::OnDisable();
}

void ReturnBullet::Update() {
    ShootForward();
    CheckCollision(layerMask, transform().forward());
    if (IsRecycled()) return;
    if (returning) {
        ReturnToSource(recycleDistance);
        if (IsRecycled()) return;
    }
    const EntityBase* source = sourceDamage.Get();
    if (!source || source->IsDead()) {
        Recycle();
        return;
    }
    Rotate(rotateDirection);
    lastPosition = transform().position();
}

void ReturnBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) {
    if (returning) {
        Recycle();
        return;
    }
    speed = 0;
    // A stopped shot can report the wall again while it waits; the flag keeps that to one timer.
    if (returnScheduled) return;
    returnScheduled = true;
    canReturn = true;
    MonoUtil::Schedule(*this, returnDelay, [this] { StartReturn(); });
}

void ReturnBullet::StartReturn() {
    if (!canReturn) return;
    returning = true;
    canReturn = false;
    speed = 2 * keptSpeed;
    ReturnToSource(recycleDistance);  // it leaves the wall facing its shooter
}

void ReturnBullet::OnEntityCollision(EntityBase& entity) {
    EnemyBullet::OnEntityCollision(entity);
    if (!healOnHit) return;
    if (EntityBase* source = sourceDamage.Get()) source->Heal(static_cast<float>(damage));
}
