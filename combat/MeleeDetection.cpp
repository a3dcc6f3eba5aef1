/*
 * Fills its empty references on enable, keeping those already set, and passes a matching trigger
 * contact on to the owning entity while that still exists.
 */
#include "combat/MeleeDetection.h"

#include "combat/EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

void MeleeDetection::OnEnable() {
    if (!sourceDamage) sourceDamage = GetComponentInParent<EntityBase>(true);
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
}

void MeleeDetection::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(targetTag)) return;
    if (EntityBase* monster = sourceDamage.Get()) monster->CollideAttack();
}
