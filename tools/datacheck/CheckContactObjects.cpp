// The shipped objects that act by a behaviour of their own carry it: the spike tile (1004) bites and the grass tile
// (1005) rustles from beside their trigger collider, the grass naming a rustle particle that reads and that it parks
// itself; the box (1006) and the TNT barrel (1007) are breakable props; the coin and the heart spin; the aim marker
// spins; and every particle the game spawns and leaves alone returns itself to its pool, while the particles their
// spawner parks carry no return that would take them away first. (The drops' flight is run.drops', the clone's
// CloneAI combat.hero's.)
#include "combat/AimRotate.h"
#include "combat/CoinBehaviour.h"
#include "combat/GrassController.h"
#include "combat/ParticleController.h"
#include "combat/SpikeTrap.h"
#include "combat/TargetManager.h"
#include "enemies/BarrelBox.h"
#include "enemies/EnemyComponents.h"
#include "enemies/TNT.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "tools/datacheck/CheckSupport.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using datacheck::HasAssetList;
using datacheck::TemplateFile;

// Particles whose spawner holds and parks them: the orbiting rings, the floor webs, the effects shown on a monster
// while an element works, the warning and burrow marks, the warlord's pillars, the grass's rustle.
constexpr std::string_view parkedBySpawner[] = {
    "BoltCircle",    "FireCircle",      "IceCircle",      "PoisonCircle",    "ShieldCircle",
    "Web",           "WebToxic",        "Fire_in_Enemy",  "Poison_in_Enemy", "Cracked_Ground",
    "Warning_Meteo", "Warning_Boss4W2", "Warlord_Pillar", "GrassRustle"};

bool IsParkedBySpawner(std::string_view name) {
    return std::find(std::begin(parkedBySpawner), std::end(parkedBySpawner), name) != std::end(parkedBySpawner);
}

// A template that is missing or does not read is reported by the checks that need it (the room maps, the drops, the
// combat templates) and by the template check; here it is skipped.

// The behaviour `T` on an object of the template that also holds a trigger collider (trigger events reach only the
// behaviours of the collider's own object), or null with the problem reported.
template <class T>
const T* RequireBesideTrigger(DataCheckContext& data, const std::string& path, std::string_view type) {
    const engine::GameObject* root = engine::Templates::Get(path);
    if (!root) return nullptr;
    std::vector<T*> found;
    root->GetComponentsInChildren(found, true);
    for (const T* behaviour : found) {
        const engine::Collider* collider = behaviour->gameObject().template GetComponent<engine::Collider>();
        if (collider && collider->isTrigger()) return behaviour;
    }
    data.Report(TemplateFile(path), 0, "has no " + std::string(type) + " beside a trigger collider");
    return nullptr;
}

template <class T>
void RequireOnRoot(DataCheckContext& data, const std::string& path, std::string_view what) {
    const engine::GameObject* root = engine::Templates::Get(path);
    if (root && !root->GetComponent<T>()) data.Report(TemplateFile(path), 0, "has no " + std::string(what));
}

void CheckElements(DataCheckContext& data) {
    RequireBesideTrigger<SpikeTrap>(data, "ElementPrefab/1004", "SpikeTrap");
    if (const auto* grass = RequireBesideTrigger<GrassController>(data, "ElementPrefab/1005", "GrassController")) {
        const std::string particle = "ParticlePrefab/" + grass->grassParticleName;
        const engine::GameObject* rustle = engine::Templates::Get(particle);
        if (grass->grassParticleName.empty() || !rustle) {
            data.Report(TemplateFile("ElementPrefab/1005"), 0,
                        "grassParticleName \"" + grass->grassParticleName + "\" names no template of ParticlePrefab");
        } else if (const auto* back = rustle->GetComponent<ParticleController>();
                   back && back->waitTimeBeforeDespawn < GrassController::particleSeconds) {
            data.Report(TemplateFile(particle), 0, "returns itself to its pool before the grass parks it");
        }
    }
    RequireOnRoot<BarrelBox>(data, "ElementPrefab/1006", "BarrelBox on its root");
    RequireOnRoot<TNT>(data, "ElementPrefab/1007", "TNT on its root");
}

void CheckParticles(DataCheckContext& data) {
    for (const std::string& name : engine::Templates::List("ParticlePrefab")) {
        const std::string path = "ParticlePrefab/" + name;
        const engine::GameObject* particle = engine::Templates::Get(path);
        if (!particle) continue;  // its reading is CheckTemplates' to report
        const auto* back = particle->GetComponent<ParticleController>();
        if (IsParkedBySpawner(name)) {
            if (back) data.Report(TemplateFile(path), 0, "is parked by its spawner but returns itself to its pool");
        } else if (!back || back->waitTimeBeforeDespawn <= 0) {
            data.Report(TemplateFile(path), 0,
                        "has no ParticleController (with a wait above 0) to return itself to its pool");
        }
    }
}

void CheckContactObjects(DataCheckContext& data) {
    RegisterEnemyComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    // lists not written in a data folder are not checked (a start-up with such a folder fails on its own)
    if (HasAssetList("ElementPrefab")) CheckElements(data);
    if (HasAssetList("ParticlePrefab")) CheckParticles(data);
    if (HasAssetList("Collectibles")) {
        RequireOnRoot<CoinBehaviour>(data, "Collectibles/Coin", "CoinBehaviour to spin it");
        RequireOnRoot<CoinBehaviour>(data, "Collectibles/Heart", "CoinBehaviour to spin it");
    }
    if (HasAssetList("WorldUIPrefab")) RequireOnRoot<AimRotate>(data, TargetManager::aimTemplate, "AimRotate");
    engine::Templates::Clear();
}

const DataCheckRegistration registration("combat.contact", &CheckContactObjects);

}  // namespace
