#pragma once
// Where the subsystems that build on this one plug into start-up. Every slot stays empty until its owner fills it
// (the executable calls each subsystem's registration before building the scene); the launcher runs the filled
// slots in its fixed order and passes over the empty ones. A slot's action that throws stops start-up with the
// exception's text as the reason (see GameLauncher).

#include <functional>
#include <optional>
#include <string>

enum class StartupStep {
    // Creation step, after the save records: tables, asset lists, language; then (after the migrations) the
    // notifications, whose pause handler must be the first.
    ConfigInit,
    ResourceInit,
    LanguageInit,
    NotificationInit,
    // Start step: the daily screens, then (after the splash opens) the managers in this order.
    DailyGiftInit,
    DailyRewardInit,
    MonetizationInit,
    SettingManagerInit,
    UserManagerInit,
    TalentManagerInit,
    EquipManagerInit,
    ShopManagerInit,
    // After-splash step, after the music starts: the battle page, then the tutorial run.
    BattleManagerInit,
    LevelManagerInit,
};

class StartupHooks {
public:
    // Filling the slots.
    static void Set(StartupStep step, std::function<void()> action);
    // The splash screen: opens, and calls `afterSplash` once its bar is full.
    static void SetSplash(std::function<void(std::function<void()> afterSplash)> splash);
    static void SetPlayMusic(std::function<void(const std::string& id, bool loop)> playMusic);
    // Whole seconds since the app was last open (paused or quit), handed to the interval listeners.
    static void SetOfflineSeconds(std::function<int()> offlineSeconds);
    // Every slot empty again (tests).
    static void Clear();

    // Running them; each is false (or empty) when the slot is empty.
    static bool Run(StartupStep step);
    static bool RunSplash(std::function<void()> afterSplash);
    static bool PlayMusic(const std::string& id, bool loop);
    [[nodiscard]] static std::optional<int> OfflineSeconds();
};
