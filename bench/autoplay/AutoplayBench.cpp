// The whole game process under the scripted player: the last chapter's boss room with the run's maxHp switch for
// 60 s of game time, headless at the fixed frame time. The figures are the scripted player's own measure of each
// frame's game work (everything but drawing), over the frames of the run: median, 99th percentile and maximum in
// milliseconds. Goal: the 99th percentile under 2 ms (an eighth of a 60 fps frame) and no frame over 8 ms.
// The wall time of each iteration is the whole process, start-up included.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The chapter and its boss room (the stage table's last row), 60 s of game time in it after the 3 s splash.
constexpr int chapter = 17;
constexpr int bossRoom = 30;
constexpr int gameSeconds = 63;

void BM_BossRoomOfTheLastChapter(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("stillshot-autoplay-bench-" + std::to_string(::getpid()));
    const fs::path report = dir.string() + ".json";
    for (auto _ : state) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string command = std::string(STILLSHOT_AUTOPLAY) + " --chapter " + std::to_string(chapter) +
                                    " --room " + std::to_string(bossRoom) + " --seed 1 --max-hp --game-seconds " +
                                    std::to_string(gameSeconds) + " --save-dir " + dir.string() + " >" +
                                    report.string() + " 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("autoplay failed");
            break;
        }
        std::ifstream text(report);
        const nlohmann::json play = nlohmann::json::parse(text, nullptr, false);
        if (play.is_discarded() || !play.contains("runFrameTime")) {
            state.SkipWithError("autoplay printed no report");
            break;
        }
        const auto& times = play["runFrameTime"];
        state.counters["frame_median_ms"] = times["median"].get<double>();
        state.counters["frame_p99_ms"] = times["p99"].get<double>();
        state.counters["frame_max_ms"] = times["max"].get<double>();
        state.counters["frames"] = play["frames"].get<double>();
    }
    fs::remove_all(dir);
    fs::remove(report);
}
BENCHMARK(BM_BossRoomOfTheLastChapter)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
