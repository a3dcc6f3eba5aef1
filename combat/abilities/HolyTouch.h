#pragma once
// On hit: the victim (not a boss) fires one small shot to each side for the hero, at 60 % of the hero's projectile
// damage, and every later hit on it does so again. The shots are handed the hero as they are fired; the shared
// "Bullet_Small" template is never changed, so the monsters' own small shots keep their own damage.

#include "core/ConfigAbility.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class GameObject;
}

class HolyTouch : public Config::AbilityBase {
public:
    static constexpr std::string_view flash = "HolyTouch";  // of "ParticlePrefab"
    static constexpr int damageModifier = -40;              // percent
    static constexpr float fireRadius = 0.5f;               // ahead of the victim's fire point
    static constexpr float flashHeight = 0.5f;              // of the particle "HolyTouch" on the victim

    engine::Ref<const engine::GameObject> bullet;  // "Bullet_Small" of "BulletPrefab"

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
