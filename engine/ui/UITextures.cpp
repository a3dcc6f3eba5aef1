/*
 * Keeps the UI bitmaps in one process-wide map from id to entry, which every function here reaches
 * through Data(). Create hands out the id that the other calls look up; readers use Get and
 * compare Version, while writers go through Edit so that the version moves. A lookup that misses
 * gives null, an empty name or version 0.
 */
#include "engine/ui/UITextures.h"

#include <unordered_map>

namespace engine {

namespace {

struct Entry {
    Bitmap bitmap;
    std::string name;
    std::uint64_t version = 1;
};

struct Store {
    std::unordered_map<TextureId, Entry> entries;
    // Starts at 1 so that 0 stays free for None.
    TextureId nextId = 1;
};

Store& Data() {
    static Store store;
    return store;
}

}  // namespace

TextureId UITextures::Create(Bitmap bitmap, std::string name) {
    Store& store = Data();
    const TextureId id = store.nextId++;
    store.entries.emplace(id, Entry{std::move(bitmap), std::move(name), 1});
    return id;
}

void UITextures::Destroy(TextureId id) { Data().entries.erase(id); }

const Bitmap* UITextures::Get(TextureId id) {
    auto& entries = Data().entries;
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second.bitmap;
}

const std::string& UITextures::Name(TextureId id) {
    static const std::string none;
    auto& entries = Data().entries;
    auto it = entries.find(id);
    return it == entries.end() ? none : it->second.name;
}

Bitmap* UITextures::Edit(TextureId id) {
    auto& entries = Data().entries;
    auto it = entries.find(id);
    if (it == entries.end()) return nullptr;
    // Counts the call, not the write: a pointer kept for later changes does not move the version
    // again.
    ++it->second.version;
    return &it->second.bitmap;
}

std::uint64_t UITextures::Version(TextureId id) {
    auto& entries = Data().entries;
    auto it = entries.find(id);
    return it == entries.end() ? 0 : it->second.version;
}

std::size_t UITextures::Count() { return Data().entries.size(); }

}  // namespace engine
