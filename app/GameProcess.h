#pragma once
// One game process as the executable starts it: the platform (data folder, seed, save folder with its lock, the save
// store), the engine (a window or headless, the components, the renderer, the sound) and the game's start-up (its
// steps, screens and scene), with window input wired to the UI. The caller owns the frame loop: the game's own
// executable paces it, the scripted player (tools/autoplay) drives it with its own input.

#include "app/Options.h"
#include "app/Window.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <optional>

namespace app {

class GameProcess {
public:
    explicit GameProcess(const Options& options) : options(options) {}
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Everything up to the first frame; the exit status when the game cannot start (2: a bad data folder, save
    // folder or store, a broken table; 1: no renderer).
    [[nodiscard]] std::optional<int> Start(const char* executable);

    // The frame
    // Window events to the game (nothing without a window).
    void PollEvents();
    // The scene's frame of `delta` seconds (with a window: the view fitted and cleared first). The exit status when
    // start-up failed during it.
    [[nodiscard]] std::optional<int> Frame(float delta);
    // The picture of the window's last frame (headless: an offscreen frame) as PNG; false when it failed (said why).
    [[nodiscard]] bool Screenshot(const std::filesystem::path& file);
    // The frame on screen (nothing without a window).
    void Present();

    // The end
    // Quits once: every behaviour hears OnApplicationQuit (the save happens there).
    void Quit();
    // Quits, then the exit status: 1 (said on standard error and in the window) when the game could not be saved.
    [[nodiscard]] int Finish();

    [[nodiscard]] bool Headless() const { return options.headless; }
    [[nodiscard]] bool Quitting() const { return quitting_; }

    const Options& options;
    Window window;
    engine::Scene scene;

private:
    [[nodiscard]] std::optional<int> SetUpEngine();
    [[nodiscard]] std::optional<int> SetUpGame();
    void WireInput();
    void FitRenderer();
    [[nodiscard]] bool StartupFailed() const;

    WindowEvents events_;
    bool quitting_ = false;
};

}  // namespace app
