/*
 * Deals element damage through coroutines that run on the source entity. The common path is to
 * wait, resolve the source and victim handles again, work out an amount from the source's stats
 * and send it through Hit, with ShowOn and Hide handling the particle on the victim. Blaze, Freeze
 * and SummonLightning end by calling Rearm, so their ability can take hold of that victim again.
 * Room effects read the monster list, then start a routine per monster or strike from a collected
 * list. The current clone and the running lightning waves sit in static members, one slot each.
 */
#include "combat/abilities/ElementAbilities.h"

#include "combat/CharacterAnimationController.h"
#include "combat/CloneAI.h"
#include "combat/CombatHooks.h"
#include "core/ConfigAbility.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "core/Rounding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scope.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Colour parts are scaled from 0-255 to 0-1: 80 / 255 is about 0.31.
constexpr engine::Color iceColor{80.0f / 255.0f, 192.0f / 255.0f, 219.0f / 255.0f, 1.0f};

// Gives null both for an object that is gone and for one without an EntityBase, so callers need a
// single check per list entry.
EntityBase* EntityOf(const engine::LifeRef<engine::GameObject>& object) {
    engine::GameObject* live = object.Get();
    return live ? live->GetComponent<EntityBase>() : nullptr;
}

const engine::GameObject* Particle(std::string_view name) {
    return GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>(name);
}

bool Contains(const std::vector<ElementAbilities::Victim>& list, EntityBase& entity) {
    return std::find(list.begin(), list.end(), ElementAbilities::Victim(&entity)) != list.end();
}

}  // namespace

// ---- amounts

int ElementAbilities::BurnAuraAmount(int d) { return d * 8 / 100; }
// The integer amounts multiply before they divide, because 8 / 100 alone would be 0. The fraction
// is cut off: d = 50 gives 4, and any d from 0 to 12 gives 0, since 12 * 8 = 96.
int ElementAbilities::FreezeAmount(int d) { return d * 8 / 100; }
int ElementAbilities::PoisonAmount(int d) { return d * 30 / 100; }
// Works in float and rounds: b = 51 gives 12.75 and so 13, where the integer formulas would cut it
// to 12.
int ElementAbilities::ChainAmount(float b) { return Rounding::RoundToInt(b * 25.0f / 100.0f); }
int ElementAbilities::LightningAuraAmount(int d) { return d * 20 / 100; }

// ---- helpers

bool ElementAbilities::IsProp(const EntityBase& e) {
    return e.unitType == UnitType::Barrel || e.unitType == UnitType::Chest;
}

// Goes by the unit type and is used by the lightning routines; Freeze tests the separate isBoss
// flag instead.
bool ElementAbilities::IsBossKind(const EntityBase& e) {
    return e.unitType == UnitType::Boss || e.unitType == UnitType::MiniBoss;
}

bool ElementAbilities::IsGone(const Victim& target) {
    const EntityBase* live = target.Get();
    return !live || live->IsDead();
}

float ElementAbilities::FlatDistance(const EntityBase& a, const EntityBase& b) {
    return engine::math::Distance(a.transform().position(), b.transform().position());
}

// The one way from these effects to TakeDamage. The hit may kill the target, so callers resolve
// their handles again before they touch it afterwards.
void ElementAbilities::Hit(EntityBase& target, int amount, HitType type, EntityBase& source) {
    target.TakeDamage(amount, HitSource::Bullet, type, &source, false);
}

// The copy is parented to the target, so it moves along with it. Without a template the result is
// an empty handle, which Hide accepts.
engine::LifeRef<engine::GameObject> ElementAbilities::ShowOn(std::string_view particle, EntityBase& target) {
    const engine::GameObject* original = Particle(particle);
    if (!original) return nullptr;
    engine::GameObject& shown = ObjectPool::Spawn(*original, &target.transform(), "Particles");
    engine::Transform& t = shown.transform();
    const engine::Vector3 at = target.transform().position();
    t.SetPosition({at.x, 0.5f, at.z});
    t.SetLocalRotation(engine::math::Euler(-90, 0, 0));
    return &shown;
}

// The template is looked up by its full path, for example "ParticlePrefab/IceHit".
void ElementAbilities::SetRunHitEffect(std::string_view particle, int soundId) {
    CombatHooks::SetHitEffect(engine::Templates::Get("ParticlePrefab/" + std::string(particle)), soundId);
}

// Unlike ShowOn, this does not parent the effect to the target: it stays at the spot that was
// struck.
void ElementAbilities::ShowStrikeAt(const EntityBase& target) {
    const engine::GameObject* original = Particle(thunderStrike);
    if (!original) return;
    const engine::Vector3 at = target.transform().position();
    ObjectPool::Spawn(*original, {at.x, 0.5f, at.z}, engine::math::Identity(), "Particles");
}

// The reset empties the caller's handle, so a second call with it does nothing.
void ElementAbilities::Hide(engine::LifeRef<engine::GameObject>& particle) {
    if (engine::GameObject* shown = particle.Get()) ObjectPool::Despawn(*shown);
    particle.Reset();
}

// Both handles may have run out during the caller's waits. An empty ability handle, the default of
// Freeze and SummonLightning, makes this do nothing.
void ElementAbilities::Rearm(const Victim& target, const EntityBase::AbilityHandle& ability) {
    EntityBase* victim = target.Get();
    const EntityBase::Ability held = ability.lock();
    if (victim && held) victim->RemoveMarker(*held);
}

// Does not check whether a freeze is running, so it can be called twice. Clearing isFreezing is
// also what makes a waiting Freeze routine leave its loop at its next step.
void ElementAbilities::Thaw(EntityBase& target) {
    target.isFreezing = false;
    if (target.shader) target.ChangeShader(target.shader, engine::Color::White());
    if (target.texture) {
        if (engine::Material* material = target.GetMaterial()) material->SetTexture("_TextureMap", target.texture);
    }
    if (auto* glue = target.characterAnimationController.Get()) glue->ResumeAnim();
}

// ---- burn, blaze, poison

engine::Coroutine ElementAbilities::Burning(Victim source, Victim target, float duration, float firstWait, int percent,
                                            bool truncate) {
    co_await engine::WaitForSeconds{firstWait};
    if (!source.Get() || !target.Get()) co_return;
    // The damage is read once, after the first wait; later changes to the source's stats do not
    // alter a fire that is already burning.
    const int d = source.Get()->stats.damageBullet.baseValue;
    // With d = 95 the burn gives 760 / 100 = 7.6, rounded to 8, and the blaze gives 1425 / 100,
    // cut to 14.
    const int amount = truncate ? d * percent / 100 : Rounding::RoundToInt(static_cast<float>(d * percent) / 100.0f);
    engine::LifeRef<engine::GameObject> particle = ShowOn(fireParticle, *target.Get());
    // Elapsed time is counted in ticks, not measured, so the number of hits does not depend on the
    // frame rate: a duration of 1 gives hits at 0, 0.25, 0.5 and 0.75, four in all. A duration of
    // 0 gives none.
    for (float elapsed = 0; !IsGone(target) && elapsed < duration; elapsed += tick) {
        Hit(*target.Get(), amount, HitType::Blaze, *source.Get());
        co_await engine::WaitForSeconds{tick};
        // The loop condition tests only the target, so the source must be checked here before the
        // next hit dereferences it.
        if (!source.Get()) co_return;
    }
    Hide(particle);
}

engine::Coroutine ElementAbilities::Burn(Victim source, Victim target, float duration) {
    if (IsGone(target) || IsProp(*target.Get())) co_return;
    // The routine takes handles by value: they live in its frame and stay usable after the caller
    // has returned.
    co_await Burning(source, target, duration, 0.2f, burnPercent, false);
}

engine::Coroutine ElementAbilities::Blaze(Victim source, Victim target, float duration,
                                          EntityBase::AbilityHandle thisAbility) {
    if (IsGone(target) || IsProp(*target.Get())) co_return;  // a prop keeps the marker
    co_await Burning(source, target, duration, 0.5f, blazePercent, true);
    // The marker comes off only after the whole blaze, so hits during it cannot stack a second
    // blaze through the same ability.
    if (source.Get()) Rearm(target, thisAbility);
}

engine::Coroutine ElementAbilities::Poison(Victim source, Victim target) {
    if (IsGone(target) || IsProp(*target.Get())) co_return;
    co_await engine::WaitForSeconds{0.5f};
    if (!source.Get() || !target.Get()) co_return;
    const int amount = PoisonAmount(source.Get()->stats.damageBullet.baseValue);
    engine::LifeRef<engine::GameObject> particle = ShowOn(poisonParticle, *target.Get());
    // There is no duration: the poison hits once a second until the target is gone or the source
    // ends. With d = 50 each hit takes 15.
    while (!IsGone(target)) {
        Hit(*target.Get(), amount, HitType::Poison, *source.Get());
        co_await engine::WaitForSeconds{1.0f};
        if (!source.Get()) co_return;
    }
    Hide(particle);
}

engine::Coroutine ElementAbilities::PoisonAllEnemiesInRoom(Victim source) {
    co_await engine::WaitForSeconds{0.1f};
    EntityBase* host = source.Get();
    if (!host) co_return;
    // Looping over the live list works here because Poison waits 0.5 s before its first hit, so no
    // monster dies from it during this loop.
    for (const auto& object : CombatHooks::ListMonster()) {
        EntityBase* monster = EntityOf(object);
        if (monster && !monster->IsDead()) host->StartCoroutine(Poison(source, monster));
    }
}

// ---- freeze

engine::Coroutine ElementAbilities::Freeze(Victim source, Victim target, float duration,
                                           EntityBase::AbilityHandle thisAbility) {
    EntityBase* victim = target.Get();
    EntityBase* host = source.Get();
    if (!victim || !host) co_return;
    Hit(*victim, FreezeAmount(host->stats.damageBullet.baseValue), HitType::Freeze, *host);
    // The hit may have ended the victim's life, so the pointer is fetched again before any of its
    // fields are read.
    victim = target.Get();
    // Whole seconds: 1.5 freezes for 2 s.
    const float until = engine::Time::time() + std::ceil(std::max(duration, 0.0f));
    // The damage has already landed at this point, so a boss is hurt by the ice even though it is
    // never held by it.
    if (!victim || victim->IsDead() || victim->isBoss || victim->isFreezing) {
        // it cannot take hold: a running freeze lasts to the later end, and the ability re-arms on this victim
        if (victim && victim->isFreezing) victim->frozenUntil = std::max(victim->frozenUntil, until);
        Rearm(target, thisAbility);
        co_return;
    }
    victim->isFreezing = true;
    victim->frozenUntil = until;
    if (auto* glue = victim->characterAnimationController.Get()) glue->PauseAnim();
    // Without the "Ice" shader the victim keeps its look but is still frozen.
    if (const engine::Shader* ice = engine::Shader::Find("Ice")) victim->ChangeShader(ice, iceColor);

    // a hero projectile may thaw it at once; the next step then ends the routine
    constexpr float slack = 1e-3f;  // a wait resumes at the first frame at or after its end
    // The end is read again at each step, since a second freeze may have moved it. Frozen at 10 s
    // for 1 s, the end is 11; a hit at 10.5 moves it to 11.5, so the step at 11 waits once more
    // and the thaw comes at 12. Without the slack, a wait that resumes a rounding error before the
    // end would cost another whole second.
    while (!IsGone(target) && target.Get()->isFreezing && engine::Time::time() < target.Get()->frozenUntil - slack) {
        co_await engine::WaitForSeconds{1.0f};
    }
    // This also runs for a victim that died frozen while its handle still resolves, so its shader
    // and animation are restored too.
    if (EntityBase* thawed = target.Get()) Thaw(*thawed);
    Rearm(target, thisAbility);
}

void ElementAbilities::FreezeWhoHitYou(EntityBase& source, EntityBase& target, float duration) {
    // The handler lives in the event until its scope ends; it ends the scope when it fires, so the event drops it.
    auto once = std::make_shared<engine::Scope>(source);
    const Victim host(&source);
    const Victim attacker(&target);
    engine::Event<>::Handler handler(
        [once, host, attacker, duration] {
            // The scope is ended before the freeze starts, so a further call of this handler finds
            // it closed and cannot start a second freeze. The shared pointer keeps the scope alive
            // for as long as the handler exists.
            if (!once->IsOpen()) return;
            once->End();
            if (EntityBase* s = host.Get(); s && attacker.Get()) s->StartCoroutine(Freeze(host, attacker, duration));
        },
        once->Token());
    source.onHitCallback.Add(std::move(handler));
}

// Draws indexes and throws repeats away until there are enough different ones. Capping the number
// at the list size is what lets the loop end: with 3 monsters and 5 wanted, n is 3 and all three
// are drawn. An empty list draws nothing.
void ElementAbilities::RandomPick(int wanted, const std::function<void(EntityBase&)>& start) {
    const auto list = CombatHooks::ListMonster();
    const int size = static_cast<int>(list.size());
    const int n = std::min(size, wanted);
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < n) {
        const int index = engine::Random::Range(0, size);
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) drawn.push_back(index);
    }
    // the list can change while routines start: resolve every pick first
    std::vector<Victim> picked;
    // An entry without an entity becomes an empty handle and is skipped below, so fewer effects
    // than n may start.
    for (const int index : drawn) picked.emplace_back(EntityOf(list[static_cast<std::size_t>(index)]));
    for (const Victim& monster : picked) {
        if (EntityBase* live = monster.Get()) start(*live);
    }
}

// The lambda may capture by reference because RandomPick calls it before returning. Burn returns
// at once for a prop, so a drawn prop uses up one of the picks.
void ElementAbilities::RandomBurnEnemies(EntityBase& source) {
    const Victim host(&source);
    const float duration = source.abilityStats.burnDuration;
    RandomPick(source.abilityStats.numberOfEnemyBurn,
               [&](EntityBase& monster) { source.StartCoroutine(Burn(host, &monster, duration)); });
}

void ElementAbilities::RandomFreezeEnemies(EntityBase& source) {
    const Victim host(&source);
    const float duration = source.abilityStats.freezeDuration;
    RandomPick(source.abilityStats.numberOfEnemyFreeze,
               [&](EntityBase& monster) { source.StartCoroutine(Freeze(host, &monster, duration)); });
}

// ---- lightning

void ElementAbilities::LightningBolt(EntityBase& source, EntityBase& target) {
    Hit(target, ChainAmount(source.baseDamage), HitType::Bolt, source);
    CombatHooks::PlaySound(lightningSoundId);
}

engine::Coroutine ElementAbilities::SummonLightning(Victim source, Victim target,
                                                    EntityBase::AbilityHandle thisAbility) {
    // the strikes are resolved first: a strike may kill and so change the list
    std::vector<Victim> struck;
    // A victim that is already gone leaves the list empty; the routine then only waits and tries
    // to re-arm.
    if (EntityBase* victim = target.Get()) {
        for (const auto& object : CombatHooks::ListMonster()) {
            EntityBase* m = EntityOf(object);
            // Bosses are left out, but props are not: a barrel within range is struck as well.
            if (!m || m == victim || IsBossKind(*m) || m->IsDead() || FlatDistance(*m, *victim) >= chainRange) continue;
            struck.emplace_back(m);
        }
    }
    const engine::GameObject* line = Particle(lightningLine);
    for (const Victim& m : struck) {
        EntityBase* host = source.Get();
        EntityBase* victim = target.Get();
        EntityBase* other = m.Get();
        if (!host || !other) continue;
        // The line needs both ends, so it is left out once the victim is gone; the bolt below
        // still lands.
        if (line && victim) {
            engine::GameObject& drawn = ObjectPool::Spawn(*line, "Particles");
            if (auto* renderer = drawn.GetComponent<engine::LineRenderer>()) {
                const engine::Vector3 a = victim->transform().position();
                const engine::Vector3 b = other->transform().position();
                renderer->SetPositionCount(2);
                renderer->SetPosition(0, {a.x, 0.5f, a.z});
                renderer->SetPosition(1, {b.x, 0.5f, b.z});
                renderer->SetWidth(0.1f, 0.1f);
            }
        }
        LightningBolt(*host, *other);
    }
    // This second is the ability's pause on the victim: the marker stays on until it has passed.
    co_await engine::WaitForSeconds{1.0f};
    Rearm(target, thisAbility);
}

engine::Coroutine ElementAbilities::DealRandomLightningDamage(Victim source) {
    std::vector<Victim> struck;
    for (int count = 0;;) {
        EntityBase* host = source.Get();
        // The limit is read afresh before every wave, so raising it while the routine runs adds
        // waves.
        if (!host || count >= host->abilityStats.maxCountLightningDealDamage) co_return;
        for (const auto& object : CombatHooks::ListMonster()) {
            EntityBase* m = EntityOf(object);
            if (!m || IsBossKind(*m) || IsProp(*m) || m->IsDead()) continue;
            // The list is empty at the start of each pass, so the Contains test only keeps out a
            // monster listed twice.
            if (FlatDistance(*m, *host) >= waveRange || Contains(struck, *m)) continue;
            struck.emplace_back(m);
        }
        // strikes after the pass: a kill may change the list
        for (const Victim& m : struck) {
            EntityBase* other = m.Get();
            if (!other || !source.Get()) continue;
            ShowStrikeAt(*other);
            const float b = source.Get()->baseDamage;
            // The amount is drawn anew for each monster, between half and three quarters of the
            // base damage: 20 to 30 for a base of 40.
            Hit(*other, Rounding::RoundToInt(engine::Random::Range(b * 0.5f, b * 0.75f)), HitType::Bolt, *source.Get());
        }
        if (struck.empty()) {
            co_await engine::NextFrame{};  // no monster near yet: the wave has not happened
            continue;
        }
        // Only a wave that struck something counts. With a limit of 2 the second wave comes 3 s
        // after the first, or later if nobody is near by then.
        ++count;
        struck.clear();
        co_await engine::WaitForSeconds{auraInterval};
    }
}

void ElementAbilities::StartLightningWaves(EntityBase& source) {
    // The old routine must be stopped on the entity that hosts it, so this comes before the slot
    // is overwritten; otherwise two sets of waves would run side by side.
    if (EntityBase* earlier = waves_.host.Get()) earlier->StopCoroutine(waves_.handle);
    waves_.host = &source;
    waves_.handle = source.StartCoroutine(DealRandomLightningDamage(&source));
}

engine::Coroutine ElementAbilities::LightningDamageNearbyEnemies(Victim source) {
    co_await engine::WaitForSeconds{0.2f};
    if (!source.Get()) co_return;
    const int amount = LightningAuraAmount(source.Get()->stats.damageBullet.baseValue);
    // Without this flag the first pulse would depend on the game clock: at 2 s, 2 - 0 > 3 is false
    // and the pulse would be late.
    bool first = true;  // the first pulse comes right after the first wait
    float last = 0;
    std::vector<Victim> struck;
    while (EntityBase* host = source.Get()) {
        // An empty room ends the aura for good; a monster that appears later needs a new start of
        // the routine.
        if (CombatHooks::ListMonster().empty()) co_return;
        const float now = engine::Time::time();
        if (first || now - last > auraInterval) {
            first = false;
            struck.clear();
            // Victims are collected before any strike, because a kill could change the list during
            // the loop.
            for (const auto& object : CombatHooks::ListMonster()) {
                EntityBase* m = EntityOf(object);
                if (!m || IsBossKind(*m) || IsProp(*m) || m->IsDead() || FlatDistance(*m, *host) >= chainRange)
                    continue;
                struck.emplace_back(m);
            }
            for (const Victim& m : struck) {
                EntityBase* other = m.Get();
                if (!other || !source.Get()) continue;
                ShowStrikeAt(*other);
                Hit(*other, amount, HitType::Bolt, *source.Get());
                // Every struck monster also starts a chain to its own neighbours. Three monsters
                // close together that all survive thus take one aura hit and two chain bolts each
                // per pulse.
                source.Get()->StartCoroutine(SummonLightning(source, m));
            }
            last = now;
        }
        co_await engine::NextFrame{};
    }
}

// ---- burn aura

engine::Coroutine ElementAbilities::BurnNearbyEnemies(Victim source) {
    co_await engine::WaitForSeconds{0.2f};
    if (!source.Get()) co_return;
    const int amount = BurnAuraAmount(source.Get()->stats.damageBullet.baseValue);
    std::vector<Victim> burned;  // once per routine, that is once per room entry
    bool first = true;
    float last = 0;
    while (source.Get()) {
        if (CombatHooks::ListMonster().empty()) co_return;
        if (first || engine::Time::time() - last > auraInterval) {
            first = false;
            // one pass by index over the live list, read afresh after every wait
            for (std::size_t i = 0; i < CombatHooks::ListMonster().size(); ++i) {
                EntityBase* m = EntityOf(CombatHooks::ListMonster()[i]);
                EntityBase* host = source.Get();
                if (!host) co_return;
                if (!m || IsProp(*m) || Contains(burned, *m) || FlatDistance(*m, *host) >= chainRange) continue;
                const Victim victim(m);
                burned.push_back(victim);
                engine::LifeRef<engine::GameObject> particle = ShowOn(fireParticle, *m);
                // Two seconds in ticks of 0.25 make at most 8 hits; with d = 50 that is 8 times 4,
                // or 32 damage.
                for (float elapsed = 0; !IsGone(victim) && elapsed < auraBurnSeconds; elapsed += tick) {
                    Hit(*victim.Get(), amount, HitType::Blaze, *source.Get());
                    co_await engine::WaitForSeconds{tick};
                    if (!source.Get()) co_return;
                }
                Hide(particle);
            }
            // The interval counts from the end of the pass, since burning several monsters can
            // itself take longer than 3 s.
            last = engine::Time::time();
        }
        co_await engine::NextFrame{};
    }
}

// ---- shadow clone

engine::Coroutine ElementAbilities::SummonShadowClone(Victim source, const engine::GameObject* cloneTemplate) {
    co_await engine::WaitForSeconds{0.5f};
    EntityBase* host = source.Get();
    if (!host || !cloneTemplate) co_return;
    engine::GameObject& spawned = ObjectPool::Spawn(*cloneTemplate, "Abilities");
    engine::LifeRef<engine::GameObject> own(&spawned);  // this routine parks only the clone it spawned
    clone = own;
    // The clone is placed and tied to its host before it is switched on, so it does not begin
    // active at an old position.
    spawned.transform().SetPosition(host->GetRandomPoint(engine::Vector3(0.0f), cloneRadius, 0));
    if (auto* ai = spawned.GetComponent<CloneAI>()) ai->Init(*host);
    spawned.SetActive(true);
    // The duration is read before the wait begins; the host pointer is not used after it, when it
    // may no longer be valid.
    co_await engine::WaitForSeconds{static_cast<float>(host->abilityStats.shadowDuration)};
    // The local handle is used because the static one may by now name a later clone.
    if (engine::GameObject* out = own.Get()) ObjectPool::Despawn(*out);
}
