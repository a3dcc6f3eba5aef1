// stillshot: the game's executable. A window (SDL2 + GL 3.3) or --headless (fixed 1/60 s frames, no window).

#include "app/EngineSetup.h"
#include "app/Options.h"
#include "app/Window.h"
#include "core/CoreComponents.h"
#include "core/GameLauncher.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "services/ServicesStartup.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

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

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

constexpr float HeadlessFrame = 1.0f / 60.0f;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stillshot: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Resources::SetDataDir(app::FindDataDir(options, std::filesystem::absolute(argv[0])));
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.saveDir) engine::SaveFolder::SetSaveDir(*options.saveDir);
    std::string error;
    if (!OpenSaveStore(error)) {
        std::fprintf(stderr, "stillshot: cannot open the save store: %s\n", error.c_str());
        return 2;
    }

    // A window when asked to play and a display is there; headless otherwise.
    const bool headless = options.headless;
    if (headless) engine::Device::SetOpenUrlEnabled(false);
    app::Window window;
    const bool needGl = !headless || options.screenshot.has_value();
    if (needGl && !window.Open(!headless, error)) {
        if (!headless) {
            std::fprintf(stderr, "stillshot: no window (%s); running headless\n", error.c_str());
        } else {
            std::fprintf(stderr, "stillshot: %s\n", error.c_str());
            return 1;
        }
    }

    app::RegisterEngineComponents();
    RegisterCoreComponents();
    engine::Scene scene;
    if (!app::SetUpRenderer(scene, window.IsOpen(), error)) {
        std::fprintf(stderr, "stillshot: %s\n", error.c_str());
        return 1;
    }
    // Sound from the sound card in the window; headless runs keep the silent back-end.
    if (!headless) {
        std::string audioError;
        if (!scene.GetSystem<engine::AudioSystem>().UseMixer(&audioError)) {
            std::fprintf(stderr, "stillshot: no sound (%s)\n", audioError.c_str());
        }
    }
    auto& renderer = scene.GetSystem<engine::RenderSystem>();
    auto fitRenderer = [&] {
        renderer.SetScreenSize(window.ViewWidth(), window.ViewHeight());
        renderer.SetScreenOrigin(window.ViewX(), window.ViewY());
        engine::Device::SetScreenSize(window.ViewWidth(), window.ViewHeight());
    };
    fitRenderer();
    // Headless frames draw nothing; a screenshot renders its own offscreen frame.
    renderer.drawEachFrame = !headless;
    bool quitting = false;
    auto quit = [&] {
        if (quitting) return;
        quitting = true;
        scene.SendApplicationQuit();
    };
    if (options.timeHost) GameSettings::SetTimeHost(*options.timeHost);
    RegisterCoreStartup();
    RegisterScreenFramework();
    RegisterServicesStartup();
    BuildGameScene(scene);
    // A broken table or language file stops start-up: one clear message, nothing half-built keeps running.
    auto startupFailed = [&] {
        if (!GameLauncher::HasStartupFailed()) return false;
        if (!headless) window.ShowError("The game cannot start", GameLauncher::StartupError());
        return true;  // the launcher has already written the line on standard error
    };
    if (startupFailed()) return 2;
    if (options.openScreen && !OpenScreenForDeveloperView(*options.openScreen)) return 2;
    auto& input = scene.GetSystem<engine::EventSystem>();
    app::WindowEvents events;
    events.onPause = [&](bool paused) { scene.SendApplicationPause(paused); };
    events.onQuit = quit;
    events.onPointer = [&](app::PointerPhase phase, int id, float x, float y) {
        const engine::Vector2 at(x, y);
        if (phase == app::PointerPhase::Down)
            input.PointerDown(id, at);
        else if (phase == app::PointerPhase::Move)
            input.PointerMove(id, at);
        else
            input.PointerUp(id, at);
    };
    events.onScroll = [&](float x, float y, float dx, float dy) { input.Scroll({x, y}, {dx, dy}); };

    // Pace real frames at 60 per second in the window; headless frames are fixed steps as fast as possible.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool screenSaverOff = false;
    for (long frame = 0; !quitting; ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (quitSignal) {
            quit();
            break;
        }
        if (window.IsOpen()) window.PollEvents(events);
        if (quitting) break;

        float delta = HeadlessFrame;
        if (!headless) {
            const auto now = Clock::now();
            delta = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            last = now;
        }
        if (window.IsOpen()) {
            window.BeginFrame();
            fitRenderer();
        }
        scene.Frame(delta);
        if (startupFailed()) return 2;
        engine::Device::ClearKeyPresses();
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (window.IsOpen() && options.screenshot && lastFrame) {
            if (!engine::SaveScreenshot(scene, app::Window::ReferenceWidth, app::Window::ReferenceHeight,
                                        *options.screenshot)) {
                return 1;  // the renderer has said why
            }
            std::printf("screenshot written to %s\n", options.screenshot->c_str());
        }
        if (window.IsOpen()) window.Present();
        if (!headless) {
            const auto spent = Clock::now() - last;
            // The game asks for its frame rate (60) and for the screen never to sleep.
            const int rate = engine::Device::TargetFrameRate() > 0 ? engine::Device::TargetFrameRate() : 60;
            const auto framePeriod = std::chrono::microseconds(1000000 / rate);
            if (spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
            if (engine::Device::NeverSleep() != screenSaverOff) {
                screenSaverOff = engine::Device::NeverSleep();
                if (screenSaverOff)
                    SDL_DisableScreenSaver();
                else
                    SDL_EnableScreenSaver();
            }
        }
    }
    quit();
    return 0;
}
