#pragma once
// On hit: when the victim (not a boss) dies, eight small shots burst from where it died, one every 45 degrees, for
// the hero at 30 % of its projectile damage. Once per victim; the subscription ends with the victim's life and with
// the hero's, so no later hero is ever called.

#include "core/ConfigAbility.h"
#include "engine/core/Object.h"

#include <array>
#include <string_view>

namespace engine {
class GameObject;
}

class DeathNova : public Config::AbilityBase {
public:
    static constexpr std::string_view flash = "DeathNova";  // of "ParticlePrefab"
    static constexpr int damageModifier = -70;              // percent
    static constexpr float height = 0.5f;
    static constexpr std::array<int, 8> angles{0, 45, 90, 135, 180, 225, 270, 315};

    engine::Ref<const engine::GameObject> bullet;  // "Bullet_Small" of "BulletPrefab"

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;

private:
    static void Burst(EntityBase& hero, EntityBase& monster, const engine::GameObject* shot);
};
