/*
 * Slows the hero while inside and, when toxic, poisons as well. OnEnable resets the state for each
 * use from the pool and starts the removal timer. The trigger handlers note the hero in character,
 * and ReleaseHero, reached by leaving, timeout or disabling, restores the speed. A current speed
 * of 0 or less marks a rooted hero and must be left alone.
 */
#include "combat/Web.h"

#include "combat/CharacterControl.h"
#include "combat/abilities/ElementAbilities.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

engine::GameObject* Web::Lay(const engine::GameObject& webTemplate, engine::Vector3 at) {
    engine::GameObject& web = ObjectPool::Spawn(webTemplate, "Particles");
    web.transform().SetPosition(at);
    web.transform().SetLocalRotation(engine::math::Euler(90, 0, 0));
    return &web;
}

void Web::OnEnable() {
    playerGetToxic = false;
    currentTime = 0;
    character.Reset();
    StartCoroutine(Removal());
}

void Web::OnDisable() {
    // parked (its time is up, or the room changed) with the hero in it
    ReleaseHero();
}

engine::Coroutine Web::Removal() {
    co_await engine::WaitForSeconds{liveTime};
    ReleaseHero();
    ObjectPool::Despawn(gameObject());
}

CharacterControl* Web::HeroOf(const engine::Collider& other) {
    return other.gameObject().GetComponent<CharacterControl>();
}

// Clears character first, so a repeated call, such as from OnDisable after Removal has released
// the hero, changes nothing.
void Web::ReleaseHero() {
    CharacterControl* hero = character.Get();
    character.Reset();
    if (hero && hero->currentMoveSpeed > 0) hero->currentMoveSpeed = hero->MoveSpeed();
}

void Web::OnTriggerEnter(engine::Collider& other) {
    CharacterControl* hero = HeroOf(other);
    if (!hero) return;
    character = hero;
    if (toxic && !playerGetToxic) {
        playerGetToxic = true;
        // Runs on the hero, so the poison goes on after leaving the web or after the web is
        // removed.
        hero->StartCoroutine(WebPoison(hero, this));
    }
    // The constant is a divisor: if it were 4, a speed of 8 would drop to 6.
    hero->currentMoveSpeed -= hero->currentMoveSpeed / entrySlowdown;
}

void Web::OnTriggerStay(engine::Collider& other) {
    CharacterControl* hero = HeroOf(other);
    if (!hero) return;
    character = hero;
    if (hero->currentMoveSpeed <= 0) return;  // rooted: the root gives the speed back
    const float now = engine::Time::time();
    // The time of the last drain is kept across exits, so stepping out and back in does not bring
    // the next drain forward.
    if (now - currentTime <= drainInterval) return;
    currentTime = now;
    hero->currentMoveSpeed -= speedReducePerSec;
    // drained to a stop: the hero tears free (never a speed at or below 0, which would read as a root)
    if (hero->currentMoveSpeed <= 0) hero->currentMoveSpeed = hero->MoveSpeed();
}

void Web::OnTriggerExit(engine::Collider& other) {
    CharacterControl* hero = HeroOf(other);
    if (!hero) return;
    // ReleaseHero works on character, so it is set before the call.
    character = hero;
    ReleaseHero();
}

engine::Coroutine Web::WebPoison(engine::LifeRef<CharacterControl> hero, engine::LifeRef<Web> web) {
    co_await engine::WaitForSeconds{poisonOnset};
    engine::LifeRef<engine::GameObject> particle;
    if (CharacterControl* target = hero.Get())
        particle = ElementAbilities::ShowOn(ElementAbilities::poisonParticle, *target);
    for (int count = 0; count < poisonTicks; ++count) {
        CharacterControl* target = hero.Get();
        // The hero is looked up again after each wait, since it may be gone by then.
        if (!target) co_return;
        target->TakeDamage(poisonDamage, HitSource::Trap, HitType::Poison, nullptr, true);
        co_await engine::WaitForSeconds{poisonInterval};
    }
    // Only now can this web poison again; a web that is gone has no flag to clear.
    if (Web* own = web.Get()) own->playerGetToxic = false;
    ElementAbilities::Hide(particle);
}
