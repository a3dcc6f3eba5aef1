// What a room's deaths and clear spawn by name read as templates and carry what the run looks for: the coin, heart,
// item and material drops ("Collectibles", each flying to the hero; the item and material drops with an icon to
// fill), the install particle "AbilityInstall" ("ParticlePrefab") and the item-name label ("WorldUIPrefab"); and
// every item and material an equipment-drop row can drop has its icon in "ItemDropIcon".
#include "combat/CollectibleMoveToPlayer.h"
#include "core/Config.h"
#include "core/ui/ItemLabel.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "run/RunComponents.h"
#include "tools/datacheck/CheckSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>

namespace {

using datacheck::HasAssetList;
using datacheck::RequireTemplate;
using datacheck::TemplateFile;

void RequireDrop(DataCheckContext& data, const std::string& path, bool heals, bool icon) {
    const engine::GameObject* drop = RequireTemplate(data, path);
    if (!drop) return;
    const auto* flight = drop->GetComponent<CollectibleMoveToPlayer>();
    if (!flight) {
        data.Report(TemplateFile(path), 0, "has no CollectibleMoveToPlayer on its root");
    } else if (flight->isHP != heals) {
        data.Report(TemplateFile(path), 0, heals ? "must heal (isHP true)" : "must not heal (isHP false)");
    }
    if (icon && !drop->GetComponentInChildren<engine::SpriteRenderer>(true)) {
        data.Report(TemplateFile(path), 0, "has no SpriteRenderer for its icon");
    }
}

// The sprite names the icon list describes: every object of its files that carries a SpriteAsset.
void CollectSpriteNames(const nlohmann::json& object, std::set<std::string>& names) {
    if (!object.is_object()) return;
    if (const auto components = object.find("components"); components != object.end() && components->is_array()) {
        const bool sprite = std::any_of(components->begin(), components->end(), [](const nlohmann::json& c) {
            return c.is_object() && c.value("type", "") == "SpriteAsset";
        });
        if (sprite && object.contains("name") && object["name"].is_string()) names.insert(object["name"]);
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const auto& child : *children) CollectSpriteNames(child, names);
    }
}

void CheckIcons(DataCheckContext& data) {
    std::set<std::string> names;
    for (const std::string& file : engine::Resources::List("Templates/ItemDropIcon")) {
        const auto text = data.RawText(file);
        if (!text) continue;
        const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        CollectSpriteNames(parsed, names);
    }
    const auto* drops = data.Table<Config::EquipDrop>();
    const auto* items = data.Table<Config::Item>();
    if (!drops || !items) return;
    for (std::size_t row = 0; row < drops->listData.size(); ++row) {
        const Config::EquipDropBase& drop = drops->listData[row];
        for (const int id : drop.listItemDropID) {
            const auto item = std::find_if(items->listData.begin(), items->listData.end(),
                                           [id](const Config::ItemBase& candidate) { return candidate.id == id; });
            if (item == items->listData.end()) {
                data.ReportRow(*drops, row, "item " + std::to_string(id) + " is not in DataCSV/ItemConfig");
            } else if (!names.count("ItemDrop_" + std::to_string(item->idUnique))) {
                data.ReportRow(*drops, row,
                               "item " + std::to_string(id) + " has no icon ItemDrop_" +
                                   std::to_string(item->idUnique) + " in Templates/ItemDropIcon");
            }
        }
        for (const int id : drop.listMaterialDropID) {
            if (!names.count("MaterialDrop_" + std::to_string(id))) {
                data.ReportRow(*drops, row,
                               "material " + std::to_string(id) + " has no icon MaterialDrop_" + std::to_string(id) +
                                   " in Templates/ItemDropIcon");
            }
        }
    }
}

void CheckRunDrops(DataCheckContext& data) {
    RegisterCoreUIComponents();
    RegisterRunComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    // lists not written in a data folder are not checked (a start-up with such a folder fails on its own)
    if (HasAssetList("Collectibles")) {
        RequireDrop(data, "Collectibles/Coin", false, false);
        RequireDrop(data, "Collectibles/Heart", true, false);
        RequireDrop(data, "Collectibles/ItemDrop", false, true);
        RequireDrop(data, "Collectibles/MaterialDrop", false, true);
    }
    if (HasAssetList("ParticlePrefab")) RequireTemplate(data, "ParticlePrefab/AbilityInstall");
    if (HasAssetList("WorldUIPrefab")) {
        if (const engine::GameObject* label = RequireTemplate(data, "WorldUIPrefab/ItemLabel")) {
            if (!label->GetComponent<ItemLabel>() || !label->GetComponentInChildren<engine::Text>(true)) {
                data.Report(TemplateFile("WorldUIPrefab/ItemLabel"), 0, "needs an ItemLabel with a text below it");
            }
        }
    }
    if (HasAssetList("ItemDropIcon")) CheckIcons(data);
    engine::Templates::Clear();
}

const DataCheckRegistration registration("run.drops", &CheckRunDrops);

}  // namespace
