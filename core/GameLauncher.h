#pragma once
// Runs start-up in its fixed order and owns the app's lifecycle events (a scene component, one per game).
//   creation: frame rate and sleep; save records; tables; asset lists; language; migrations; notifications.
//   start:    daily screens; the splash; the managers; the offline catch-up; the resume handler.
//   3 s of game time later (when the splash bar is full): the music; the battle page; the tutorial run.
// A step that fails (a broken table or language file) stops start-up: no later step runs, the reason is logged
// as one line and kept for the executable, which shows it and stops. The subsystems above core plug their
// steps in through StartupHooks.
// On pause and quit the launcher fires its events, then writes every changed save record; its hooks run after every
// other object's, so whatever those hooks change is written. A save that fails on pause stays pending for the next
// pause and the quit; one that fails at quit is kept for the executable, which reports it and exits non-zero.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

class GameLauncher : public engine::Behaviour {
public:
    GameLauncher();

    // The app's lifecycle: the pause flag (true = to the background, false = back) and the quit. Handlers run in
    // the order they were added, every one even when an earlier one fails; adding a handler twice is ignored.
    static inline engine::Event<bool> onApplicationPause;
    static inline engine::Event<> onApplicationQuit;

    // Hands the seconds the app spent away to every interval listener subscribed now.
    static void ComputeOfflineTime();

    // Why start-up stopped; empty while it is sound.
    [[nodiscard]] static const std::string& StartupError() { return startupError; }
    [[nodiscard]] static bool HasStartupFailed() { return !startupError.empty(); }

    // Why the save at quit failed, naming the save file; empty when it succeeded (or nothing was loaded to save).
    [[nodiscard]] static const std::string& QuitSaveError() { return quitSaveError; }

    // Game time from the start step to the after-splash step when no splash screen runs it.
    static constexpr float splashSeconds = 3;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Runs one step of start-up; false (start-up stopped) when it threw.
    bool RunStep(std::string_view name, const std::function<void()>& step);
    void AfterSplash();
    void OnAppPaused(bool paused);

    bool afterSplashDone = false;
    static inline std::string startupError;
    static inline std::string quitSaveError;
};
