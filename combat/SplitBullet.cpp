/*
 * Flies like a plain shot while a coroutine started at each enabling waits to fire the fragments
 * and recycle it.
 */
#include "combat/SplitBullet.h"

#include "combat/EntityBase.h"
#include "combat/WeaponControl.h"
#include "engine/core/Transform.h"

// Defined here, where WeaponControl is complete, because the unique_ptr member needs its
// destructor.
SplitBullet::SplitBullet() = default;
SplitBullet::~SplitBullet() = default;

void SplitBullet::OnEnable() {
    EnemyBullet::OnEnable();
    StartCoroutine(Split());
}

void SplitBullet::Update() {
    ShootForward();
    SweepAndSpin();
}

engine::Coroutine SplitBullet::Split() {
    co_await engine::WaitForSeconds{timeDelayBeforeSplit};
    // the fragments leave from its last position, before it goes back to its pool
    EntityBase* source = sourceDamage.Get();
    if (source && !angleSplit.empty()) {
        // Replacing the pointer destroys the gun of the previous split.
        splitter = std::make_unique<WeaponControl>(*source, nullptr);
        splitter->ShootMultipleDirection(count, 0, angleSplit, transform().position(), fragment.Get(), false, 0);
    }
    Recycle();
}
