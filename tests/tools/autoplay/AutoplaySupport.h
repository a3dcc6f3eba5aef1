#pragma once
// Runs the scripted player (tools/autoplay) as a child process on a fresh save folder of the test output and reads
// its report; and what the shipped data says of each chapter's boss room.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace autoplay_test {

namespace fs = std::filesystem;

inline fs::path OutputDir() {
    fs::path dir = fs::path(STILLSHOT_TEST_OUTPUT_DIR) / "autoplay";
    fs::create_directories(dir);
    return dir;
}

// A save folder of its own for one play, emptied first (a fresh first launch).
inline fs::path FreshSave(const std::string& name) {
    const fs::path dir = OutputDir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Play {
    int status = -1;
    nlohmann::json report;  // null when standard output held no JSON
    std::string log;        // standard error
};

// `autoplay` with these arguments (`prefix` before it: "xvfb-run ..."); its report and log.
inline Play RunAutoplay(const std::string& arguments, const std::string& name, const std::string& prefix = "") {
    const fs::path out = OutputDir() / (name + ".json");
    const fs::path err = OutputDir() / (name + ".log");
    const std::string command =
        prefix + " " + STILLSHOT_AUTOPLAY + " " + arguments + " >" + out.string() + " 2>" + err.string();
    Play play;
    const int status = std::system(command.c_str());
    play.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream text(out);
    play.report = nlohmann::json::parse(text, nullptr, false);
    if (play.report.is_discarded()) play.report = nullptr;
    std::ifstream log(err);
    std::ostringstream all;
    all << log.rdbuf();
    play.log = all.str();
    return play;
}

// The rooms of one run of a report, in the order entered.
inline std::vector<nlohmann::json> RoomsOfRun(const nlohmann::json& report, int run) {
    std::vector<nlohmann::json> rooms;
    for (const auto& room : report["rooms"]) {
        if (room["run"] == run) rooms.push_back(room);
    }
    return rooms;
}

// A chapter's boss room: its index (the stage table's last row) and the monster ids its map holds, with whether
// each has a behaviour class yet (a template that carries only the monster base has none: it never attacks and
// its health bar never moves).
struct BossRoom {
    int room = 0;
    std::vector<int> monsters;
    std::vector<int> withoutClass;
};

inline BossRoom BossRoomOf(int chapter) {
    const fs::path data = STILLSHOT_SOURCE_DATA_DIR;
    BossRoom boss;
    std::ifstream table(data / "DataCSV" / ("StageChapter" + std::to_string(chapter) + ".txt"));
    std::string line, last;
    while (std::getline(table, line)) {
        if (!line.empty()) last = line;
    }
    // id|roomType|listRandom|...
    std::vector<std::string> fields;
    std::stringstream row(last);
    for (std::string field; std::getline(row, field, '|');) fields.push_back(field);
    if (fields.size() < 3) return boss;
    boss.room = std::stoi(fields[0]);
    const std::string variant = fields[2].substr(0, fields[2].find(','));
    std::ifstream mapFile(data / "DataMap" / ("Chapter" + std::to_string(chapter)) /
                          ("Room_B_" + fields[0] + "_" + variant + ".json"));
    const nlohmann::json map = nlohmann::json::parse(mapFile, nullptr, false);
    if (map.is_discarded()) return boss;
    for (const auto& wave : map["listWaveData"]) {
        for (const auto& unit : wave["listMonster"]) {
            const int id = unit["id"];
            boss.monsters.push_back(id);
            std::ifstream templateFile(data / "Templates" / "MonsterPrefab" / (std::to_string(id) + ".json"));
            const nlohmann::json body = nlohmann::json::parse(templateFile, nullptr, false);
            if (body.is_discarded() || body["components"].empty() || body["components"][0]["type"] == "EnemyBase") {
                boss.withoutClass.push_back(id);
            }
        }
    }
    return boss;
}

// Skips the calling test while a chapter's boss has no behaviour class (the bosses land one by one).
#define AUTOPLAY_SKIP_WITHOUT_BOSS(chapter)                                                                          \
    do {                                                                                                             \
        const autoplay_test::BossRoom bossRoom = autoplay_test::BossRoomOf(chapter);                                 \
        if (!bossRoom.withoutClass.empty()) {                                                                        \
            GTEST_SKIP() << "chapter " << (chapter) << ": the boss room's monster " << bossRoom.withoutClass.front() \
                         << " has no behaviour class yet (its template holds only the monster base)";                \
        }                                                                                                            \
    } while (false)

}  // namespace autoplay_test
