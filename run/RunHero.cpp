#include "run/RunHero.h"

#include "core/ConfigAbility.h"
#include "core/Rounding.h"
#include "engine/render/TrailRenderer.h"

#include <utility>

void RunHero::InitStats(const Stats& stats) {
    if (CharacterControl* hero = Get()) hero->InitStats(stats);
}

void RunHero::OnInit() {
    if (CharacterControl* hero = Get()) hero->OnInit();
}

void RunHero::InstallAbility(std::shared_ptr<Config::AbilityBase> ability) {
    if (CharacterControl* hero = Get(); hero && ability) hero->InstallAbility(std::move(ability));
}

void RunHero::Recalculate() {
    CharacterControl* hero = Get();
    if (!hero) return;
    const float maximum = static_cast<float>(hero->MaxHealth());
    if (hero->health > maximum) hero->health = maximum;
    hero->Recalculate();
    hero->UpdateHp();
}

void RunHero::Reset() {
    if (CharacterControl* hero = Get()) hero->Reset();
}

void RunHero::SetMoveTrail(bool on) {
    CharacterControl* hero = Get();
    engine::TrailRenderer* trail = hero ? hero->moveTrailParticle.Get() : nullptr;
    if (!trail) return;
    trail->Clear();
    trail->emitting = on;
}

void RunHero::AimNearest() {
    if (CharacterControl* hero = Get()) hero->AimNearest();
}

void RunHero::OnJoystickRelease() {
    if (CharacterControl* hero = Get()) hero->OnJoystickRelease();
}

int RunHero::Level() const {
    const CharacterControl* hero = Get();
    return hero ? hero->level : 1;
}

int RunHero::Exp() const {
    const CharacterControl* hero = Get();
    return hero ? hero->exp : 0;
}

int RunHero::Health() const {
    const CharacterControl* hero = Get();
    return hero ? Rounding::TruncateToInt(hero->health) : 0;
}

void RunHero::SetHealth(int value) {
    if (CharacterControl* hero = Get()) {
        hero->health = static_cast<float>(value);
        hero->UpdateHp();
        hero->Recalculate();
    }
}
