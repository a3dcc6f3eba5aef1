/*
 * Each enabling while active in the hierarchy starts one timer that hands the object back to
 * ObjectPool.
 */
#include "combat/ParticleController.h"

#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"

void ParticleController::OnEnable() {
    if (!gameObject().activeInHierarchy()) return;
    MonoUtil::Schedule(*this, waitTimeBeforeDespawn, [this] { ObjectPool::Despawn(gameObject()); });
}
