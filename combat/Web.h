#pragma once
// A sticky floor web (a pooled object of the group "Particles"). The hero inside it loses a third of its current
// speed on entry and speedReducePerSec about once a second while it stays; a drain that would stop the hero lets
// it break free at full speed. A toxic web also poisons the hero (three ticks of 30 as a trap, the first half a
// second after entry) unless a poison of this web is already running. After liveTime seconds the web goes back to
// its pool.
//
// The hero gets its full speed back when it leaves the web, and when the web is removed or parked while the hero is
// in it (a room change parks every web). A root (the hero's speed held at 0, by a web shot's hit) is never undone
// by a web: the root's own end gives the speed back. Only the hero's own collider counts: monsters, rings and
// other objects pass through without effect.
//
// Monsters lay webs straight from the pool (their template's web object); a web shot leaves one with Lay.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

class CharacterControl;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class Web : public engine::Behaviour {
public:
    static constexpr int poisonDamage = 30;  // per tick, a trap hit without attacker
    static constexpr int poisonTicks = 3;
    static constexpr float poisonOnset = 0.5f;  // seconds from entry to the first tick
    static constexpr float poisonInterval = 1;  // seconds between two ticks
    static constexpr float drainInterval = 1;   // seconds between two slowdowns while the hero stays
    static constexpr float entrySlowdown = 3;   // entry takes currentMoveSpeed / entrySlowdown off

    // Template.
    bool toxic = false;
    float liveTime = 6;           // seconds before the web is removed
    float speedReducePerSec = 1;  // speed taken off once a second while the hero stays

    // This life.
    bool playerGetToxic = false;                  // a poison of this web is running
    float currentTime = 0;                        // game time of the last slowdown
    engine::LifeRef<CharacterControl> character;  // the hero while it is inside this web

    // Places a copy of a web template from the pool group "Particles" at a point, lying flat (turned (90, 0, 0)).
    static engine::GameObject* Lay(const engine::GameObject& webTemplate, engine::Vector3 at);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The hero whose collider this is (its own object's hero component), or null.
    [[nodiscard]] static CharacterControl* HeroOf(const engine::Collider& other);
    // Full speed for the hero inside, unless a root holds it at 0; then the hero counts as out.
    void ReleaseHero();
    engine::Coroutine Removal();
    static engine::Coroutine WebPoison(engine::LifeRef<CharacterControl> hero, engine::LifeRef<Web> web);
};
