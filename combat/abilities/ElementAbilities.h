#pragma once
// The timed element effects of the hero's abilities: burn and blaze, freeze, poison, chain lightning, lightning
// waves and the lightning aura, the burn aura, the random burn and freeze of a room, the poisoning of a room, the
// freeze of whoever hits the hero, and the shadow clone. Each effect is a routine hosted on its source (the hero):
// start it with source.StartCoroutine(...); it waits in game time (the pause stops it) and ends with the source's
// life. The immediate operations start such routines themselves.
//
// Routines hold their source and victims by life handle, so a victim that dies, is parked or is spawned again is
// never touched by a routine of its earlier life; they read the room's monsters from CombatHooks::ListMonster()
// afresh after each wait. A routine that re-arms an ability takes that ability's marker off its victim; it holds the
// ability by handle and does nothing once the ability is gone.

#include "combat/EntityBase.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

class ElementAbilities {
public:
    using Victim = engine::LifeRef<EntityBase>;

    // Particle templates of the list "ParticlePrefab" (pool group "Particles").
    static constexpr std::string_view fireParticle = "Fire_in_Enemy";
    static constexpr std::string_view poisonParticle = "Poison_in_Enemy";
    static constexpr std::string_view lightningLine = "Lightning";
    static constexpr std::string_view thunderStrike = "ThunderStrike";
    static constexpr int lightningSoundId = 1;
    static constexpr float tick = 0.25f;         // seconds between two burn or blaze hits
    static constexpr float chainRange = 3;       // chain lightning, lightning aura, burn aura
    static constexpr float waveRange = 2;        // lightning waves
    static constexpr float auraInterval = 3;     // seconds between two aura pulses or lightning waves
    static constexpr float auraBurnSeconds = 2;  // of burning per monster in the burn aura
    static constexpr float cloneRadius = 3;      // the clone stands this near the room's origin

    // the routines on one victim
    static engine::Coroutine Burn(Victim source, Victim target, float duration);
    static engine::Coroutine Blaze(Victim source, Victim target, float duration, EntityBase::AbilityHandle thisAbility);
    static engine::Coroutine Freeze(Victim source, Victim target, float duration,
                                    EntityBase::AbilityHandle thisAbility = {});
    static engine::Coroutine Poison(Victim source, Victim target);
    // Strikes the monsters within 3 of the target (not the target itself), then re-arms the ability 1 s later.
    static engine::Coroutine SummonLightning(Victim source, Victim target, EntityBase::AbilityHandle thisAbility = {});
    static void LightningBolt(EntityBase& source, EntityBase& target);
    // Ends a freeze at once: the model's own shader in white, its own texture, its animation running again.
    static void Thaw(EntityBase& target);

    // the effects of a room entry (the hero hosts them)
    static engine::Coroutine PoisonAllEnemiesInRoom(Victim source);
    static void RandomBurnEnemies(EntityBase& source);
    static void RandomFreezeEnemies(EntityBase& source);
    static engine::Coroutine BurnNearbyEnemies(Victim source);
    static engine::Coroutine LightningDamageNearbyEnemies(Victim source);
    static engine::Coroutine DealRandomLightningDamage(Victim source);
    // Starts the lightning waves on the source, stopping the waves an earlier room entry started.
    static void StartLightningWaves(EntityBase& source);
    static engine::Coroutine SummonShadowClone(Victim source, const engine::GameObject* cloneTemplate);
    // Arms a one-shot freeze of the attacker that the source's next onHitCallback sets off; the handler takes
    // itself off the event once it has fired.
    static void FreezeWhoHitYou(EntityBase& source, EntityBase& target, float duration);

    // The run's hit effect (a particle of "ParticlePrefab") and hit-sound number, as an element install sets them.
    static void SetRunHitEffect(std::string_view particle, int soundId);

    // An element particle of "ParticlePrefab" on an entity: parented to it at (x, 0.5, z), turned (-90, 0, 0); and
    // its parking, if it is still the copy that was shown.
    static engine::LifeRef<engine::GameObject> ShowOn(std::string_view particle, EntityBase& target);
    static void Hide(engine::LifeRef<engine::GameObject>& particle);

    // The shadow clone out now (the last one a clone routine spawned).
    static inline engine::LifeRef<engine::GameObject> clone;

    // The amounts per hit, from the source's damageBullet (d) and baseDamage (b). Burn: float d x 8 / 100,
    // rounded; blaze: int d x 15 / 100.
    static constexpr int burnPercent = 8;
    static constexpr int blazePercent = 15;
    [[nodiscard]] static int BurnAuraAmount(int d);       // int d x 8 / 100
    [[nodiscard]] static int FreezeAmount(int d);         // int d x 8 / 100
    [[nodiscard]] static int PoisonAmount(int d);         // int d x 30 / 100
    [[nodiscard]] static int ChainAmount(float b);        // float b x 25 / 100, rounded
    [[nodiscard]] static int LightningAuraAmount(int d);  // int d x 20 / 100

private:
    // The burn and the blaze: after the first wait, a hit of d x percent / 100 (truncated, else rounded) every tick
    // while the victim lives and the time lasts, with the fire on it.
    static engine::Coroutine Burning(Victim source, Victim target, float duration, float firstWait, int percent,
                                     bool truncate);
    static void ShowStrikeAt(const EntityBase& target);
    static void Rearm(const Victim& target, const EntityBase::AbilityHandle& ability);
    static void Hit(EntityBase& target, int amount, HitType type, EntityBase& source);
    [[nodiscard]] static bool IsProp(const EntityBase& e);      // a barrel or a chest
    [[nodiscard]] static bool IsBossKind(const EntityBase& e);  // a boss or a mini-boss
    [[nodiscard]] static bool IsGone(const Victim& target);     // dead, parked or destroyed
    [[nodiscard]] static float FlatDistance(const EntityBase& a, const EntityBase& b);
    // Starts an effect on `wanted` distinct monsters of the room (fewer when the room has fewer), drawn at random.
    static void RandomPick(int wanted, const std::function<void(EntityBase&)>& start);

    struct WaveRoutine {
        Victim host;
        engine::CoroutineHandle handle;
    };
    static inline WaveRoutine waves_;
};
