#pragma once
// File operations the save folder needs that the standard library does not give safely: renaming without ever
// replacing an existing file, and writing a new file so that it appears complete or not at all.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Renames `from` to `to`; fails (never overwrites) when `to` exists. On failure `error` says why.
    [[nodiscard]] static bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                                              std::string& error);

    // Creates `file` with `text`: written to a temporary file beside it, flushed to disk, then moved into place
    // without replacing. Fails when `file` already exists (someone else created it first) or on any I/O error.
    [[nodiscard]] static bool CreateFileDurably(const std::filesystem::path& file, std::string_view text,
                                                std::string& error);
};

}  // namespace engine
