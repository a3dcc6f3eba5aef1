#pragma once
// The named asset lists: every folder under data/Templates/ is one list ("BulletPrefab", "CommonUI" ...) whose
// assets are the object templates in it, found by file name, and the sprites that its sprite files describe
// (a file whose objects carry SpriteAsset components; each such object becomes a sprite of its name). Init
// loads every list once at start-up: it paints the sprites first and registers them by name (engine::Sprites)
// for the templates that name a sprite, then reads the other templates. Static members only.

#include "core/ResourceData.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class GameResource {
public:
    // The folder of the asset lists, under the data folder.
    static constexpr std::string_view dataPath = "Templates";

    // Loads every list; throws AssetListError when the lists are not all there (no Templates folder, a list
    // folder with no asset, a required list missing) or a list breaks (a template that does not read, a sprite
    // description with an unknown shape or symbol, two assets of one name in a list, two sprites of one name).
    static void Init();
    // Names a list the game cannot run without; Init stops when it is missing. Each subsystem requires the lists
    // it reads when it registers its start-up (before Init runs). Requiring one twice is harmless.
    static void RequireList(std::string name);
    // Forget the required lists (tests).
    static void ClearRequiredLists();
    // The list of that name, or an empty list.
    [[nodiscard]] static const ResourceData& Get(std::string_view name);
    // The sprite of that name in a list ("CommonUI", "ItemCardUI_3"); null, logged once per name, when the list
    // has none.
    [[nodiscard]] static engine::SpriteRef GetSprite(std::string_view list, std::string_view name);
    [[nodiscard]] static bool IsInitialized() { return initialized; }
    // Forget every list (tests); templates and registered sprites stay with their own stores.
    static void Clear();

private:
    static void LoadLists();

    static inline bool initialized = false;
    static inline std::map<std::string, std::unique_ptr<ResourceData>, std::less<>> listResource;
    static inline std::vector<std::string> requiredLists;
    static inline std::set<std::string, std::less<>> missingSprites;  // "list/name" already reported
};
