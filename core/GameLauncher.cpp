/*
 * Drives start-up as chains of named steps in Awake, Start and AfterSplash, and saves the game on
 * pause and quit. Each chain stops at its first failed step, and the error that RunStep records
 * makes it refuse the steps of the later chains too. The splash opens in the middle of Start's
 * chain and leads to AfterSplash through a callback or a timer. On pause and quit the handlers run
 * before the save, so their changes are included.
 */
#include "core/GameLauncher.h"

#include "core/GameData.h"
#include "core/GamePatch.h"
#include "core/GameUpdate.h"
#include "core/StartupHooks.h"
#include "engine/core/Debug.h"
#include "engine/platform/Device.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Only wraps the call, so the hook runs inside RunStep's try block and an exception from it
// becomes a start-up error.
std::function<void()> Hook(StartupStep step) {
    return [step] { StartupHooks::Run(step); };
}

}  // namespace

GameLauncher::GameLauncher() {
    // After every other object's pause and quit hooks, so the save-all writes what they changed.
    lifecycleOrder = std::numeric_limits<int>::max();
}

bool GameLauncher::RunStep(std::string_view name, const std::function<void()>& step) {
    if (HasStartupFailed()) return false;
    std::string reason;
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "unknown error";
    }
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    // The fixed prefix keeps this text non-empty whatever the exception says; HasStartupFailed
    // depends on that.
    startupError = "Start-up stopped in " + std::string(name) + ": " + (reason.empty() ? "unknown error" : reason);
    engine::Debug::LogError(startupError);
    return false;
}

void GameLauncher::Awake() {
    // Both error texts are static and outlive a launcher. Without this reset, an earlier failure
    // would make RunStep refuse every step of a new one.
    startupError.clear();
    quitSaveError.clear();
    afterSplashDone = false;
    engine::Device::SetTargetFrameRate(60);
    engine::Device::SetNeverSleep(true);
    (void)(RunStep("GameData.Init", [] { GameData::Init(); }) &&
           RunStep("GameConfig.Init", Hook(StartupStep::ConfigInit)) &&
           RunStep("GameResource.Init", Hook(StartupStep::ResourceInit)) &&
           RunStep("GameLanguage.Init", Hook(StartupStep::LanguageInit)) &&
           RunStep("GamePatch.FixTutorialForOldUser", [] { GamePatch::FixTutorialForOldUser(); }) &&
           RunStep("GameNotification.Init", Hook(StartupStep::NotificationInit)));
}

void GameLauncher::Start() {
    // The after-splash callback can run long after Start has returned, so it looks the launcher up
    // through this reference and does nothing when it is gone.
    const engine::Ref<GameLauncher> self(this);
    const auto openSplash = [this, self] {
        const auto afterSplash = [self] {
            if (GameLauncher* launcher = self.Get()) launcher->AfterSplash();
        };
        // Without a splash screen the after-splash step still comes when its bar would be full.
        if (!StartupHooks::RunSplash(afterSplash)) engine::RunAfterSeconds(*this, splashSeconds, afterSplash);
    };
    const bool started = RunStep("DailyGiftUIPopup.InitUI", Hook(StartupStep::DailyGiftInit)) &&
                         RunStep("DailyRewardUIScreen.InitUI", Hook(StartupStep::DailyRewardInit)) &&
                         RunStep("MonetizationUIScreen.InitUI", Hook(StartupStep::MonetizationInit)) &&
                         RunStep("SplashUIScreen.Loading", openSplash) &&
                         RunStep("SettingManager.Init", Hook(StartupStep::SettingManagerInit)) &&
                         RunStep("UserManager.Init", Hook(StartupStep::UserManagerInit)) &&
                         RunStep("TalentManager.Init", Hook(StartupStep::TalentManagerInit)) &&
                         RunStep("EquipManager.Init", Hook(StartupStep::EquipManagerInit)) &&
                         RunStep("ShopManager.Init", Hook(StartupStep::ShopManagerInit)) &&
                         RunStep("GameLauncher.ComputeOfflineTime", [] { ComputeOfflineTime(); });
    // Added only once the whole chain has succeeded, so returning to the app after a failed
    // start-up hands out no offline time. The launch itself is covered by the chain's last step.
    if (started) onApplicationPause.Add({this, &GameLauncher::OnAppPaused});
}

void GameLauncher::AfterSplash() {
    if (afterSplashDone || HasStartupFailed()) return;
    // Set before the steps run, so a second callback cannot start the music and managers again,
    // even if a step failed.
    afterSplashDone = true;
    (void)(RunStep("AudioManager.PlayMusic", [] { StartupHooks::PlayMusic("music_1", true); }) &&
           RunStep("BattleManager.Init", Hook(StartupStep::BattleManagerInit)) &&
           RunStep("LevelManager.Init", Hook(StartupStep::LevelManagerInit)));
}

void GameLauncher::ComputeOfflineTime() {
    if (const auto seconds = StartupHooks::OfflineSeconds()) GameUpdate::ElapsedAll(static_cast<float>(*seconds));
}

void GameLauncher::OnAppPaused(bool paused) {
    if (!paused) ComputeOfflineTime();
}

void GameLauncher::OnApplicationPause(bool paused) {
    onApplicationPause.InvokeEach("GameLauncher.onApplicationPause", paused);
    // a failure (already logged by the store) leaves the changes pending: the next pause and the quit write them
    if (paused) (void)GameData::SaveAllDataToLocalDevice();
}

void GameLauncher::OnApplicationQuit() {
    onApplicationQuit.InvokeEach("GameLauncher.onApplicationQuit");
    // SaveAllDataToLocalDevice also returns false before Init, so without the first test a
    // start-up that never loaded the records would be reported as a failed save.
    if (GameData::isInitialized && !GameData::SaveAllDataToLocalDevice()) {
        quitSaveError = GameData::LastSaveError();
        engine::Debug::LogError("The game could not be saved at quit: " + quitSaveError);
    }
}
