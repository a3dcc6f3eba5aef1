#pragma once
// Object templates: JSON files under data/Templates/<asset list>/<name>.json, each an object tree with its
// components and their fields. A template is read once into a dormant tree (never woken, never in a frame) and
// instantiated by cloning it.
//
//   { "name": "Bullet_1", "tag": "Untagged", "layer": "Bullet", "active": true,
//     "transform": { "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1] },
//     "components": [ { "type": "SphereCollider", "radius": 0.2, "isTrigger": true } ],
//     "children": [ { "name": "Model", ... } ] }

#include "engine/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TemplateReference;  // ComponentRegistry.h

class Templates {
public:
    // Where template files are read: text files and folder listings by resource path ("Templates/BulletPrefab").
    // The platform's Resources installs the data folder's when that folder is set; until then every file is missing.
    struct FileSource {
        std::function<std::optional<std::string>(std::string_view resourcePath)> loadText;
        std::function<std::vector<std::string>(std::string_view folderPath)> list;
    };
    static void SetFileSource(FileSource source);

    // "BulletPrefab/Bullet_1": the dormant tree, or null (with one log line naming the file and the member) when
    // the file is missing or does not read as a template. Read once, then cached.
    [[nodiscard]] static const GameObject* Get(std::string_view path);
    // Read a template from JSON text under a name (tests, generated templates). Throws TemplateError.
    static const GameObject& Add(const std::string& path, const nlohmann::json& json);
    // The other templates a template read so far names in its fields (TemplateRef), in reading order.
    [[nodiscard]] static std::vector<TemplateReference> References(std::string_view path);
    // The template names of an asset list ("BulletPrefab" -> {"Bullet_1", ...}), sorted.
    [[nodiscard]] static std::vector<std::string> List(std::string_view assetList);
    // Drop every cached template (tests).
    static void Clear();
};

}  // namespace engine
