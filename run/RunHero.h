#pragma once
// The run's handle on its hero and the few steps the run takes with it: set-up at spawn, health kept at every gate
// and restored by a resume, and the steps of a room change. The hero itself (a CharacterControl on the hero
// template) keeps its level, experience, thresholds and weapon; the run sets them at spawn and reads them at the
// gate. No hero between runs: every step then does nothing.

#include "combat/CharacterControl.h"
#include "engine/core/Object.h"

#include <memory>

class RunHero {
public:
    engine::LifeRef<CharacterControl> entity;

    [[nodiscard]] CharacterControl* Get() const { return entity.Get(); }
    [[nodiscard]] CharacterControl* operator->() const { return entity.Get(); }
    [[nodiscard]] bool IsSpawned() const { return entity.Get() != nullptr; }

    // set-up at spawn
    void InitStats(const Stats& stats);
    void OnInit();
    void InstallAbility(std::shared_ptr<Config::AbilityBase> ability);
    // Recomputes what the abilities and health make after the base changed (the devil's price, a resume); health
    // never stays above the maximum.
    void Recalculate();

    // a room change
    void Reset();
    void SetMoveTrail(bool on);
    void AimNearest();
    void OnJoystickRelease();

    // progress; 0 or 1 without a hero
    [[nodiscard]] int Level() const;
    [[nodiscard]] int Exp() const;
    // health now, whole
    [[nodiscard]] int Health() const;
    void SetHealth(int value);
    void Forget() { *this = RunHero(); }
};
