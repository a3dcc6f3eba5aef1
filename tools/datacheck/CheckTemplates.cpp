// Object templates (data/Templates/<asset list>/<name>.json) keep the conventions the physics and the game rely
// on (CONTRIBUTING.md, "Templates and physics"):
//   - every template reads: known component types and fields, references inside it that resolve, and other
//     templates named by asset path (TemplateRef fields) that exist;
//   - every object sits on a named layer and carries one of the tags the game knows;
//   - a body (Rigidbody) has a collider on its object or below it, and no body sits under another body;
//   - templates of the asset lists whose copies move (projectiles, monsters) carry a body over their enabled
//     colliders: a collider without a body is static scenery, and a trigger pair needs a body on one side.
// The component types are those of every subsystem that ships templates: a subsystem adds its registration below.
#include "combat/CombatComponents.h"
#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "tools/datacheck/CheckSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 4> knownTags{"Untagged", "Player", "Enemy", "Obstacle"};
constexpr std::array<std::string_view, 2> movingLists{"BulletPrefab", "MonsterPrefab"};

void RegisterTemplateComponents() {
    engine::EngineSetup::RegisterComponents();
    RegisterCoreComponents();
    RegisterCoreUIComponents();
    RegisterCombatComponents();
    RegisterEnemyComponents();
}

std::string PathIn(const engine::GameObject& object, const engine::GameObject& root) {
    std::string path;
    for (const engine::Transform* t = &object.transform(); t && &t->gameObject() != &root; t = t->parent()) {
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return path.empty() ? root.name : root.name + "/" + path;
}

// Layers, tags and bodies of one object and everything below it. `body` is the body above the object, if any.
void CheckObject(DataCheckContext& data, const std::string& file, const engine::GameObject& root,
                 const engine::GameObject& object, const engine::Rigidbody* body) {
    const std::string where = PathIn(object, root);
    if (engine::Layers::LayerToName(object.layer()).empty()) {
        data.Report(file, 0, where + ": layer " + std::to_string(object.layer()) + " has no name");
    }
    if (std::find(knownTags.begin(), knownTags.end(), object.tag()) == knownTags.end()) {
        data.Report(
            file, 0,
            where + ": tag \"" + object.tag() + "\" is not one the game knows (Untagged, Player, Enemy, Obstacle)");
    }
    if (const auto* own = object.GetComponent<engine::Rigidbody>()) {
        if (body) data.Report(file, 0, where + ": a body under another body (each collider belongs to one body)");
        if (!object.GetComponentInChildren<engine::Collider>(true)) {
            data.Report(file, 0, where + ": a body without a collider on its object or below touches nothing");
        }
        body = own;
    }
    for (const engine::Transform* child : object.transform().children()) {
        CheckObject(data, file, root, child->gameObject(), body);
    }
}

// A disabled collider takes no part in physics (a projectile keeps one only for the size of its sweep).
bool HasEnabledCollider(const engine::GameObject& root) {
    std::vector<engine::Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    return std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider* c) { return c->enabled(); });
}

void CheckTemplate(DataCheckContext& data, const std::string& list, const std::string& name) {
    const std::string path = list + "/" + name;
    const std::string file = "Templates/" + path + ".json";
    const auto text = data.RawText("Templates/" + path);
    if (!text) return;
    const engine::GameObject* root = nullptr;
    try {
        root = &engine::Templates::Add(path, nlohmann::json::parse(*text));
    } catch (const nlohmann::json::exception& e) {
        data.Report(file, 0, std::string("not valid JSON: ") + e.what());
        return;
    } catch (const engine::TemplateError& e) {
        data.Report(file, 0, e.what());
        return;
    }
    CheckObject(data, file, *root, *root, nullptr);
    const bool moves = std::find(movingLists.begin(), movingLists.end(), list) != movingLists.end();
    if (moves && HasEnabledCollider(*root) && !root->GetComponentInChildren<engine::Rigidbody>(true)) {
        data.Report(file, 0,
                    "colliders without a body: copies of " + list +
                        " move, and a collider without a body is static scenery that meets no trigger or wall");
    }
    for (const engine::TemplateReference& reference : engine::Templates::References(path)) {
        if (!engine::Resources::Resolve("Templates/" + reference.path)) {
            data.Report(file, 0,
                        reference.member + ": names the template \"" + reference.path + "\", which does not exist");
        }
    }
}

void CheckTemplates(DataCheckContext& data) {
    RegisterTemplateComponents();
    engine::Templates::Clear();
    const std::filesystem::path folder = engine::Resources::DataDir() / "Templates";
    std::error_code ec;
    std::vector<std::string> lists;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_directory()) lists.push_back(entry.path().filename().string());
    }
    std::sort(lists.begin(), lists.end());
    {
        // Problems are reported here, with their file; the template store's own lines would repeat them.
        engine::Debug::ScopedSilence quiet;
        for (const std::string& list : lists) {
            for (const std::string& name : engine::Templates::List(list)) CheckTemplate(data, list, name);
        }
    }
    engine::Templates::Clear();
}

const DataCheckRegistration registration("templates", &CheckTemplates);

}  // namespace
