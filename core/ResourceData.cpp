/*
 * Fills and searches one list: all assets enter through Insert, which keeps indexDict in step with
 * listResource for Find.
 */
#include "core/ResourceData.h"

#include "core/AssetListError.h"

ResourceData::ResourceData(std::string name) : listName(std::move(name)) {}

std::vector<std::string> ResourceData::Names() const {
    std::vector<std::string> names;
    names.reserve(listResource.size());
    for (const Asset& asset : listResource) names.push_back(asset.name);
    return names;
}

void ResourceData::AddTemplate(std::string name, const engine::GameObject& prototype) {
    Insert(Asset{std::move(name), std::type_index(typeid(engine::GameObject)), nullptr, &prototype});
}

void ResourceData::Insert(Asset asset) {
    // Tested before either container changes, so a refused asset leaves the list as it was.
    if (indexDict.contains(asset.name)) {
        throw AssetListError("asset list " + listName + ": two assets named \"" + asset.name + "\"");
    }
    // The size before the push is the new asset's position: 0 for the first, 1 for the second.
    indexDict.emplace(asset.name, listResource.size());
    listResource.push_back(std::move(asset));
}

const ResourceData::Asset* ResourceData::Find(std::string_view name) const {
    const auto it = indexDict.find(std::string(name));
    return it == indexDict.end() ? nullptr : &listResource[it->second];
}
