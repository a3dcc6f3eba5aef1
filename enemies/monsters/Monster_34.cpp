#include "enemies/monsters/Monster_34.h"

#include "combat/IMonsterWeapon.h"

void Monster_34::WhileHidden(float deltaTime) {
    if (!isTakeDamage) return;
    owed += deltaTime;
    // a bullet for every whole interval (a hair of rounding slack, so 1/30 s pays two)
    int shots = 0;
    while (owed >= fireInterval * 0.999f) {
        owed -= fireInterval;
        ++shots;
    }
    if (shots == 0) return;
    Face().AutoAimAtHero();
    for (int i = 0; i < shots; ++i) Face().Weapon().CreateBulletFront(1, 0);
}
