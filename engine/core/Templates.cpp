/*
 * Builds templates into one dormant scene and keeps their trees by path. Get answers from the
 * cache, or else reads and parses the file and passes it to Add, which builds the tree and records
 * the templates it names. A path that fails in Get is remembered, so its file is not read again
 * until Clear.
 */
#include "engine/core/Templates.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

namespace {
// The pointers in byPath lead into trees that live in `scene`, so entries must go no later than
// the scene does. std::less<> allows lookups by string_view without building a string.
struct Store {
    Templates::FileSource files;
    std::unique_ptr<Scene> scene;
    std::map<std::string, GameObject*, std::less<>> byPath;
    std::map<std::string, std::vector<TemplateReference>, std::less<>> references;
    std::map<std::string, bool, std::less<>> failed;
    Scene& GetScene() {
        if (!scene) scene = std::make_unique<Scene>(Scene::TemplateStoreTag{});
        return *scene;
    }
};
Store& TheStore() {
    static Store store;
    return store;
}
}  // namespace

void Templates::SetFileSource(FileSource source) { TheStore().files = std::move(source); }

const GameObject& Templates::Add(const std::string& path, const nlohmann::json& json) {
    Store& store = TheStore();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) {
        // Replacing a path destroys its old tree, so plain pointers to it end here. The entry is
        // erased before the build, which may throw, so that no pointer to the destroyed tree stays
        // behind.
        store.GetScene().DestroyImmediate(*it->second);
        store.byPath.erase(it);
    }
    std::vector<TemplateReference> references;
    GameObject& root =
        ComponentRegistry::BuildFromJson(json, store.GetScene(), "Templates/" + path + ".json", &references);
    store.byPath[path] = &root;
    store.references[path] = std::move(references);
    return root;
}

const GameObject* Templates::Get(std::string_view path) {
    Store& store = TheStore();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second;
    // Checked after byPath, so a tree put in through Add is found even under a path that failed
    // before.
    if (store.failed.count(path)) return nullptr;
    const std::string file = "Templates/" + std::string(path) + ".json";
    const auto text = store.files.loadText ? store.files.loadText(file) : std::nullopt;
    if (!text) {
        Debug::LogError("template missing: " + file);
        store.failed[std::string(path)] = true;
        return nullptr;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        return &Add(std::string(path), json);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(file + ": not valid JSON: " + e.what());
    } catch (const TemplateError& e) {
        Debug::LogError(e.what());
    }
    store.failed[std::string(path)] = true;
    return nullptr;
}

std::vector<TemplateReference> Templates::References(std::string_view path) {
    const Store& store = TheStore();
    auto it = store.references.find(path);
    return it == store.references.end() ? std::vector<TemplateReference>() : it->second;
}

std::vector<std::string> Templates::List(std::string_view assetList) {
    std::vector<std::string> names;
    const Store& store = TheStore();
    if (!store.files.list) return names;
    for (const auto& path : store.files.list("Templates/" + std::string(assetList))) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole.
        names.push_back(path.substr(path.rfind('/') + 1));
    }
    return names;
}

void Templates::Clear() {
    Store& store = TheStore();
    store.byPath.clear();
    store.references.clear();
    store.failed.clear();
    store.scene.reset();
}

}  // namespace engine
