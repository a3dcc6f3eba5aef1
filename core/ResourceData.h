#pragma once
// One named asset list: the assets of a folder under data/Templates/, found by name. An asset is an object
// template (ObjectPool spawns copies of it) or a generated sprite. Names are unique within a list; a second
// asset of a name is refused when the list is filled, so a clash shows at start-up, not in the middle of a run.

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class ResourceData {
public:
    explicit ResourceData(std::string name);

    [[nodiscard]] const std::string& name() const { return listName; }
    [[nodiscard]] std::size_t size() const { return listResource.size(); }
    // The asset names in the order they were added.
    [[nodiscard]] std::vector<std::string> Names() const;

    // The asset of that name if it is a T, else null. Templates are asked for as engine::GameObject.
    template <class T>
    [[nodiscard]] const T* GetResource(std::string_view name) const;
    // The same, sharing ownership (sprites that widgets keep).
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetShared(std::string_view name) const;

    // Filling at load. Throws AssetListError when the list already holds an asset of that name.
    void AddTemplate(std::string name, const engine::GameObject& prototype);
    template <class T>
    void Add(std::string name, std::shared_ptr<const T> asset) {
        Insert(Asset{std::move(name), std::type_index(typeid(T)), std::move(asset), {}});
    }

private:
    struct Asset {
        std::string name;
        std::type_index type;
        std::shared_ptr<const void> value;             // owned assets
        engine::Ref<const engine::GameObject> object;  // templates (owned by the template store)
    };
    void Insert(Asset asset);
    [[nodiscard]] const Asset* Find(std::string_view name) const;

    std::string listName;
    std::vector<Asset> listResource;
    std::unordered_map<std::string, std::size_t> indexDict;  // name -> position in listResource
};

template <class T>
const T* ResourceData::GetResource(std::string_view name) const {
    const Asset* asset = Find(name);
    if (!asset) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return asset->object.Get();
    } else {
        return asset->type == std::type_index(typeid(T)) ? static_cast<const T*>(asset->value.get()) : nullptr;
    }
}

template <class T>
std::shared_ptr<const T> ResourceData::GetShared(std::string_view name) const {
    const Asset* asset = Find(name);
    if (!asset || asset->type != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<const T>(asset->value);
}
