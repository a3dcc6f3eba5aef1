// The objects the abilities spawn by name carry what their code looks for: each ring ability's ring
// ("ParticlePrefab") has colliders that are triggers with a CollideTrigger setting an element or the shield; the
// element hit effects and the holy-touch and death-nova flashes exist; every web shot ("BulletPrefab") leaves a
// template that is a web with a trigger and a life.
#include "combat/CollideTrigger.h"
#include "combat/CombatComponents.h"
#include "combat/Web.h"
#include "combat/WebBullet.h"
#include "combat/abilities/AbilityCatalogue.h"
#include "combat/abilities/Blaze.h"
#include "combat/abilities/Bolt.h"
#include "combat/abilities/DeathNova.h"
#include "combat/abilities/Freeze.h"
#include "combat/abilities/HolyTouch.h"
#include "combat/abilities/PoisonTouch.h"
#include "combat/abilities/RingAbility.h"
#include "core/AbilityClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/CheckSupport.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

using datacheck::HasAssetList;
using datacheck::RequireTemplate;
using datacheck::TemplateFile;

// Checks one ring ability's template. RingAbility subclasses supply the name, and
// CheckAbilityTemplates turns it into the path passed here. The search covers the whole hierarchy,
// so a ring may carry several colliders on child objects, and each one is judged separately.
void CheckRing(DataCheckContext& data, const std::string& path) {
    const engine::GameObject* ring = RequireTemplate(data, path);
    if (!ring) return;
    std::vector<CollideTrigger*> colliders;
    ring->GetComponentsInChildren(colliders, true);
    if (colliders.empty()) data.Report(TemplateFile(path), 0, "has no CollideTrigger: the ring touches nothing");
    // With no CollideTrigger found this loop does not run, so the report above is the only one for
    // that ring.
    for (const CollideTrigger* c : colliders) {
        const std::string where = "object \"" + c->gameObject().name + "\"";
        // One flag is enough: a shield ring passes with no element set.
        if (!(c->bolt || c->blaze || c->poison || c->ice || c->shield)) {
            data.Report(TemplateFile(path), 0, where + " sets no element and no shield");
        }
        // The collider must sit on the same object as the CollideTrigger, because trigger events
        // reach only the behaviours of the collider's own object.
        const auto* collider = c->GetComponent<engine::Collider>();
        if (!collider || !collider->isTrigger()) data.Report(TemplateFile(path), 0, where + " has no trigger collider");
    }
}

// Follows the shot's reference to the web it leaves. A bad reference is reported against the
// shot's file, faults of the web itself against the web's file.
void CheckWeb(DataCheckContext& data, const std::string& shotPath, const WebBullet& shot) {
    const engine::GameObject* web = shot.web.Get();
    const Web* own = web ? web->GetComponent<Web>() : nullptr;
    // Covers both a reference that gives no template and a template without a Web on its root. The
    // return matters, since the lines below dereference both pointers.
    if (!own) {
        data.Report(TemplateFile(shotPath), 0, "leaves \"" + shot.web.path() + "\", which is not a web template");
        return;
    }
    const std::string webFile = TemplateFile(shot.web.path());
    const auto* collider = web->GetComponent<engine::Collider>();
    if (!collider || !collider->isTrigger()) data.Report(webFile, 0, "has no trigger collider on its root");
    if (own->liveTime <= 0) data.Report(webFile, 0, "has a liveTime of 0: it vanishes at once");
}

// Both registrations come first: the component types before any template is read, the ability
// classes before RegisteredNames is walked.
void CheckAbilityTemplates(DataCheckContext& data) {
    RegisterCombatComponents();
    AbilityCatalogue::Register();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    if (HasAssetList("ParticlePrefab")) {
        for (const std::string& name : AbilityClassRegistry::RegisteredNames()) {
            // The ring's name comes from an instance, so each registered ability is created for
            // one pass of the loop. The cast gives null for abilities that are not rings, which
            // are skipped.
            const auto ability = AbilityClassRegistry::Create(name);
            if (const auto* ring = dynamic_cast<const RingAbility*>(ability.get())) {
                CheckRing(data, "ParticlePrefab/" + std::string(ring->RingName()));
            }
        }
        // These names are the constants of the ability classes, so changing one there changes what
        // is required here.
        for (const std::string_view effect : {Blaze::hitEffect, Freeze::hitEffect, Bolt::hitEffect,
                                              PoisonTouch::hitEffect, HolyTouch::flash, DeathNova::flash}) {
            RequireTemplate(data, "ParticlePrefab/" + std::string(effect));
        }
    }
    for (const std::string& resource : engine::Resources::List("Templates/BulletPrefab")) {
        // Keeps what follows the last slash: "Templates/BulletPrefab/Shot" becomes
        // "BulletPrefab/Shot". Without a slash, rfind gives npos, npos + 1 wraps to 0 and the
        // whole name is kept.
        const std::string path = "BulletPrefab/" + resource.substr(resource.rfind('/') + 1);
        const engine::GameObject* shot = engine::Templates::Get(path);
        // Shots that do not read, or that have no WebBullet on the root, are passed over here
        // without a report.
        if (const auto* web = shot ? shot->GetComponent<WebBullet>() : nullptr) CheckWeb(data, path, *web);
    }
    engine::Templates::Clear();
}

const DataCheckRegistration registration("abilities.templates", &CheckAbilityTemplates);

}  // namespace
