/*
 * Takes a meteor from Init through its fall to Recycle. Update lowers it until its height reaches
 * 0, then Land either recycles it or starts the Explode coroutine, which recycles it at the end.
 * The landed flag stops the fall and keeps Land from running again.
 */
#include "combat/MeteorBullet.h"

#include "combat/CameraController.h"
#include "combat/EntityBase.h"
#include "core/GameMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void MeteorBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    // A pooled meteor still carries its last flight, so the flags, the blast and the model are put
    // back first.
    dealtDamage = false;
    landed = false;
    currentSpeed = speed;
    if (engine::GameObject* blast = explosion.Get()) blast->SetActive(false);
    if (engine::Transform* model = root.Get()) model->gameObject().SetActive(true);
    startPos = transform().position();
}

void MeteorBullet::Update() {
    Rotate(rotateDirection);
    if (!landed) {
        transform().Translate(-transform().up() * (engine::Time::deltaTime() * currentSpeed), engine::Space::World);
        if (transform().position().y <= 0) Land();
    }
    lastPosition = transform().position();
}

void MeteorBullet::Land() {
    landed = true;
    currentSpeed = 0;
    // Emptied before the call, so the landing cannot run twice and a callback set during it is
    // kept.
    const engine::Delegate<void()> landing = std::move(callback);
    callback = {};
    if (landing) landing();
    // The callback may itself have recycled this meteor, which ends the landing here.
    if (IsRecycled()) return;
    const EntityBase* source = sourceDamage.Get();
    if (!source || source->IsDead()) {
        Recycle();
        return;
    }
    if (engine::Transform* model = root.Get()) model->gameObject().SetActive(false);
    StartCoroutine(Explode());
}

engine::Coroutine MeteorBullet::Explode() {
    if (engine::GameObject* blast = explosion.Get()) blast->SetActive(true);
    if (CameraController* camera = GameMaster::cameraController.Get()) camera->Shake(shake);
    engine::Vector3 impact = transform().position();
    // The last step can end below the ground, say at -0.3, so the blast is centred at height 0.
    impact.y = 0;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(impact, blastRadius)) {
        engine::GameObject& object = collider->gameObject();
        if (!object.CompareTag("Player")) continue;
        EntityBase* hero = object.GetComponentInParent<EntityBase>(true);
        if (hero && !dealtDamage) {
            dealtDamage = true;
            DealDamage(*hero, damage);
        }
        break;
    }
    co_await engine::WaitForSeconds{explosionTime};
    Recycle();
}
