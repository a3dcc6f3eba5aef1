// stillshot: the game's executable. A window (SDL2 + GL 3.3) or --headless (fixed 1/60 s frames, no window).

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "app/Window.h"
#include "combat/CombatComponents.h"
#include "combat/CombatScene.h"
#include "core/CoreComponents.h"
#include "core/GameLauncher.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#include "home/HomeScene.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"
#include "run/RunScene.h"
#include "services/ServicesStartup.h"
#if STILLSHOT_DEV_TOOLS
#include "run/dev/DevToolsScene.h"
#endif

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace {

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

constexpr float headlessFrame = 1.0f / 60.0f;

// One run of the executable: what the command line asked for, the window (or hidden surface) and the game scene.
struct GameRun {
    explicit GameRun(const app::Options& options) : options(options) {}

    const app::Options& options;
    app::Window window;
    engine::Scene scene;
    bool quitting = false;

    [[nodiscard]] bool Headless() const { return options.headless; }

    // Quits once: every behaviour hears OnApplicationQuit (the save happens there).
    void Quit() {
        if (quitting) return;
        quitting = true;
        scene.SendApplicationQuit();
    }

    // The renderer and the device follow the letterboxed view of the window.
    void FitRenderer() {
        auto& renderer = scene.GetSystem<engine::RenderSystem>();
        renderer.SetScreenSize(window.ViewWidth(), window.ViewHeight());
        renderer.SetScreenOrigin(window.ViewX(), window.ViewY());
        engine::Device::SetScreenSize(window.ViewWidth(), window.ViewHeight());
    }

    // A broken table or language file stops start-up: one clear message, nothing half-built keeps running.
    [[nodiscard]] bool StartupFailed() const {
        if (!GameLauncher::HasStartupFailed()) return false;
        if (!Headless()) window.ShowError("The game cannot start", GameLauncher::StartupError());
        return true;  // the launcher has already written the line on standard error
    }
};

// Opens the player's save store. A damaged file is kept aside (never deleted) and a fresh store started; a store
// that cannot be opened at all stops the game before anything could be lost.
bool OpenSaveStore(std::string& error) {
    auto result = engine::KeyValueStore::Open(engine::KeyValueStore::DefaultFile(),
                                              engine::KeyValueStore::IfDamaged::MoveAsideAndStartFresh);
    if (!result.damagedCopy.empty()) {
        std::fprintf(stderr, "stillshot: the save file was damaged; it is kept as %s and a new save begins\n",
                     result.damagedCopy.c_str());
    }
    if (!result) {
        error = result.error;
        return false;
    }
    engine::KeyValueStore::SetDefault(std::move(result.store));
    return true;
}

// One game process per save folder, for the life of the process: two writers would undo each other's saves.
std::unique_ptr<engine::FileLock> saveFolderLock;

// Folders, seed and the save store, from the command line. Returns the exit status when the game cannot go on.
std::optional<int> SetUpPlatform(const app::Options& options, const char* executable) {
    const std::filesystem::path dataDir = app::FindDataDir(options, std::filesystem::absolute(executable));
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        std::fprintf(stderr, "stillshot: the data folder %s is missing (or not a folder)\n", dataDir.c_str());
        return 2;
    }
    engine::Resources::SetDataDir(dataDir);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.saveDir) engine::SaveFolder::SetSaveDir(*options.saveDir);
    std::string error;
    saveFolderLock = engine::FileLock::Acquire(engine::SaveFolder::SaveDir() / "save.lock", error);
    if (!saveFolderLock) {
        std::fprintf(stderr,
                     "stillshot: the save folder %s is in use by another game process; only one may run on it (%s)\n",
                     engine::SaveFolder::SaveDir().c_str(), error.c_str());
        return 2;
    }
    if (!OpenSaveStore(error)) {
        std::fprintf(stderr, "stillshot: cannot open the save store: %s\n", error.c_str());
        return 2;
    }
    if (options.headless) engine::Device::SetOpenUrlEnabled(false);
    return std::nullopt;
}

// A window when asked to play and a display is there; headless otherwise. Then the renderer and the sound.
std::optional<int> SetUpEngine(GameRun& run) {
    std::string error;
    const bool needGl = !run.Headless() || run.options.screenshot.has_value();
    if (needGl && !run.window.Open(!run.Headless(), error)) {
        if (run.Headless()) {
            std::fprintf(stderr, "stillshot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "stillshot: no window (%s); running headless\n", error.c_str());
    }
    engine::EngineSetup::RegisterComponents();
    RegisterCoreComponents();
    RegisterCombatComponents();
    if (!app::SetUpRenderer(run.scene, run.window.IsOpen(), error)) {
        std::fprintf(stderr, "stillshot: %s\n", error.c_str());
        return 1;
    }
    if (run.options.debugDraw) engine::EngineSetup::ShowDebugDrawing(run.scene);
    // Sound from the sound card in the window; headless runs keep the silent back-end.
    if (!run.Headless()) {
        std::string audioError;
        if (!run.scene.GetSystem<engine::AudioSystem>().UseMixer(&audioError)) {
            std::fprintf(stderr, "stillshot: no sound (%s)\n", audioError.c_str());
        }
    }
    run.FitRenderer();
    // Headless frames draw nothing; a screenshot renders its own offscreen frame.
    run.scene.GetSystem<engine::RenderSystem>().drawEachFrame = !run.Headless();
    return std::nullopt;
}

// The game's own start-up: its settings, its start-up steps and screens, the scene built from them.
std::optional<int> SetUpGame(GameRun& run) {
    if (run.options.timeHost) GameSettings::SetTimeHost(*run.options.timeHost);
    if (run.options.ads) GameSettings::Set("ads", *run.options.ads);
    RegisterCoreStartup();
    RegisterScreenFramework();
    RegisterServicesStartup();
    RegisterProgression();
    RegisterRewardScreens();
    RegisterCombatScene();
    RegisterRun();
    RegisterEnemyComponents();
    RegisterHome();
#if STILLSHOT_DEV_TOOLS
    RegisterDevTools();
#endif
    BuildGameScene(run.scene);
    if (run.StartupFailed()) return 2;
    if (run.options.openScreen && !OpenScreenForDeveloperView(*run.options.openScreen)) return 2;
    if (run.options.devTools) {
#if STILLSHOT_DEV_TOOLS
        if (!OpenDevToolsMenu()) return 2;
#else
        std::fprintf(stderr,
                     "stillshot: this build has no developer tools (they come with -DSTILLSHOT_DEV_TOOLS=ON)\n");
        return 2;
#endif
    }
    return std::nullopt;
}

// Window events to the game: pause and quit to every behaviour, pointers and the wheel to the UI's event system.
app::WindowEvents WireInput(GameRun& run) {
    auto& input = run.scene.GetSystem<engine::EventSystem>();
    app::WindowEvents events;
    events.onPause = [&run](bool paused) { run.scene.SendApplicationPause(paused); };
    events.onQuit = [&run] { run.Quit(); };
    events.onPointer = [&input](app::PointerPhase phase, int id, float x, float y) {
        const engine::Vector2 at(x, y);
        if (phase == app::PointerPhase::Down)
            input.PointerDown(id, at);
        else if (phase == app::PointerPhase::Move)
            input.PointerMove(id, at);
        else
            input.PointerUp(id, at);
    };
    events.onScroll = [&input](float x, float y, float dx, float dy) { input.Scroll({x, y}, {dx, dy}); };
    // the right mouse button (the room editor's remove) as a pointer of its own
    events.onRightButton = [&input](bool down, float x, float y) {
        if (down)
            input.PointerDown(app::rightButtonPointerId, {x, y}, engine::PointerButton::Right);
        else
            input.PointerUp(app::rightButtonPointerId, {x, y});
    };
    return events;
}

// Frames until the game quits, a signal arrives or --frames is reached. Real frames are paced at the game's frame
// rate in the window; headless frames are fixed steps as fast as possible. Returns the exit status.
int RunFrames(GameRun& run, const app::WindowEvents& events) {
    const app::Options& options = run.options;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; !run.quitting; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (quitSignal) break;
        if (run.window.IsOpen()) run.window.PollEvents(events);
        if (run.quitting) break;

        // the frame's time
        float delta = headlessFrame;
        if (!run.Headless()) {
            const auto now = Clock::now();
            delta = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            last = now;
        }

        // the frame itself
        if (run.window.IsOpen()) {
            run.window.BeginFrame();
            run.FitRenderer();
        }
        run.scene.Frame(delta);
        if (run.StartupFailed()) return 2;
        engine::Device::ClearKeyPresses();

        // the screenshot of the last frame, then the picture on screen
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (run.window.IsOpen() && options.screenshot && lastFrame) {
            if (!engine::SaveScreenshot(run.scene, app::Window::referenceWidth, app::Window::referenceHeight,
                                        *options.screenshot)) {
                return 1;  // the renderer has said why
            }
            std::printf("screenshot written to %s\n", options.screenshot->c_str());
        }
        if (run.window.IsOpen()) run.window.Present();

        // wait out the rest of the frame; the game asks for its frame rate (60) and for the screen never to sleep
        if (!run.Headless()) {
            const auto spent = Clock::now() - last;
            const int rate = engine::Device::TargetFrameRate() > 0 ? engine::Device::TargetFrameRate() : 60;
            const auto framePeriod = std::chrono::microseconds(1000000 / rate);
            if (spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
            run.window.KeepScreenAwake(engine::Device::NeverSleep());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stillshot: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (auto status = SetUpPlatform(parsed.options, argv[0])) return *status;
    GameRun run(parsed.options);
    if (auto status = SetUpEngine(run)) return *status;
    if (auto status = SetUpGame(run)) return *status;
    const app::WindowEvents events = WireInput(run);
    const int status = RunFrames(run, events);
    if (status != 0) return status;
    run.Quit();
    // the session's progress is not on disk: say so where the player looks, and not with a success status
    if (!GameLauncher::QuitSaveError().empty()) {
        std::fprintf(stderr, "stillshot: the game could not be saved: %s\n", GameLauncher::QuitSaveError().c_str());
        if (!run.Headless()) run.window.ShowError("The game could not be saved", GameLauncher::QuitSaveError());
        return 1;
    }
    return 0;
}
