/*
 * Maps resource paths to files under one data folder, then reads or lists them. Every lookup
 * passes through ResolveChecked, which first tests the text of the path and then where the file
 * really lies once links are followed. LoadText and TryLoadText are thin layers over ReadText,
 * each dropping some detail about why there is no text. The folder is shared state, so SetDataDir
 * has to run before lookups that need a folder other than the default.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Debug.h"
#include "engine/core/Templates.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Relative, so until SetDataDir runs it is taken from the process's working directory.
fs::path dataDir = "data";

// A relative path made of plain names only: no root, no "..", no ".".
bool IsPlainRelative(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    const fs::path p(resourcePath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole components are compared, so "a..b/c" passes while "a/../b" is refused.
    for (const auto& part : p) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

// True when the resolved file lies inside the resolved data folder (links followed).
bool IsInsideDataDir(const fs::path& file) {
    std::error_code ec;
    // Both sides are resolved, so a data folder that is itself a link still matches its own files.
    // A path that cannot be resolved counts as outside.
    const fs::path root = fs::weakly_canonical(dataDir, ec);
    if (ec) return false;
    const fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // The file is inside when every component of the root matches. With root /g/data,
    // /g/data/a.txt passes, but /g/data2/a.txt fails at "data2", which a plain string prefix test
    // would accept.
    auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end();
}

std::optional<fs::path> ResolveChecked(std::string_view resourcePath, bool wantDirectory) {
    if (!IsPlainRelative(resourcePath)) {
        Debug::LogWarning("resource path refused: " + std::string(resourcePath));
        return std::nullopt;
    }
    const fs::path base = dataDir / fs::path(resourcePath);
    std::vector<fs::path> candidates;
    // Anything after a dot in the last name counts as an extension: "Item.v2" is tried only as it
    // stands, not as "Item.v2.txt".
    if (wantDirectory || base.has_extension()) {
        candidates.push_back(base);
    } else {
        candidates.push_back(fs::path(base).concat(".txt"));
        candidates.push_back(fs::path(base).concat(".json"));
    }
    for (const auto& candidate : candidates) {
        std::error_code ec;
        const bool ok = wantDirectory ? fs::is_directory(candidate, ec) : fs::is_regular_file(candidate, ec);
        if (!ok) continue;
        // The first candidate that exists decides. If it lies outside, the lookup ends here and a
        // .json beside it is not tried.
        if (!IsInsideDataDir(candidate)) {
            Debug::LogWarning("resource outside the data folder refused: " + std::string(resourcePath));
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

}  // namespace

void Resources::SetDataDir(const fs::path& dir) {
    dataDir = dir;
    // Templates gets the same two functions, so its reads obey the same path checks.
    Templates::SetFileSource({&Resources::TryLoadText, &Resources::List});
}
const fs::path& Resources::DataDir() { return dataDir; }

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath) {
    return ResolveChecked(resourcePath, false);
}

Resources::TextResult Resources::ReadText(std::string_view resourcePath) {
    TextResult result;
    const auto file = Resolve(resourcePath);
    if (!file) {
        const bool extension = fs::path(resourcePath).has_extension();
        result.reason = "missing from the data folder " + dataDir.string() + (extension ? "" : " (as .txt or .json)");
        return result;
    }
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        result.reason =
            "cannot be read" + (errno != 0 ? " (" + std::string(std::strerror(errno)) + ")" : std::string());
        return result;
    }
    result.text = text.str();
    return result;
}

std::optional<std::string> Resources::TryLoadText(std::string_view resourcePath) { return ReadText(resourcePath).text; }

std::string Resources::LoadText(std::string_view resourcePath) {
    return TryLoadText(resourcePath).value_or(std::string());
}

std::vector<std::string> Resources::List(std::string_view folderPath) {
    std::vector<std::string> names;
    const auto dir = ResolveChecked(folderPath, true);
    if (!dir) return names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(*dir, ec)) {
        // Only what LoadText would serve: regular files that stay inside the data folder once links are followed.
        if (!entry.is_regular_file(ec) || !IsInsideDataDir(entry.path())) continue;
        // The caller's folder path is kept as the prefix, so "Folder" with a.json gives
        // "Folder/a", which can be passed straight to LoadText.
        names.push_back(std::string(folderPath) + "/" + entry.path().stem().string());
    }
    // Sorting must come first, because std::unique drops only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    // "a.txt" and "a.json" are one resource path.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
