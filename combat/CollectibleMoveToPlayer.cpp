/*
 * Moves a drop to its target in three stages: Init stores the start and schedules a delayed
 * registration, GameUpdate calls Step until the progress reaches 1, and Arrive finishes the
 * flight. Step and Arrive both remove the update before despawning, so a pooled copy does not keep
 * flying.
 */
#include "combat/CollectibleMoveToPlayer.h"

#include "combat/CharacterControl.h"
#include "core/GameUpdate.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

void CollectibleMoveToPlayer::Init(float secondDelayBeforeMove, engine::Transform& target) {
    playerPos = &target;
    deltaTime = 0;
    startPos = transform().position();
    healed = false;
    // a coin turned its flight off when it last arrived; this pooled copy is starting a new flight
    SetEnabled(true);
    if (!gameObject().activeInHierarchy()) return;
    MonoUtil::Schedule(*this, secondDelayBeforeMove, [this] {
        if (playerPos.Get()) GameUpdate::AddUpdate({this, &CollectibleMoveToPlayer::Step, engine::Lifetime::Of(*this)});
    });
}

void CollectibleMoveToPlayer::Step(float frameTime) {
    engine::Transform* to = playerPos.Get();
    if (!to) {
        GameUpdate::RemoveUpdate({this, &CollectibleMoveToPlayer::Step});
        ObjectPool::Despawn(gameObject());
        return;
    }
    // The flight lasts the same game time whatever the frame rate.
    deltaTime += frameTime;
    const float t = std::clamp(deltaTime / flightSeconds, 0.0f, 1.0f);
    // The curve value is multiplied by t: halfway through, a curve value of 0.8 blends 0.4 of the
    // way. The target's current position is read each step, so the drop follows a moving hero.
    transform().SetPosition(engine::math::Lerp(startPos, to->position(), t * curve.Evaluate(t)));
    if (t >= 1) Arrive();
}

void CollectibleMoveToPlayer::Arrive() {
    GameUpdate::RemoveUpdate({this, &CollectibleMoveToPlayer::Step});
    // healed limits the potion to one per flight; Init clears it for the next one.
    if (isHP && !healed) {
        healed = true;
        engine::Transform* to = playerPos.Get();
        if (auto* hero = to ? to->gameObject().GetComponent<CharacterControl>() : nullptr; hero && !hero->IsDead()) {
            hero->PotionRegen();
        }
    }
    if (!isHP) SetEnabled(false);
    ObjectPool::Despawn(gameObject());
}
