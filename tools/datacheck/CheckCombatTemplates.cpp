// The templates a fight spawns by name read as templates and carry what the code looks for: a projectile for every
// row of the bullet table and "Bullet_Small" (asset list "BulletPrefab"), the hit effects "BasicHit" and
// "Hit_Element" ("ParticlePrefab"), the HP bars, the floating number and the aim marker ("WorldUIPrefab").
#include "combat/CombatComponents.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/HPSliderHero.h"
#include "combat/PlayerBullet.h"
#include "combat/SecondBullet.h"
#include "combat/TargetManager.h"
#include "combat/abilities/ElementAbilities.h"
#include "core/Config.h"
#include "core/ui/UISlider.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "tools/datacheck/CheckSupport.h"

#include <string>
#include <string_view>

namespace {

std::string FileOfTemplate(const std::string& path) { return "Templates/" + path + ".json"; }

// The template at an asset path, or null with the problem reported (the log line says why it does not read).
const engine::GameObject* Require(DataCheckContext& data, const std::string& path) {
    const engine::GameObject* found = engine::Templates::Get(path);
    if (!found) data.Report(FileOfTemplate(path), 0, "is missing or does not read as a template");
    return found;
}

void RequireBar(DataCheckContext& data, const std::string& path, bool hero) {
    const engine::GameObject* bar = Require(data, path);
    if (!bar) return;
    const HPSliderBase* slider = bar->GetComponent<HPSliderBase>();
    if (!slider) {
        data.Report(FileOfTemplate(path), 0, "has no HPSliderBase on its root");
        return;
    }
    if (!slider->fillBarHealth || !slider->fillBarBehind) {
        data.Report(FileOfTemplate(path), 0, "names no health fill or no behind fill");
    }
    if (hero) {
        const auto* heroBar = dynamic_cast<const HPSliderHero*>(slider);
        if (!heroBar || !heroBar->labelHealth) data.Report(FileOfTemplate(path), 0, "is not a hero bar with a label");
    }
}

bool ListExists(const char* list) { return !engine::Resources::List(std::string("Templates/") + list).empty(); }

void CheckCombatTemplates(DataCheckContext& data) {
    RegisterCombatComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    // lists not written in a data folder are not checked (a start-up with such a folder fails on its own)
    const auto* bullets = data.Table<Config::Bullet>();
    if (bullets && ListExists("BulletPrefab")) {
        for (std::size_t i = 0; i < bullets->listData.size(); ++i) {
            const std::string path = "BulletPrefab/" + bullets->listData[i].name;
            const engine::GameObject* shot = engine::Templates::Get(path);
            if (!shot) {
                data.ReportRow(*bullets, i, "projectile \"" + path + "\" is missing or does not read as a template");
            } else if (path.starts_with("BulletPrefab/HeroBullet_") && !shot->GetComponent<PlayerBullet>()) {
                data.ReportRow(*bullets, i, "hero projectile \"" + path + "\" has no PlayerBullet on its root");
            }
        }
    }
    if (ListExists("BulletPrefab")) {
        const engine::GameObject* small = Require(data, "BulletPrefab/Bullet_Small");
        if (small && !small->GetComponent<SecondBullet>()) {
            data.Report(FileOfTemplate("BulletPrefab/Bullet_Small"), 0, "has no SecondBullet on its root");
        }
    }
    if (ListExists("ParticlePrefab")) {
        Require(data, "ParticlePrefab/BasicHit");
        Require(data, "ParticlePrefab/Hit_Element");
        // the element effects of the abilities
        for (const std::string_view name : {ElementAbilities::fireParticle, ElementAbilities::poisonParticle,
                                            ElementAbilities::lightningLine, ElementAbilities::thunderStrike}) {
            Require(data, "ParticlePrefab/" + std::string(name));
        }
    }
    if (!ListExists("WorldUIPrefab")) {
        engine::Templates::Clear();
        return;
    }
    Require(data, TargetManager::aimTemplate);
    RequireBar(data, "WorldUIPrefab/HPSliderMonster", false);
    RequireBar(data, "WorldUIPrefab/HPSliderHero", true);
    if (const engine::GameObject* label = Require(data, "WorldUIPrefab/HPChangeLabel")) {
        const HPChangeLabel* number = label->GetComponent<HPChangeLabel>();
        if (!number || !number->label || number->lifetime <= 0) {
            data.Report(FileOfTemplate("WorldUIPrefab/HPChangeLabel"), 0,
                        "needs an HPChangeLabel with a text and a lifetime above 0");
        }
    }
    engine::Templates::Clear();
}

const DataCheckRegistration registration("combat.templates", &CheckCombatTemplates);

}  // namespace
