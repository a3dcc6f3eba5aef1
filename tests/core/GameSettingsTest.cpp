#include "StartupTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The settings file in the save folder, overridden by the command line; a broken file counts as no settings.
TEST(GameSettings, FileAndCommandLine) {
    std::string pattern = (fs::temp_directory_path() / "stillshot-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    engine::SaveFolder::SetSaveDir(dir);
    const auto write = [&](const std::string& text) {
        std::ofstream(dir / "settings.json") << text;
        GameSettings::Reset();
    };

    GameSettings::Reset();
    EXPECT_EQ(GameSettings::TimeHost(), "");  // no file

    write(R"({"timeHost": "https://time.example.org", "other": 3})");
    {
        const engine::Debug::ScopedSilence silence;  // "other" is not a text
        EXPECT_EQ(GameSettings::TimeHost(), "https://time.example.org");
    }
    GameSettings::SetTimeHost("http://127.0.0.1:8080");
    EXPECT_EQ(GameSettings::TimeHost(), "http://127.0.0.1:8080");
    EXPECT_EQ(GameSettings::Get("other"), "");

    write("timeHost = https://time.example.org");
    {
        const engine::Debug::ScopedSilence silence;
        EXPECT_EQ(GameSettings::TimeHost(), "");
    }

    GameSettings::Reset();
    engine::SaveFolder::SetSaveDir({});
    fs::remove_all(dir);
}

}  // namespace
