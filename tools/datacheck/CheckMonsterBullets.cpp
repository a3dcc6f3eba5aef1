// A monster's bullet id picks its projectile template: an id with a bullet-table row fires "Bullet_Small",
// any other id the template "Bullet_" followed by the id (0: a monster without projectiles). Once the
// asset list "BulletPrefab" is written (data/Templates/BulletPrefab/), the named templates must exist.
#include "core/Config.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/CheckSupport.h"

#include <set>

namespace {

void CheckMonsterBullets(DataCheckContext& data) {
    const auto* monsters = data.Table<Config::Monster>();
    const auto* bullets = data.Table<Config::Bullet>();
    if (!monsters || !bullets) return;
    std::set<std::string, std::less<>> templates;
    for (const auto& path : engine::Resources::List("Templates/BulletPrefab")) {
        templates.insert(path.substr(path.rfind('/') + 1));
    }
    if (templates.empty()) return;  // the list is not written yet
    for (std::size_t i = 0; i < monsters->listData.size(); ++i) {
        const int id = monsters->listData[i].bulletID;
        if (id == 0) continue;
        const std::string name = bullets->GetData(id) ? "Bullet_Small" : "Bullet_" + std::to_string(id);
        if (templates.find(name) == templates.end()) {
            data.ReportRow(
                *monsters, i,
                "bullet " + std::to_string(id) + " fires \"" + name + "\", which is not in Templates/BulletPrefab");
        }
    }
}

const DataCheckRegistration registration("monsters.bullets", &CheckMonsterBullets);

}  // namespace
