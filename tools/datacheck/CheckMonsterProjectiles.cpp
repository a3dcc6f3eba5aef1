// The monsters' projectile templates carry what their flight needs: every "Bullet_<id>" a monster row fires has a
// projectile class (a template without one would be fired and hang in the air), every monster projectile sweeps for
// something and flies, a burst names fragments that are projectiles, an exploding lob names its explosion and a
// meteor has its blast; and the marks and particles the monster states show by name ("ParticlePrefab") exist.
#include "combat/BulletBase.h"
#include "combat/CombatComponents.h"
#include "combat/CurveBullet.h"
#include "combat/EnemyBullet.h"
#include "combat/FireBreathBullet.h"
#include "combat/MeteorBullet.h"
#include "combat/SplitBullet.h"
#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/CheckSupport.h"

#include <string>
#include <vector>

namespace {

const char* const stateParticles[] = {"EnemyDie", "Born_enemy", "Cracked_Ground", "Warning_Boss4W2", "Poison_in_Enemy"};

std::string FileOfTemplate(const std::string& path) { return "Templates/" + path + ".json"; }

void CheckProjectile(DataCheckContext& data, const std::string& path, const EnemyBullet& shot) {
    const std::string file = FileOfTemplate(path);
    const bool fallsOrBurns = dynamic_cast<const MeteorBullet*>(&shot) || dynamic_cast<const FireBreathBullet*>(&shot);
    if (!fallsOrBurns && shot.layerMask == 0) data.Report(file, 0, "has an empty layerMask: it can hit nothing");
    if (!dynamic_cast<const FireBreathBullet*>(&shot) && shot.speed <= 0) data.Report(file, 0, "has a speed of 0");
    if (const auto* split = dynamic_cast<const SplitBullet*>(&shot)) {
        const engine::GameObject* fragment = split->fragment.Get();
        if (split->angleSplit.empty()) data.Report(file, 0, "splits into no angle");
        if (!fragment || !fragment->GetComponent<BulletBase>())
            data.Report(file, 0, "splits into \"" + split->fragment.path() + "\", which is not a projectile template");
    }
    if (const auto* lob = dynamic_cast<const CurveBullet*>(&shot); lob && lob->explodeOnHit && !lob->explosion.Get())
        data.Report(file, 0, "explodes into \"" + lob->explosion.path() + "\", which is not a template");
    if (const auto* meteor = dynamic_cast<const MeteorBullet*>(&shot); meteor && !meteor->explosion)
        data.Report(file, 0, "is a meteor without its explosion child");
}

void CheckMonsterProjectiles(DataCheckContext& data) {
    RegisterCombatComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    const std::vector<std::string> paths = engine::Resources::List("Templates/BulletPrefab");
    for (const std::string& resource : paths) {
        const std::string name = resource.substr(resource.rfind('/') + 1);
        const std::string path = "BulletPrefab/" + name;
        const engine::GameObject* shot = engine::Templates::Get(path);
        if (!shot) continue;  // reported by the templates' own check
        if (const auto* monsterShot = shot->GetComponent<EnemyBullet>()) CheckProjectile(data, path, *monsterShot);
    }

    // what the monsters fire
    const auto* monsters = data.Table<Config::Monster>();
    const auto* bullets = data.Table<Config::Bullet>();
    if (monsters && bullets && !paths.empty()) {
        for (std::size_t i = 0; i < monsters->listData.size(); ++i) {
            const int id = monsters->listData[i].bulletID;
            if (id == 0 || bullets->GetData(id)) continue;  // none, or the bullet table's (its own check's)
            const std::string path = "BulletPrefab/Bullet_" + std::to_string(id);
            const engine::GameObject* shot = engine::Templates::Get(path);
            if (shot && !shot->GetComponent<BulletBase>())
                data.ReportRow(*monsters, i, "fires \"" + path + "\", which has no projectile class");
        }
    }

    // what the monster states show by name
    if (!engine::Resources::List("Templates/ParticlePrefab").empty()) {
        for (const char* particle : stateParticles) {
            const std::string path = std::string("ParticlePrefab/") + particle;
            if (!engine::Templates::Get(path)) data.Report(FileOfTemplate(path), 0, "is missing or does not read");
        }
    }
    engine::Templates::Clear();
}

const DataCheckRegistration registration("monsters.projectiles", &CheckMonsterProjectiles);

}  // namespace
