/*
 * Answers a setting from two layers kept in one static state: the overrides first, then the texts
 * of the settings file. The file is read by the first Get that no override answers, and its result
 * is kept until Reset. Set changes memory alone, never the file.
 */
#include "core/GameSettings.h"

#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

struct SettingsState {
    // Empty optional means not read yet; an empty map means read without result, so a missing or
    // broken file is not tried again.
    std::optional<std::map<std::string, std::string, std::less<>>> fromFile;  // read on first use
    std::map<std::string, std::string, std::less<>> overrides;
};
SettingsState state;

std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return GameSettings::Parse(text.str(), file.string());
}

}  // namespace

std::map<std::string, std::string, std::less<>> GameSettings::Parse(std::string_view text, const std::string& file) {
    std::map<std::string, std::string, std::less<>> values;
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Debug::LogError("Settings file " + file + " is not a JSON object; its settings are ignored");
        return values;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().is_string()) {
            values[it.key()] = it.value().get<std::string>();
        } else {
            engine::Debug::LogError("Settings file " + file + ": member \"" + it.key() +
                                    "\" is not a text; it is ignored");
        }
    }
    return values;
}

std::filesystem::path GameSettings::File() { return engine::SaveFolder::SaveDir() / "settings.json"; }

std::string GameSettings::Get(std::string_view key) {
    // An override wins even when its text is empty, and then the file is not opened.
    if (const auto it = state.overrides.find(key); it != state.overrides.end()) return it->second;
    if (!state.fromFile) state.fromFile = ReadFile(File());
    const auto it = state.fromFile->find(key);
    return it == state.fromFile->end() ? std::string() : it->second;
}

void GameSettings::Set(std::string_view key, std::string value) {
    state.overrides[std::string(key)] = std::move(value);
}

void GameSettings::Reset() { state = SettingsState{}; }
