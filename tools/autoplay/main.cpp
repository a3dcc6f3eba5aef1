// autoplay: the game played by a scripted player through its own input, headless at the fixed frame time (or in a
// real window), with one JSON report on standard output and its progress on standard error. With --keep-pace the
// fresh save is first given the progression of a player keeping pace with the chapter (PaceProgression), by a game
// process of its own, so the game the player then plays reads it as any player's save.

#include "app/GameProcess.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "run/LevelManager.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/PaceProgression.h"
#include "tools/autoplay/PlayerInput.h"
#include "tools/autoplay/RunRecorder.h"
#include "tools/autoplay/ScriptedPlayer.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// Without a cap of its own a run is given up after this much game time (a player that cannot finish a room).
constexpr float runSecondsCap = 1800;
// A room's picture is taken this long after the room was entered, once it stands and the fade has cleared.
constexpr int roomPictureFrames = 60;
// A frame whose game work takes longer than this is named on standard error (half a 60 fps frame).
constexpr double slowFrameMilliseconds = 8.0;

// The game's own command line for this play: headless unless a window is asked for, every advert over at once
// (the wheel after the boss is spun for a video), the seed and the folders.
app::Options GameOptions(const autoplay::AutoplayOptions& play) {
    app::Options game;
    game.headless = !play.window;
    game.seed = play.seed;
    game.saveDir = play.saveDir;
    game.dataDir = play.dataDir;
    game.timeHost = "";
    game.ads = "instant";
    // a picture needs a GL context, headless too
    if (play.screenshot || play.screenshotEveryRoom) game.screenshot = play.screenshot.value_or("");
    return game;
}

// The run's developer switches and its room selection for tests, set before the first run starts.
void SetDeveloperSwitches(const autoplay::AutoplayOptions& play) {
    LevelManager& run = LevelManager::Instance();
    run.switches.maxHp = play.maxHp;
    // every run plays the chapter asked for (a won chapter would select the next one)
    run.testChapter = play.chapter;
    run.testRoom = play.room;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const autoplay::AutoplayParse parsed = autoplay::ParseAutoplayOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "autoplay: %s\n%s", parsed.error.c_str(), autoplay::AutoplayUsage().c_str());
        return 2;
    }
    const autoplay::AutoplayOptions& play = parsed.options;
    if (play.help) {
        std::printf("%s", autoplay::AutoplayUsage().c_str());
        return 0;
    }

    const app::Options gameOptions = GameOptions(play);
    std::optional<autoplay::KeptPace> kept;
    if (play.keepPace) {
        kept.emplace();
        if (const int status = autoplay::PaceProgression::PrepareSave(gameOptions, play.chapter, argv[0], *kept)) {
            return status;
        }
    }
    app::GameProcess game(gameOptions);
    if (auto status = game.Start(argv[0])) return *status;
    SetDeveloperSwitches(play);

    autoplay::PlayerInput input(game.scene, play.window ? &game.window : nullptr);
    autoplay::ScriptedPlayer player(input);
    autoplay::RunRecorder recorder;
    recorder.keptPace = kept;
    using Clock = std::chrono::steady_clock;

    int frame = 0;
    int runsEnded = 0;
    int runStartFrame = 0;
    int picturedRooms = 0;
    std::string stopped;  // why the play stopped early: a cap
    while (!game.Quitting()) {
        // the player's look and finger, then the game's frame (timed: everything but drawing when headless)
        game.PollEvents();
        player.Step(frameSeconds);
        const auto start = Clock::now();
        if (auto status = game.Frame(frameSeconds)) return *status;
        const double frameMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        recorder.AddFrameTime(frameMilliseconds);
        if (frameMilliseconds > slowFrameMilliseconds) {
            std::fprintf(stderr, "autoplay: frame %d took %.1f ms\n", frame, frameMilliseconds);
        }
        game.Present();
        const bool wasInRun = recorder.InRun();
        const int roomsBefore = recorder.RoomsEntered();
        recorder.Observe(frame);
        ++frame;

        // progress
        if (recorder.RoomsEntered() > roomsBefore) {
            const autoplay::RoomEntry& room = recorder.Rooms().back();
            std::fprintf(stderr, "autoplay: run %d room %d (%s) at %.1f s\n", room.run + 1, room.index,
                         room.kind.c_str(), static_cast<double>(frame * frameSeconds));
        }
        if (!wasInRun && recorder.InRun()) runStartFrame = frame;
        // a run played far enough is left
        const int runRooms = recorder.InRun() ? recorder.Runs().back().rooms : 0;
        player.leaveRun = recorder.leaving = play.rooms > 0 && runRooms > play.rooms;
        if (wasInRun && !recorder.InRun()) {
            ++runsEnded;
            std::fprintf(stderr, "autoplay: run %d ended: %s\n", runsEnded, recorder.Runs().back().result.c_str());
            player.mayStartRun = runsEnded < play.runs;
        }

        // a picture of every room once it stands
        if (play.screenshotEveryRoom && recorder.InRun() && picturedRooms < recorder.RoomsEntered() &&
            frame - recorder.Rooms().back().startFrame >= roomPictureFrames) {
            const autoplay::RoomEntry& room = recorder.Rooms().back();
            std::filesystem::create_directories(*play.screenshotEveryRoom);
            const auto file = *play.screenshotEveryRoom /
                              ("run" + std::to_string(room.run + 1) + "_room" + std::to_string(room.index) + ".png");
            if (!game.Screenshot(file)) return 1;
            picturedRooms = recorder.RoomsEntered();
        }

        // the end: every run played and the battle page back, or a cap
        if (runsEnded >= play.runs && player.AtBattlePage()) break;
        if (play.gameSeconds > 0 && frame * frameSeconds >= play.gameSeconds) stopped = "game seconds";
        if (recorder.InRun() && (frame - runStartFrame) * frameSeconds >= runSecondsCap) stopped = "run seconds";
        if (!stopped.empty()) break;
    }
    if (!stopped.empty()) {
        std::fprintf(stderr, "autoplay: stopped by the cap on %s\n", stopped.c_str());
        recorder.EndRun("timeout");
    }
    if (play.screenshot && !game.Screenshot(*play.screenshot)) return 1;

    std::printf("%s\n", recorder.Report(play.chapter, play.seed, frame, frameSeconds, player.AtBattlePage()).c_str());
    std::fflush(stdout);
    return game.Finish();
}
