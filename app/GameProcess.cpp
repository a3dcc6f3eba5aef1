#include "app/GameProcess.h"

#include "app/EngineSetup.h"
#include "app/WholeGame.h"
#include "core/GameLauncher.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/ui/DeveloperView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/EventSystem.h"
#if STILLSHOT_DEV_TOOLS
#include "run/dev/DevToolsScene.h"
#endif

#include <cstdio>
#include <memory>
#include <string>

namespace app {

namespace {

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
std::optional<int> SetUpPlatform(const Options& options, const char* executable) {
    const std::filesystem::path dataDir = FindDataDir(options, std::filesystem::absolute(executable));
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

}  // namespace

std::optional<int> GameProcess::Start(const char* executable) {
    if (auto status = SetUpPlatform(options, executable)) return status;
    if (auto status = SetUpEngine()) return status;
    if (auto status = SetUpGame()) return status;
    WireInput();
    return std::nullopt;
}

// A window when asked to play and a display is there; headless otherwise. Then the renderer and the sound.
std::optional<int> GameProcess::SetUpEngine() {
    std::string error;
    const bool needGl = !Headless() || options.screenshot.has_value();
    if (needGl && !window.Open(!Headless(), error)) {
        if (Headless()) {
            std::fprintf(stderr, "stillshot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "stillshot: no window (%s); running headless\n", error.c_str());
    }
    engine::EngineSetup::RegisterComponents();
    if (!SetUpRenderer(scene, window.IsOpen(), error)) {
        std::fprintf(stderr, "stillshot: %s\n", error.c_str());
        return 1;
    }
    if (options.debugDraw) engine::EngineSetup::ShowDebugDrawing(scene);
    // Sound from the sound card in the window; headless runs keep the silent back-end.
    if (!Headless()) {
        std::string audioError;
        if (!scene.GetSystem<engine::AudioSystem>().UseMixer(&audioError)) {
            std::fprintf(stderr, "stillshot: no sound (%s)\n", audioError.c_str());
        }
    }
    FitRenderer();
    // Headless frames draw nothing; a screenshot renders its own offscreen frame.
    scene.GetSystem<engine::RenderSystem>().drawEachFrame = !Headless();
    return std::nullopt;
}

// The game's own start-up: its settings, its start-up steps and screens, the scene built from them.
std::optional<int> GameProcess::SetUpGame() {
    if (options.timeHost) GameSettings::SetTimeHost(*options.timeHost);
    if (options.ads) GameSettings::Set("ads", *options.ads);
    RegisterWholeGame(PlatformServices::Desktop);
    BuildGameScene(scene);
    if (StartupFailed()) return 2;
    if (options.openScreen && !OpenScreenForDeveloperView(*options.openScreen)) return 2;
    if (options.devTools) {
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
void GameProcess::WireInput() {
    auto& input = scene.GetSystem<engine::EventSystem>();
    events_.onPause = [this](bool paused) { scene.SendApplicationPause(paused); };
    events_.onQuit = [this] { Quit(); };
    events_.onPointer = [&input](PointerPhase phase, int id, float x, float y) {
        const engine::Vector2 at(x, y);
        if (phase == PointerPhase::Down)
            input.PointerDown(id, at);
        else if (phase == PointerPhase::Move)
            input.PointerMove(id, at);
        else
            input.PointerUp(id, at);
    };
    events_.onScroll = [&input](float x, float y, float dx, float dy) { input.Scroll({x, y}, {dx, dy}); };
    // the right mouse button (the room editor's remove) as a pointer of its own
    events_.onRightButton = [&input](bool down, float x, float y) {
        if (down)
            input.PointerDown(rightButtonPointerId, {x, y}, engine::PointerButton::Right);
        else
            input.PointerUp(rightButtonPointerId, {x, y});
    };
}

// The renderer and the device follow the letterboxed view of the window.
void GameProcess::FitRenderer() {
    auto& renderer = scene.GetSystem<engine::RenderSystem>();
    renderer.SetScreenSize(window.ViewWidth(), window.ViewHeight());
    renderer.SetScreenOrigin(window.ViewX(), window.ViewY());
    engine::Device::SetScreenSize(window.ViewWidth(), window.ViewHeight());
}

// A broken table or language file stops start-up: one clear message, nothing half-built keeps running.
bool GameProcess::StartupFailed() const {
    if (!GameLauncher::HasStartupFailed()) return false;
    if (!Headless()) window.ShowError("The game cannot start", GameLauncher::StartupError());
    return true;  // the launcher has already written the line on standard error
}

void GameProcess::PollEvents() {
    if (window.IsOpen()) window.PollEvents(events_);
}

std::optional<int> GameProcess::Frame(float delta) {
    if (window.IsOpen()) {
        window.BeginFrame();
        FitRenderer();
    }
    scene.Frame(delta);
    if (StartupFailed()) return 2;
    engine::Device::ClearKeyPresses();
    return std::nullopt;
}

bool GameProcess::Screenshot(const std::filesystem::path& file) {
    return engine::SaveScreenshot(scene, Window::referenceWidth, Window::referenceHeight, file);
}

void GameProcess::Present() {
    if (window.IsOpen()) window.Present();
}

void GameProcess::Quit() {
    if (quitting_) return;
    quitting_ = true;
    scene.SendApplicationQuit();
}

int GameProcess::Finish() {
    Quit();
    // the session's progress is not on disk: say so where the player looks, and not with a success status
    if (!GameLauncher::QuitSaveError().empty()) {
        std::fprintf(stderr, "stillshot: the game could not be saved: %s\n", GameLauncher::QuitSaveError().c_str());
        if (!Headless()) window.ShowError("The game could not be saved", GameLauncher::QuitSaveError());
        return 1;
    }
    return 0;
}

}  // namespace app
