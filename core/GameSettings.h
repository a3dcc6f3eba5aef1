#pragma once
// Settings of this installation that are not part of the player's progress: read from "settings.json" in the save
// folder (a JSON object of texts, e.g. {"timeHost": "https://time.example.org"}) and overridden by the command
// line, which the executable hands over with Set. A missing file means no settings; a broken one is logged once and
// ignored.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class GameSettings {
public:
    // The text of a setting; empty when unset.
    [[nodiscard]] static std::string Get(std::string_view key);
    // Overrides the file for this process (command line).
    static void Set(std::string_view key, std::string value);

    // The address of the web time endpoint (see GameNetwork); command line "--time-host".
    [[nodiscard]] static std::string TimeHost() { return Get(timeHostKey); }
    static void SetTimeHost(std::string host) { Set(timeHostKey, std::move(host)); }
    static constexpr const char* timeHostKey = "timeHost";

    // The settings of a settings file's text; what is not a JSON object of texts is logged (naming `file` and the
    // member) and left out.
    [[nodiscard]] static std::map<std::string, std::string, std::less<>> Parse(std::string_view text,
                                                                               const std::string& file);

    // The settings file in the save folder.
    [[nodiscard]] static std::filesystem::path File();
    // Forgets the overrides and reads the file again on next use (tests).
    static void Reset();
};
