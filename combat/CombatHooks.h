#pragma once
// Where the run and its in-run HUD, which build on combat, plug into it: the room's live monsters, the run's hit
// sound and hit effects, whether a run is playing, the developer speed-up, and the HUD's floating numbers and HP
// bars. Every slot stays empty until its owner fills it; an empty slot reads as "not there" (no monsters, the
// starting hit sound, no effect, no number, no bar), so combat runs and is tested on its own.

#include "combat/HitType.h"
#include "engine/core/Object.h"

#include <functional>
#include <span>
#include <string>

class HPSliderBase;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CombatHooks {
public:
    // The hit sound number of a run's start.
    static constexpr int startHitSoundId = 12;

    // The run: its live monsters (including props), the sound number of the hero's hits, the effects of a shot
    // hitting an entity and an obstacle (templates), whether a run is playing, the developer speed-up.
    static inline std::function<std::span<const engine::LifeRef<engine::GameObject>>()> listMonster;
    static inline std::function<int()> hitSoundId;
    static inline std::function<const engine::GameObject*()> hitParticle;
    static inline std::function<const engine::GameObject*()> hitElement;
    static inline std::function<bool()> isPlaying;
    static inline std::function<bool()> godMode;
    // The element abilities' installs make their element the run's hit effect (template) and hit-sound number.
    static inline std::function<void(const engine::GameObject* particle, int soundId)> setHitEffect;

    // The HUD: a floating number at a target (the text and colour by hit type), and an HP bar bound to a target.
    static inline std::function<void(engine::Transform& target, int damage, HitType hitType)> createHPChange;
    static inline std::function<HPSliderBase*(engine::Transform& target)> getHpSliderHero;
    static inline std::function<HPSliderBase*(engine::Transform& target)> getHpSliderMonster;

    // The slots' answers; each is "not there" when its slot is empty.
    [[nodiscard]] static std::span<const engine::LifeRef<engine::GameObject>> ListMonster();
    [[nodiscard]] static int HitSoundId();
    [[nodiscard]] static const engine::GameObject* HitParticle();
    [[nodiscard]] static const engine::GameObject* HitElement();
    [[nodiscard]] static bool IsPlaying();
    [[nodiscard]] static bool IsGodMode();
    static void SetHitEffect(const engine::GameObject* particle, int soundId);
    static bool CreateHPChange(engine::Transform& target, int damage, HitType hitType);
    [[nodiscard]] static HPSliderBase* GetHpSliderHero(engine::Transform& target);
    [[nodiscard]] static HPSliderBase* GetHpSliderMonster(engine::Transform& target);

    // Plays "sfx_" followed by the number through the game's sound slot.
    static void PlaySound(int soundId);

    // Every slot empty again (tests).
    static void Clear();
};
