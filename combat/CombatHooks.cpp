/*
 * Answers each query by calling the function in its slot, or gives a neutral value when the slot
 * is empty, so callers need not test slots themselves. The slots are static and keep their
 * functions until they are replaced or Clear runs. PlaySound uses no slot of this class; it builds
 * a name and passes it to GameHooks.
 */
#include "combat/CombatHooks.h"

#include "core/GameHooks.h"

#include <string>

std::span<const engine::LifeRef<engine::GameObject>> CombatHooks::ListMonster() {
    return listMonster ? listMonster() : std::span<const engine::LifeRef<engine::GameObject>>();
}

int CombatHooks::HitSoundId() { return hitSoundId ? hitSoundId() : startHitSoundId; }

const engine::GameObject* CombatHooks::HitParticle() { return hitParticle ? hitParticle() : nullptr; }

const engine::GameObject* CombatHooks::HitElement() { return hitElement ? hitElement() : nullptr; }

// The slot is tested first because calling an empty std::function throws std::bad_function_call.
bool CombatHooks::IsPlaying() { return isPlaying && isPlaying(); }

bool CombatHooks::IsGodMode() { return godMode && godMode(); }

void CombatHooks::SetHitEffect(const engine::GameObject* particle, int soundId) {
    if (setHitEffect) setHitEffect(particle, soundId);
}

// The result tells whether a slot took the request, not whether a number became visible.
bool CombatHooks::CreateHPChange(engine::Transform& target, int damage, HitType hitType) {
    if (!createHPChange) return false;
    createHPChange(target, damage, hitType);
    return true;
}

HPSliderBase* CombatHooks::GetHpSliderHero(engine::Transform& target) {
    return getHpSliderHero ? getHpSliderHero(target) : nullptr;
}

HPSliderBase* CombatHooks::GetHpSliderMonster(engine::Transform& target) {
    return getHpSliderMonster ? getHpSliderMonster(target) : nullptr;
}

void CombatHooks::PlaySound(int soundId) {
    // "sfx_" and a few digits stay within the string's own buffer: no allocation on a hit.
    std::string name = "sfx_";
    name += std::to_string(soundId);
    GameHooks::PlaySound(name);
}

// A slot left out here would carry its function into the next test, so a new slot needs a line
// too.
void CombatHooks::Clear() {
    listMonster = nullptr;
    hitSoundId = nullptr;
    hitParticle = nullptr;
    hitElement = nullptr;
    isPlaying = nullptr;
    godMode = nullptr;
    setHitEffect = nullptr;
    createHPChange = nullptr;
    getHpSliderHero = nullptr;
    getHpSliderMonster = nullptr;
}
