#include "StartupTestSupport.h"
#include "core/Data.h"
#include "core/GamePatch.h"
#include "engine/core/Debug.h"
#include "engine/platform/Device.h"
#include "tests/engine/platform/HeldWriteLock_local.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Stand-ins for the subsystems above core: every start-up slot records its name when the launcher reaches it.
class GameLauncherTest : public StartupTest {
protected:
    void RecordEverySlot() {
        const std::vector<std::pair<StartupStep, std::string>> steps = {
            {StartupStep::ConfigInit, "GameConfig.Init"},
            {StartupStep::ResourceInit, "GameResource.Init"},
            {StartupStep::LanguageInit, "GameLanguage.Init"},
            {StartupStep::NotificationInit, "GameNotification.Init"},
            {StartupStep::DailyGiftInit, "DailyGiftUIPopup.InitUI"},
            {StartupStep::DailyRewardInit, "DailyRewardUIScreen.InitUI"},
            {StartupStep::MonetizationInit, "MonetizationUIScreen.InitUI"},
            {StartupStep::SettingManagerInit, "SettingManager.Init"},
            {StartupStep::UserManagerInit, "UserManager.Init"},
            {StartupStep::TalentManagerInit, "TalentManager.Init"},
            {StartupStep::EquipManagerInit, "EquipManager.Init"},
            {StartupStep::ShopManagerInit, "ShopManager.Init"},
            {StartupStep::BattleManagerInit, "BattleManager.Init"},
            {StartupStep::LevelManagerInit, "LevelManager.Init"},
        };
        for (const auto& [step, name] : steps) {
            StartupHooks::Set(step, [this, name = name] { journal.push_back(name); });
        }
        StartupHooks::SetPlayMusic(
            [this](const std::string& id, bool loop) { journal.push_back("PlayMusic " + id + (loop ? " loop" : "")); });
        StartupHooks::SetOfflineSeconds([this] {
            journal.push_back("GetTotalOfflineTime");
            return offlineSeconds;
        });
    }
    GameLauncher& CreateLauncher() { return scene.CreateGameObject("GameLauncher").AddComponent<GameLauncher>(); }
    // Frames of 1/60 s until `seconds` of game time have passed since the first frame.
    void RunUntilGameTime(float seconds) {
        while (engine::Time::time() < seconds) scene.Frame(1.0f / 60);
    }
    [[nodiscard]] static int StoredCoins() {
        Data::User stored;
        std::string error;
        EXPECT_TRUE(RecordJson::Read(Store().GetString("Data+User"), stored, error)) << error;
        return stored.coin;
    }

    std::vector<std::string> journal;
    int offlineSeconds = 0;
};

// The creation step runs at once (save records first, the migration before the notifications), the start step in
// the first frame, and the after-splash step once 3 s of game time have passed.
TEST_F(GameLauncherTest, StartUpRunsInItsFixedOrder) {
    RecordEverySlot();
    StartupHooks::Set(StartupStep::ConfigInit, [this] {
        journal.push_back(GameData::isInitialized ? "GameConfig.Init after the records" : "GameConfig.Init too early");
    });
    StartupHooks::Set(StartupStep::NotificationInit, [this] {
        journal.push_back(Store().HasKey(GamePatch::tutorialMarkerKey) ? "GameNotification.Init after the patch"
                                                                       : "GameNotification.Init before the patch");
    });
    CreateLauncher();
    EXPECT_EQ(journal, (std::vector<std::string>{"GameConfig.Init after the records", "GameResource.Init",
                                                 "GameLanguage.Init", "GameNotification.Init after the patch"}));
    EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
    EXPECT_TRUE(engine::Device::NeverSleep());

    journal.clear();
    scene.Frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"DailyGiftUIPopup.InitUI", "DailyRewardUIScreen.InitUI",
                                                 "MonetizationUIScreen.InitUI", "SettingManager.Init",
                                                 "UserManager.Init", "TalentManager.Init", "EquipManager.Init",
                                                 "ShopManager.Init", "GetTotalOfflineTime"}));

    journal.clear();
    RunUntilGameTime(2.9f);
    EXPECT_TRUE(journal.empty());
    RunUntilGameTime(3.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"PlayMusic music_1 loop", "BattleManager.Init", "LevelManager.Init"}));
    journal.clear();
    RunUntilGameTime(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(GameLauncher::HasStartupFailed());
}

// A splash screen takes over the wait: it opens between the daily screens and the managers, and the after-splash
// step runs when it says so, once however often it says so.
TEST_F(GameLauncherTest, SplashScreenRunsTheAfterSplashStepOnce) {
    RecordEverySlot();
    std::function<void()> afterSplash;
    StartupHooks::SetSplash([&](std::function<void()> done) {
        journal.push_back("SplashUIScreen.Loading");
        afterSplash = std::move(done);
    });
    CreateLauncher();
    journal.clear();
    scene.Frame(1.0f / 60);
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[3], "SplashUIScreen.Loading");
    EXPECT_EQ(journal[4], "SettingManager.Init");
    journal.clear();
    RunUntilGameTime(5);
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(afterSplash);
    afterSplash();
    afterSplash();
    EXPECT_EQ(journal, (std::vector<std::string>{"PlayMusic music_1 loop", "BattleManager.Init", "LevelManager.Init"}));
}

// A broken table stops start-up: nothing after it runs, not even in later frames; the reason is kept whole.
// A failure in the start step stops the rest the same way.
TEST_F(GameLauncherTest, FailedStepStopsStartUp) {
    struct Case {
        StartupStep failing;
        std::vector<std::string> ran;  // every step that ran, in order
    };
    const std::vector<Case> cases = {
        {StartupStep::ConfigInit, {}},
        {StartupStep::LanguageInit, {"GameConfig.Init", "GameResource.Init"}},
        {StartupStep::UserManagerInit,
         {"GameConfig.Init", "GameResource.Init", "GameLanguage.Init", "GameNotification.Init",
          "DailyGiftUIPopup.InitUI", "DailyRewardUIScreen.InitUI", "MonetizationUIScreen.InitUI",
          "SettingManager.Init"}},
    };
    for (const Case& c : cases) {
        engine::Scene caseScene;
        engine::Scene::SetCurrent(&caseScene);
        ResetStartupStatics();
        journal.clear();
        RecordEverySlot();
        StartupHooks::Set(c.failing, [] { throw std::runtime_error("DataCSV/ItemConfig line 4: duplicate key 1001"); });
        const engine::Debug::ScopedSilence silence;
        caseScene.CreateGameObject("GameLauncher").AddComponent<GameLauncher>();
        for (int i = 0; i < 300; ++i) caseScene.Frame(1.0f / 60);

        EXPECT_EQ(journal, c.ran);
        EXPECT_TRUE(GameLauncher::HasStartupFailed());
        EXPECT_NE(GameLauncher::StartupError().find("DataCSV/ItemConfig line 4: duplicate key 1001"),
                  std::string::npos);
        EXPECT_TRUE(GameData::isInitialized);  // the save records came first
        EXPECT_EQ(GameLauncher::onApplicationPause.Count(), 0u);
    }
    engine::Scene::SetCurrent(&scene);
}

// Pause: the handlers in subscription order (the notifications' first, the user's, the launcher's catch-up, a
// later one), every one even when one throws, then every record is written. A resume writes nothing. Quit: its
// handlers, then the save-all, after the other objects' quit hooks.
TEST_F(GameLauncherTest, PauseAndQuitRunEveryHandlerThenSaveAll) {
    RecordEverySlot();
    offlineSeconds = 90;
    StartupHooks::Set(StartupStep::NotificationInit, [this] {
        GameLauncher::onApplicationPause.Add([this](bool paused) {
            journal.push_back(std::string("notifications ") + (paused ? "pause" : "resume"));
            throw std::runtime_error("notification service gone");
        });
    });
    Data::User* user = nullptr;
    StartupHooks::Set(StartupStep::UserManagerInit, [&] {
        user = GameData::Load<Data::User>();
        GameLauncher::onApplicationPause.Add([this, &user](bool paused) {
            journal.push_back(std::string("user ") + (paused ? "pause" : "resume"));
            if (paused) user->coin = 77;
        });
    });
    struct QuitHook : engine::Behaviour {
        void OnApplicationQuit() override { GameData::Load<Data::User>()->isPassTutorial = true; }
    };
    CreateLauncher();
    scene.Frame(1.0f / 60);
    scene.CreateGameObject("LevelManager").AddComponent<QuitHook>();
    struct Listener {
        std::vector<std::string>* journal;
        void OnTick(float seconds) { journal->push_back("catch-up " + std::to_string(static_cast<int>(seconds))); }
    } listener{&journal};
    GameUpdate::Subscribe({&listener, &Listener::OnTick}, 1, true);
    GameLauncher::onApplicationPause.Add([this](bool paused) {
        journal.push_back(std::string("rating ") + (paused ? "pause" : "resume") + ", coins stored " +
                          std::to_string(StoredCoins()));
    });
    EXPECT_EQ(GameLauncher::onApplicationPause.Count(), 4u);

    journal.clear();
    {
        const engine::Debug::ScopedSilence silence;
        scene.SendApplicationPause(true);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"notifications pause", "user pause", "rating pause, coins stored 0"}));
    EXPECT_EQ(StoredCoins(), 77);

    journal.clear();
    user->coin = 5;
    {
        const engine::Debug::ScopedSilence silence;
        scene.SendApplicationPause(false);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"notifications resume", "user resume", "GetTotalOfflineTime",
                                                 "catch-up 90", "rating resume, coins stored 77"}));
    EXPECT_EQ(StoredCoins(), 77);

    GameLauncher::onApplicationQuit.Add([] { throw std::runtime_error("analytics gone"); });
    GameLauncher::onApplicationQuit.Add([&] { user->coin = 12; });
    {
        const engine::Debug::ScopedSilence silence;
        scene.SendApplicationQuit();
    }
    EXPECT_EQ(StoredCoins(), 12);
    Data::User stored;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(Store().GetString("Data+User"), stored, error));
    EXPECT_TRUE(stored.isPassTutorial);  // the other object's quit hook ran before the save-all
}

// A store another program keeps locked: the save at pause fails and its change stays pending, so the next pause
// writes it though nothing changed since; a save that fails at quit is kept for the executable to report.
TEST_F(GameLauncherTest, FailedSaveIsRetriedAndAFailedQuitSaveIsKept) {
    engine::test::TempDir dir;
    const auto file = dir / "save.db";
    {
        auto opened = engine::KeyValueStore::Open(file);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetBusyTimeout(std::chrono::milliseconds(100));
        engine::KeyValueStore::SetDefault(std::move(opened.store));
    }
    CreateLauncher();
    scene.Frame(1.0f / 60);
    GameData::Load<Data::User>()->coin = 40;
    {
        engine::test::HeldWriteLock lock(file);
        const engine::Debug::ScopedSilence silence;
        scene.SendApplicationPause(true);
    }
    EXPECT_EQ(StoredCoins(), 0);
    scene.SendApplicationPause(false);
    scene.SendApplicationPause(true);
    EXPECT_EQ(StoredCoins(), 40);

    GameData::Load<Data::User>()->coin = 41;
    {
        engine::test::HeldWriteLock lock(file);
        const engine::Debug::ScopedSilence silence;
        scene.SendApplicationQuit();
    }
    EXPECT_NE(GameLauncher::QuitSaveError().find(file.string()), std::string::npos) << GameLauncher::QuitSaveError();
    EXPECT_EQ(StoredCoins(), 40);
    engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
}

// The catch-up at start reaches the listeners subscribed by then; without an offline-time source none is handed.
TEST_F(GameLauncherTest, OfflineCatchUpAtStart) {
    struct Listener {
        std::vector<float> seconds;
        void OnTick(float value) { seconds.push_back(value); }
    } early, late, unsourced;
    offlineSeconds = 3600;
    RecordEverySlot();
    StartupHooks::Set(StartupStep::UserManagerInit, [&] {
        GameUpdate::Subscribe({&early, &Listener::OnTick}, 1, true);
    });
    CreateLauncher();
    scene.Frame(1.0f / 60);
    GameUpdate::Subscribe({&late, &Listener::OnTick}, 1, true);
    EXPECT_EQ(early.seconds, (std::vector<float>{3600}));
    EXPECT_TRUE(late.seconds.empty());

    StartupHooks::SetOfflineSeconds(nullptr);
    GameUpdate::Subscribe({&unsourced, &Listener::OnTick}, 1, true);
    GameLauncher::ComputeOfflineTime();
    EXPECT_TRUE(unsourced.seconds.empty());
}

}  // namespace
