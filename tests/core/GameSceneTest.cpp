#include "AudioTestSupport.h"
#include "ConfigTestSupport.h"
#include "StartupTestSupport.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const recordKeys[] = {"Data+User",        "Data+Setting",   "Data+Talent",       "Data+Shop",
                                  "Data+DailyReward", "Data+DailyGift", "Data+Hero",         "Data+Equip",
                                  "Data+Battle",      "Data+Tutorial",  "Data+Monetization", "Data+Tracking"};

// A fresh save folder with the game's store file in it, as the executable sets it up.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        ResetStartupStatics();
        std::string pattern = (fs::temp_directory_path() / "stillshot-scene-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        saveDir = pattern;
        engine::SaveFolder::SetSaveDir(saveDir);
        OpenStore();
    }
    ~GameSceneTest() override {
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        engine::SaveFolder::SetSaveDir({});
        std::error_code ignored;
        fs::remove_all(saveDir, ignored);
    }
    static void OpenStore() {
        auto opened = engine::KeyValueStore::Open(engine::KeyValueStore::DefaultFile());
        ASSERT_TRUE(opened) << opened.error;
        engine::KeyValueStore::SetDefault(std::move(opened.store));
    }

    fs::path saveDir;
};

// The game's scene built as the executable builds it and driven headless for 240 frames: it starts, passes the
// splash, and the twelve records are in the store file, also after a quit and a reopen.
TEST_F(GameSceneTest, HeadlessRunStartsPassesTheSplashAndWritesTheRecords) {
    std::vector<std::string> journal;
    StartupHooks::Set(StartupStep::BattleManagerInit, [&] { journal.push_back("BattleManager.Init"); });
    AddSceneBuilder([&](engine::Scene& scene) {
        journal.push_back(std::string("built with the records ") + (GameData::isInitialized ? "loaded" : "missing"));
        scene.CreateGameObject("Main Camera");
    });
    {
        engine::Scene scene;
        BuildGameScene(scene);
        EXPECT_NE(scene.Find("GameLauncher"), nullptr);
        EXPECT_NE(scene.Find("GameNetwork"), nullptr);
        EXPECT_NE(scene.Find("Main Camera"), nullptr);
        for (int frame = 0; frame < 240; ++frame) scene.Frame(1.0f / 60);
        EXPECT_EQ(journal, (std::vector<std::string>{"built with the records loaded", "BattleManager.Init"}));
        EXPECT_FALSE(GameLauncher::HasStartupFailed());
        EXPECT_TRUE(GameNetwork::isInitialized);  // no host: the device clock
        GameData::Load<Data::Battle>()->selectChapter = 2;
        scene.SendApplicationQuit();
    }
    engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
    OpenStore();
    for (const char* key : recordKeys) EXPECT_TRUE(engine::KeyValueStore::Default().HasKey(key)) << key;
    GameData::Init();
    EXPECT_EQ(GameData::Load<Data::Battle>()->selectChapter, 2);
}

// A creation step that fails builds nothing more: no clock, no subsystem objects.
TEST_F(GameSceneTest, FailedCreationBuildsNothingMore) {
    bool built = false;
    AddSceneBuilder([&](engine::Scene&) { built = true; });
    StartupHooks::Set(StartupStep::LanguageInit, [] { throw std::runtime_error("Language/English line 7: no \"|\""); });
    engine::Scene scene;
    {
        const engine::Debug::ScopedSilence silence;
        BuildGameScene(scene);
    }
    EXPECT_TRUE(GameLauncher::HasStartupFailed());
    EXPECT_NE(GameLauncher::StartupError().find("Language/English line 7"), std::string::npos);
    EXPECT_FALSE(built);
    EXPECT_EQ(scene.Find("GameNetwork"), nullptr);
}

// The config tables load in the creation step; a table that breaks the format stops start-up naming its file and
// line, and no later step runs.
TEST_F(GameSceneTest, ConfigTablesLoadOrStopStartUp) {
    testing_support::TempDataDir data;
    data.CopyFixtures();
    // the other files of the creation step: the asset list core draws from, and the audio list
    data.WriteFile("Templates/CommonUI/Panel.json", R"({"name": "Panel"})");
    WriteTestAudioData(data);
    RegisterCoreStartup();
    bool languageRan = false;
    StartupHooks::Set(StartupStep::LanguageInit, [&] { languageRan = true; });
    {
        engine::Scene scene;
        BuildGameScene(scene);
        EXPECT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
        EXPECT_TRUE(GameConfig::IsInitialized());
        EXPECT_TRUE(languageRan);
    }

    const std::string items = engine::Resources::LoadText("DataCSV/ItemConfig");
    const std::size_t firstBreak = items.find('\n');
    ASSERT_NE(firstBreak, std::string::npos);
    data.Write("DataCSV/ItemConfig", items.substr(0, firstBreak + 1) + "\n" + items.substr(firstBreak + 1));
    languageRan = false;
    engine::Scene scene;
    {
        const engine::Debug::ScopedSilence silence;
        BuildGameScene(scene);
    }
    EXPECT_TRUE(GameLauncher::HasStartupFailed());
    EXPECT_NE(GameLauncher::StartupError().find("DataCSV/ItemConfig line 2"), std::string::npos)
        << GameLauncher::StartupError();
    EXPECT_FALSE(languageRan);
    GameConfig::Clear();
}

}  // namespace
