// stillshot: the game's executable. A window (SDL2 + GL 3.3) or --headless (fixed 1/60 s frames, no window).

#include "app/GameProcess.h"
#include "app/Options.h"
#include "engine/platform/Device.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> quitSignal{false};
void OnSignal(int) { quitSignal = true; }

constexpr float headlessFrame = 1.0f / 60.0f;

// Frames until the game quits, a signal arrives or --frames is reached. Real frames are paced at the game's frame
// rate in the window; headless frames are fixed steps as fast as possible. Returns the exit status.
int RunFrames(app::GameProcess& game) {
    const app::Options& options = game.options;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; !game.Quitting(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (quitSignal) break;
        game.PollEvents();
        if (game.Quitting()) break;

        // the frame's time
        float delta = headlessFrame;
        if (!game.Headless()) {
            const auto now = Clock::now();
            delta = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            last = now;
        }

        // the frame itself
        if (auto status = game.Frame(delta)) return *status;

        // the screenshot of the last frame, then the picture on screen
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (game.window.IsOpen() && options.screenshot && lastFrame) {
            if (!game.Screenshot(*options.screenshot)) return 1;  // the renderer has said why
            std::printf("screenshot written to %s\n", options.screenshot->c_str());
        }
        game.Present();

        // wait out the rest of the frame; the game asks for its frame rate (60) and for the screen never to sleep
        if (!game.Headless()) {
            const auto spent = Clock::now() - last;
            const int rate = engine::Device::TargetFrameRate() > 0 ? engine::Device::TargetFrameRate() : 60;
            const auto framePeriod = std::chrono::microseconds(1000000 / rate);
            if (spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
            game.window.KeepScreenAwake(engine::Device::NeverSleep());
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

    app::GameProcess game(parsed.options);
    if (auto status = game.Start(argv[0])) return *status;
    const int status = RunFrames(game);
    if (status != 0) return status;
    return game.Finish();
}
