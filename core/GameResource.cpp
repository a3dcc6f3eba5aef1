/*
 * Loads the asset lists from the template folders, one list per folder, and answers lookups in
 * them. Init clears the old lists and runs LoadLists, which reads the files, builds the sprite
 * descriptions, paints them on several threads, registers the sprites and only then builds the
 * remaining templates. A bad file or a duplicate sprite name stops the load with an
 * AssetListError, and Init then clears what was loaded so far. RequireList has to be called before
 * Init to have a say in it.
 */
#include "core/GameResource.h"

#include "core/AssetListError.h"
#include "core/IconPainter.h"
#include "core/SpriteAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

// One file between reading and building. The list pointer stays good while further lists are
// added, because each ResourceData is allocated on its own.
struct TemplateFile {
    ResourceData* list = nullptr;
    std::string name;  // the asset name: the file name without extension
    std::string path;  // "Templates/<list>/<name>"
    nlohmann::json json;
    bool describesSprites = false;
};

// The folders under data/Templates/, sorted; the folder itself must be there.
std::vector<std::string> ListFolders() {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path root = engine::Resources::DataDir() / GameResource::dataPath;
    if (!fs::is_directory(root, ec)) {
        throw AssetListError(std::string(GameResource::dataPath) + ": missing from the data folder " +
                             engine::Resources::DataDir().string());
    }
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
    }
    if (ec) throw AssetListError(root.string() + ": cannot be read (" + ec.message() + ")");
    // Directory order is unspecified; sorting fixes the load order, and LoadLists needs it for its
    // binary search.
    std::sort(names.begin(), names.end());
    return names;
}

// Searches at any depth, so a sprite description nested in child objects marks the whole file as
// one that describes sprites.
bool MentionsSpriteAsset(const nlohmann::json& json) {
    if (json.is_object()) {
        if (auto type = json.find("type"); type != json.end() && *type == "SpriteAsset") return true;
        return std::any_of(json.begin(), json.end(),
                           [](const nlohmann::json& member) { return MentionsSpriteAsset(member); });
    }
    if (json.is_array()) {
        return std::any_of(json.begin(), json.end(),
                           [](const nlohmann::json& item) { return MentionsSpriteAsset(item); });
    }
    return false;
}

TemplateFile ReadFile(ResourceData& list, const std::string& path) {
    TemplateFile file;
    file.list = &list;
    file.path = path;
    // The path carries no extension: "Templates/Items/Sword" gives "Sword".
    file.name = path.substr(path.rfind('/') + 1);
    const std::string shown = path + ".json";
    const auto text = engine::Resources::TryLoadText(path);
    if (!text) throw AssetListError(shown + ": cannot be read");
    try {
        file.json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        throw AssetListError(shown + ": not valid JSON: " + error.what());
    }
    if (!file.json.is_object()) throw AssetListError(shown + ": not an object template");
    // the asset is found by its file name and pooled copies by the object's name: the two must agree
    if (auto name = file.json.find("name"); name == file.json.end()) {
        // A missing name is filled in from the file name; a name that is present but different is
        // an error, not overwritten.
        file.json["name"] = file.name;
    } else if (!name->is_string() || name->get<std::string>() != file.name) {
        throw AssetListError(shown + ": object name " + name->dump() + " differs from the file name");
    }
    file.describesSprites = MentionsSpriteAsset(file.json);
    return file;
}

// The template of a file; an object template (not a sprite description) is also an asset of its list.
const engine::GameObject& BuildTemplate(TemplateFile& file) {
    try {
        // Drops the data folder and its slash: "Templates/Items/Sword" is registered as
        // "Items/Sword".
        const std::string templatePath = file.path.substr(GameResource::dataPath.size() + 1);
        const engine::GameObject& prototype = engine::Templates::Add(templatePath, file.json);
        if (!file.describesSprites) file.list->AddTemplate(file.name, prototype);
        return prototype;
    } catch (const engine::TemplateError& error) {
        // Rethrown as AssetListError, so a load reports a bad template the same way as a bad file.
        throw AssetListError(error.what());
    }
}

// The description points at a component of the built template, which must outlive the job.
// Painting fills in image and error; a non-empty error means it failed.
struct SpriteJob {
    ResourceData* list;
    std::string file;
    const SpriteAsset* description;
    IconPainter::Image image;
    std::string error;
};

// Painting is pure arithmetic on each job's own image: spread it over a few threads.
void PaintAll(std::vector<SpriteJob>& jobs) {
    // The shared counter gives each index to exactly one thread, so no two threads write the same
    // job and no lock is needed. The vector must not grow while they run.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i].image = IconPainter::Paint(*jobs[i].description, &jobs[i].error);
        }
    };
    // At most 8 threads, and about one per 8 jobs: 20 jobs allow 3, fewer than 8 jobs stay on the
    // calling thread. hardware_concurrency may return 0, hence the lower limit of 1.
    const std::size_t threads =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, jobs.size() / 8 + 1});
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    // The helpers use the counter and the jobs by reference, so they must end before this function
    // returns.
    for (auto& helper : helpers) helper.join();
}

}  // namespace

void GameResource::Init() {
    Clear();
    try {
        LoadLists();
    } catch (...) {
        Clear();  // never half a set of lists
        throw;
    }
    // Set last: until then GetSprite does not warn about a missing sprite, since its list may not
    // be loaded yet.
    initialized = true;
}

void GameResource::LoadLists() {
    // every list folder with its files; a list without a file, or a required list without a folder, is missing
    std::vector<TemplateFile> files;
    // Required lists are checked before any file is read, so a missing folder is reported first.
    const std::vector<std::string> folders = ListFolders();
    for (const std::string& required : requiredLists) {
        if (!std::binary_search(folders.begin(), folders.end(), required)) {
            throw AssetListError(std::string(dataPath) + "/" + required + ": the asset list is missing");
        }
    }
    for (const std::string& folder : folders) {
        auto& list = listResource.emplace(folder, std::make_unique<ResourceData>(folder)).first->second;
        const std::string listPath = std::string(dataPath) + "/" + folder;
        const std::vector<std::string> paths = engine::Resources::List(listPath);
        if (paths.empty()) throw AssetListError(listPath + ": the asset list holds no asset");
        for (const std::string& path : paths) files.push_back(ReadFile(*list, path));
    }

    // sprites first: the other templates may name them. A template that describes sprites holds no asset of
    // its own; its SpriteAsset objects become sprites named after them.
    std::vector<SpriteJob> jobs;
    // The jobs are collected completely before painting starts, since the threads index into the
    // vector.
    for (TemplateFile& file : files) {
        if (!file.describesSprites) continue;
        const engine::GameObject& prototype = BuildTemplate(file);
        std::vector<SpriteAsset*> descriptions;
        prototype.GetComponentsInChildren(descriptions, true);
        for (const SpriteAsset* description : descriptions) {
            jobs.push_back({file.list, file.path + ".json", description, {}, {}});
        }
    }
    PaintAll(jobs);
    std::set<std::string, std::less<>> spriteNames;
    // Results are taken in job order on this thread, so with several bad sprites the error
    // reported does not depend on which thread finished first.
    for (SpriteJob& job : jobs) {
        const std::string& name = job.description->gameObject().name;
        if (!job.error.empty()) throw AssetListError(job.file + ": sprite \"" + name + "\": " + job.error);
        const auto texture = engine::Texture::FromPixels(job.image.width, job.image.height, job.image.pixels);
        texture->name = name;
        const engine::SpriteRef sprite = engine::Sprite::FromTexture(texture, name, job.description->sliceBorder);
        try {
            job.list->Add<engine::Sprite>(name, sprite);  // refuses a second asset of the name in this list
        } catch (const AssetListError& error) {
            throw AssetListError(job.file + ": " + error.what());
        }
        // templates name sprites without their list, so a sprite name is unique over all lists
        if (!spriteNames.insert(name).second) {
            throw AssetListError(job.file + ": a sprite named \"" + name + "\" exists in another asset list");
        }
        // Registered only after both name checks have passed, and before the loop below builds the
        // templates that refer to sprites by name.
        engine::Sprites::Register(sprite);
    }

    for (TemplateFile& file : files) {
        if (!file.describesSprites) BuildTemplate(file);
    }
}

// An unknown name gives a shared empty list instead of an error, so callers can chain a lookup
// without a check. A reference to a real list is valid only until the next Clear or Init.
const ResourceData& GameResource::Get(std::string_view name) {
    static const ResourceData empty("");
    const auto it = listResource.find(name);
    return it == listResource.end() ? empty : *it->second;
}

// A name is kept once however often it is asked for. Clear leaves these names alone, so they hold
// for later Init calls too.
void GameResource::RequireList(std::string name) {
    if (std::find(requiredLists.begin(), requiredLists.end(), name) == requiredLists.end()) {
        requiredLists.push_back(std::move(name));
    }
}

void GameResource::ClearRequiredLists() { requiredLists.clear(); }

engine::SpriteRef GameResource::GetSprite(std::string_view list, std::string_view name) {
    if (engine::SpriteRef sprite = Get(list).GetShared<engine::Sprite>(name)) return sprite;
    const std::string where = std::string(list) + "/" + std::string(name);
    // The insert succeeds only the first time for a "list/name" pair, so a sprite asked for
    // repeatedly is logged once until the next Clear.
    if (initialized && missingSprites.insert(where).second) {
        engine::Debug::LogWarning("asset list \"" + std::string(list) + "\" has no sprite \"" + std::string(name) +
                                  "\"");
    }
    return nullptr;
}

// Destroys the lists, so references returned by Get must not be used after it.
void GameResource::Clear() {
    listResource.clear();
    missingSprites.clear();
    initialized = false;
}
