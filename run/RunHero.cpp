/*
 * Passes the run's requests on to the hero entity through a reference that is looked up anew in
 * each call. Without an entity the calls do nothing and Health reads 0, so callers need no check
 * of their own.
 */
#include "run/RunHero.h"

#include "combat/Target.h"
#include "core/ConfigAbility.h"
#include "core/Rounding.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <utility>

void RunHero::InitStats(const Stats& stats) {
    EntityBase* hero = Get();
    if (!hero) return;
    hero->stats = stats;
    // Must follow the new stats: MaxHealth then reflects them and the hero starts full.
    hero->health = static_cast<float>(hero->MaxHealth());
}

void RunHero::OnInit() {
    if (EntityBase* hero = Get()) hero->Initiallize();
}

void RunHero::InstallAbility(std::shared_ptr<Config::AbilityBase> ability) {
    if (EntityBase* hero = Get(); hero && ability) hero->InstallAbility(std::move(ability));
}

void RunHero::Recalculate() {
    EntityBase* hero = Get();
    if (!hero) return;
    const float maximum = static_cast<float>(hero->MaxHealth());
    // Only ever lowers health: with a maximum of 100, 120 becomes 100 and 80 stays 80.
    if (hero->health > maximum) hero->health = maximum;
    hero->UpdateHp();
}

void RunHero::Reset() {
    if (EntityBase* hero = Get()) hero->OnJoystickRelease();
}

void RunHero::SetMoveTrail(bool on) {
    EntityBase* hero = Get();
    if (!hero) return;
    if (auto* trail = hero->GetComponentInChildren<engine::TrailRenderer>(true)) {
        // Drops the points already laid, so no streak joins the old place to the new one.
        trail->Clear();
        trail->emitting = on;
    }
}

void RunHero::AimNearest() {
    if (EntityBase* hero = Get()) Target::Aim(Target::FindNearest(hero->transform().position()));
}

void RunHero::OnJoystickRelease() {
    if (EntityBase* hero = Get()) hero->OnJoystickRelease();
}

int RunHero::Health() const {
    const EntityBase* hero = Get();
    // The fraction is cut, not rounded: 57.9 reads as 57.
    return hero ? Rounding::TruncateToInt(hero->health) : 0;
}

void RunHero::SetHealth(int value) {
    if (EntityBase* hero = Get()) {
        hero->health = static_cast<float>(value);
        hero->UpdateHp();
    }
}
