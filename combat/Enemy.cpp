/*
 * Picks the projectile template by bullet id: id 7 gives "Bullet_Small" if the table has row 7,
 * else "Bullet_7".
 */
#include "combat/Enemy.h"

#include "core/ConfigRun.h"
#include "core/GameConfig.h"

#include <string>

const engine::GameObject* Enemy::GetBullet() const {
    if (bulletId == 0) return nullptr;  // a monster without a projectile
    const auto* table = GameConfig::Get<Config::Bullet>();
    if (table && table->GetData(bulletId)) return GetBulletByName("Bullet_Small");
    return GetBulletByName("Bullet_" + std::to_string(bulletId));
}
