#pragma once
// Data files read once by resource path and kept (clips, controllers, skeletons). A missing or malformed file is
// logged once, naming the file, the member and the reason, and stays null.

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::detail {

template <class T>
class JsonAssetCache {
public:
    explicit JsonAssetCache(const char* kind) : kind_(kind) {}

    // parse(json, path) -> shared_ptr<T>; may throw.
    template <class Parse>
    std::shared_ptr<const T> Load(std::string_view resourcePath, Parse&& parse) {
        const std::string key(resourcePath);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        std::shared_ptr<const T> asset;
        const auto text = Resources::TryLoadText(resourcePath);
        if (!text) {
            Debug::LogError(std::string(kind_) + ": no file \"" + key + "\"");
        } else {
            try {
                asset = parse(JsonReader::Parse(*text, key), key);
            } catch (const JsonError& e) {
                Debug::LogError(std::string(kind_) + ": " + e.what());  // names the file and the member
            } catch (const std::exception& e) {
                Debug::LogError(std::string(kind_) + ": \"" + key + "\": " + e.what());
            }
        }
        cache_[key] = asset;
        return asset;
    }
    void Put(const std::string& resourcePath, std::shared_ptr<const T> asset) {
        cache_[resourcePath] = std::move(asset);
    }
    void Clear() { cache_.clear(); }

private:
    const char* kind_;
    std::unordered_map<std::string, std::shared_ptr<const T>> cache_;
};

}  // namespace engine::detail
