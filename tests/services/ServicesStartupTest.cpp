/*
 * Runs the game's whole start-up with the service layer registered and checks that the pieces work
 * together, where the other service tests drive one class at a time. Most tests call Register,
 * build the game scene, make sure the launcher did not fail, then run frames and send pause or
 * resume through the scene. Results are read from the installed back-ends, from the store and from
 * files in a temporary save folder. Start-up works on global state, so the fixture sets the
 * folders before anything is registered and puts the globals back afterwards.
 */
#include "services/ServicesStartup.h"

#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/GameUpdate.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/Screenshot.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/DesktopAdvertSdk.h"
#include "engine/services/DesktopAnalyticsService.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/ServiceBackends.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "services/TrackerController.h"
#include "tests/core/FoundationData.h"
#include "tests/core/StartupTestSupport.h"
#include "tests/engine/render/GlTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The game's start-up with the services plugged in, over a save folder of the test's own and the shipped data.
class ServicesStartupTest : public StartupTest {
protected:
    // The old data folder is read in the initialiser list, before the body replaces it, so that
    // the destructor can restore it.
    ServicesStartupTest() : previousData(engine::Resources::DataDir()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stillshot-services-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this
        // call, and saveDir has to be taken from it afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        saveDir = pattern;
        engine::SaveFolder::SetSaveDir(saveDir);
        RegisterCoreComponents();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
        DeveloperView::Clear();
        GameLanguage::Reset();
    }
    // This body runs before the base class is torn down, so the inherited scene still exists while
    // the back-ends, hooks and listeners are cleared.
    ~ServicesStartupTest() override {
        engine::ServiceBackends::Reset();
        DeveloperView::Clear();
        StartupHooks::Clear();
        ClearSceneBuilders();
        GameLauncher::onApplicationPause.Clear();
        GameLanguage::Reset();
        engine::Time::SetTimeScale(1);
        engine::Resources::SetDataDir(previousData);
        engine::SaveFolder::SetSaveDir({});
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // matters inside a destructor.
        std::filesystem::remove_all(saveDir, ec);
    }

    void Register() {
        // The constructor has already made this call, so it has to tolerate being repeated.
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterServicesStartup();
    }
    [[nodiscard]] engine::DesktopAdvertSdk* DesktopAdverts() const {
        // Casting a pointer gives null when another kind of SDK is installed, so callers check the
        // result before using it.
        return dynamic_cast<engine::DesktopAdvertSdk*>(&engine::ServiceBackends::Adverts());
    }

    std::filesystem::path previousData;
    std::filesystem::path saveDir;
};

TEST_F(ServicesStartupTest, TheSceneGetsTheServicesAndTheRemindersListenFirst) {
    Register();
    auto notifications = std::make_shared<engine::FakeNotificationService>();
    // The fake has to be in place before BuildGameScene: the channel is registered during the
    // build, and the checks below look for it before a single frame has run.
    engine::ServiceBackends::SetNotifications(notifications);
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    EXPECT_NE(scene.FindObjectOfType<Analytics::TrackerController>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<AdsManager>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<SocialManager>(), nullptr);
    ASSERT_EQ(notifications->channels.size(), 1u) << "registered in the launcher's creation step";
    EXPECT_EQ(notifications->cancels, 1);
    for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);

    // The reminders are computed at the pause, before the other listeners and the save-all; cancelled at resume.
    std::vector<std::size_t> pendingSeen;
    // Added after start-up, so this listener runs behind the game's own. It records how many
    // reminders are pending at that moment: more than 0 on the pause shows they were already
    // scheduled, and 0 on the resume shows they were already cancelled.
    GameLauncher::onApplicationPause.Add([&](bool) { pendingSeen.push_back(notifications->pending.size()); });
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    ASSERT_EQ(pendingSeen.size(), 2u);
    EXPECT_GT(pendingSeen[0], 0u);
    EXPECT_EQ(pendingSeen[1], 0u);
}

TEST_F(ServicesStartupTest, TheDesktopRemindersFollowTheGameIntoTheBackground) {
    Register();
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    // No fake is installed here, so the cast also proves that start-up chose the desktop service.
    auto* desktop = dynamic_cast<engine::DesktopNotificationService*>(&engine::ServiceBackends::Notifications());
    ASSERT_NE(desktop, nullptr);
    Frames(5);
    scene.SendApplicationPause(true);
    EXPECT_TRUE(desktop->IsInBackground());
    EXPECT_FALSE(desktop->PendingNotifications().empty()) << "scheduled, and kept in the store";
    // The reminders are written to the key-value store at the pause, not just held in memory.
    EXPECT_FALSE(Store().GetString(engine::DesktopNotificationService::storeKey).empty());
    scene.SendApplicationPause(false);
    EXPECT_FALSE(desktop->IsInBackground());
    EXPECT_TRUE(desktop->PendingNotifications().empty());
}

TEST_F(ServicesStartupTest, AnalyticsGoToTheSaveFolderAndTheSocialStartIsRecorded) {
    Register();
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    for (int i = 0; i < 5; ++i) scene.Frame(1.0f / 60);
    // The file is read while the game is still paused, because the pause is what brings the
    // recorded events to disk.
    scene.SendApplicationPause(true);  // flushes
    std::ifstream in(saveDir / "analytics.jsonl");
    std::vector<std::string> names;
    // Each line is a JSON object of its own. parse throws on a malformed one, so a half-written
    // line fails the test instead of being skipped.
    for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_EQ(std::count(names.begin(), names.end(), "set_user_id"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "social_sdk_init"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "social_activate_app"), 1);
}

TEST_F(ServicesStartupTest, AdvertSettingsComeFromTheCommandLineOrTheFile) {
    struct Case {
        const char* file;  // settings.json, or nothing
        // Stands for the command-line value; null leaves the setting to the file or the default.
        const char* override;
        engine::AdvertMode mode;
        float seconds;
        bool error;
    };
    // The third case mixes both sources: the mode comes from the override, while the 2.5 seconds
    // still come from the file. In the fourth, an unknown mode and a negative length fall back to
    // Normal and 5, and an error is logged.
    const Case cases[] = {
        {nullptr, nullptr, engine::AdvertMode::Normal, 5, false},
        {R"({"ads": "off"})", nullptr, engine::AdvertMode::Off, 5, false},
        {R"({"ads": "off", "adsSeconds": "2.5"})", "instant", engine::AdvertMode::Instant, 2.5f, false},
        {R"({"ads": "sometimes", "adsSeconds": "-1"})", nullptr, engine::AdvertMode::Normal, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // Overrides and the settings file would otherwise carry over from the case before.
        GameSettings::Reset();
        std::filesystem::remove(saveDir / "settings.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // InstallDesktopServices runs.
        if (c.file) std::ofstream(saveDir / "settings.json") << c.file;
        if (c.override) GameSettings::Set(ServiceSettings::ads, c.override);
        // The error count keeps rising across cases, so only the difference tells whether this one
        // logged an error. Silencing hides the output but does not stop the counting.
        const int errorsBefore = engine::Debug::ErrorCount();
        {
            engine::Debug::ScopedSilence silence;
            InstallDesktopServices();
        }
        EXPECT_EQ(engine::Debug::ErrorCount() > errorsBefore, c.error);
        ASSERT_NE(DesktopAdverts(), nullptr);
        EXPECT_EQ(DesktopAdverts()->options().mode, c.mode);
        EXPECT_FLOAT_EQ(DesktopAdverts()->options().seconds, c.seconds);
    }
}

// The advert screen as the developer view opens it, drawn offscreen into the test output folder.
TEST_F(ServicesStartupTest, TheAdvertScreenInTheDeveloperView) {
    STILLSHOT_REQUIRE_GL(scene);
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    Register();
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    // The locale is forced to English around the build, so the texts do not depend on the machine
    // running the test.
    BuildGameScene(scene);
    ::unsetenv("LC_ALL");
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView("AdvertScreen"));
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60);
    auto* screen = scene.FindObjectOfType<engine::AdvertScreen>();
    ASSERT_NE(screen, nullptr);
    // Three frames take only 0.05 seconds, so a screen opened with a fresh countdown is still well
    // above this bound.
    EXPECT_GT(screen->SecondsLeft(), 2.5f);
    std::vector<engine::Text*> texts;
    screen->gameObject().GetComponentsInChildren(texts);
    for (engine::Text* text : texts) {
        // A character the font cannot draw would leave a gap in the picture without failing
        // anything else.
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
        EXPECT_FALSE(text->text.empty()) << text->gameObject().name;
    }
    EXPECT_GE(texts.size(), 5u);
    const auto path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "services_advert_en.png";
    // A picture left by an earlier run could otherwise satisfy the size check below.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 5000u);
}

}  // namespace
