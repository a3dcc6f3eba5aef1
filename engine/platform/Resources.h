#pragma once
// Read-only access to the shipped data folder by resource path ("DataCSV/ItemConfig").
// A path without an extension is looked up as .txt, then .json. Paths that would leave the data folder
// (absolute paths, "..", symbolic links pointing outside) are refused. Missing or refused: empty result.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // The data folder: set by the executable (next to it or --data-dir) and by tests. Templates read from it too.
    static void SetDataDir(const std::filesystem::path& dir);
    [[nodiscard]] static const std::filesystem::path& DataDir();

    // The text of a resource, or empty when it is missing or the path is refused.
    [[nodiscard]] static std::string LoadText(std::string_view resourcePath);
    // The same, telling a missing resource apart from an empty one.
    [[nodiscard]] static std::optional<std::string> TryLoadText(std::string_view resourcePath);
    // The same, with the reason when there is no text, for a message that names the resource: "missing from the
    // data folder /opt/game/data (as .txt or .json)", "cannot be read (Permission denied)".
    struct TextResult {
        std::optional<std::string> text;
        std::string reason;  // empty when there is a text
    };
    [[nodiscard]] static TextResult ReadText(std::string_view resourcePath);

    // The file a resource path names, if it exists inside the data folder.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

    // The resource paths (without extension) of the files directly inside a folder, sorted by name.
    // "Templates/BulletPrefab" -> {"Templates/BulletPrefab/Bullet_1", ...}. Empty when missing or refused.
    [[nodiscard]] static std::vector<std::string> List(std::string_view folderPath);
};

}  // namespace engine
