#pragma once
// The folder that holds the player's data: the key-value store, the device identifier, analytics and screenshots.
// Default: "$XDG_DATA_HOME/stillshot/", or "~/.local/share/stillshot/" when that variable is unset or relative.
// The executable overrides it with --save-dir; tests point it at a temporary folder.

#include <filesystem>

namespace engine {

class SaveFolder {
public:
    // An empty path returns to the default from the environment.
    static void SetSaveDir(const std::filesystem::path& dir);

    // The save folder, created (with its parents) when missing. When it cannot be created, the error is logged once
    // and the path is still returned, so opening a file in it fails with a clear error of its own.
    [[nodiscard]] static std::filesystem::path SaveDir();

    // The default folder from the environment (XDG_DATA_HOME, HOME, then the password database); not created.
    [[nodiscard]] static std::filesystem::path DefaultSaveDir();
};

}  // namespace engine
