// Runs the real executable as a child process.

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/HeldWriteLock_local.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& arguments) {
    const std::string command = std::string(STILLSHOT_EXECUTABLE) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path OutputDir() {
    fs::path dir = fs::path(STILLSHOT_TEST_OUTPUT_DIR) / "app";
    fs::create_directories(dir);
    return dir;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game started in the background with these arguments; what it writes goes to `log`.
pid_t StartGame(std::vector<std::string> arguments, const fs::path& log) {
    arguments.insert(arguments.begin(), STILLSHOT_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The exit status of a started game, or -1 when a signal ended it.
int WaitForExit(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game to its end; `output` is what it wrote on standard output and error.
int RunGameWithOutput(const std::vector<std::string>& arguments, std::string& output) {
    const fs::path log = OutputDir() / ("log-" + std::to_string(::getpid()) + ".txt");
    const pid_t pid = StartGame(arguments, log);
    if (pid < 0) return -1;
    const int status = WaitForExit(pid);
    output = ReadText(log);
    fs::remove(log);
    return status;
}

// The stored text of a key, read behind the game's back; empty when the key or the file is absent.
std::optional<std::string> StoredText(const fs::path& file, const char* key) {
    if (!fs::exists(file)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return text;
}

// Waits until a started game has loaded its save records (they are all in the store then); false after `seconds`.
bool WaitUntilStarted(const fs::path& saveDir, int seconds = 60) {
    for (int i = 0; i < seconds * 20; ++i) {
        if (StoredText(saveDir / "save.db", "Data+Tracking")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A save folder whose store holds these records (the others are written at start-up).
fs::path SaveFolderWith(const std::string& name, const std::vector<std::pair<std::string, std::string>>& records) {
    const fs::path dir = OutputDir() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto opened = engine::KeyValueStore::Open(dir / "save.db");
    EXPECT_TRUE(opened) << opened.error;
    for (const auto& [key, text] : records) EXPECT_TRUE(opened.store->SetString(key, text));
    return dir;
}

TEST(Executable, HeadlessRunPassesTheSplashAndWritesEveryRecord) {
    const fs::path save = OutputDir() / "save-headless";
    fs::remove_all(save);
    ASSERT_EQ(RunGame("--headless --frames 240 --save-dir " + save.string()), 0);
    auto opened = engine::KeyValueStore::Open(save / "save.db");
    ASSERT_TRUE(opened) << opened.error;
    for (const char* key :
         {"Data+User", "Data+Setting", "Data+Talent", "Data+Shop", "Data+DailyReward", "Data+DailyGift", "Data+Hero",
          "Data+Equip", "Data+Battle", "Data+Tutorial", "Data+Monetization", "Data+Tracking"}) {
        EXPECT_TRUE(opened.store->HasKey(key)) << key;
    }
}

TEST(Executable, InstantAdvertsRunHeadlessWithAnalyticsInTheSaveFolder) {
    const fs::path save = OutputDir() / "save-ads-instant";
    fs::remove_all(save);
    ASSERT_EQ(RunGame("--headless --ads instant --frames 60 --save-dir " + save.string()), 0);
    std::ifstream analytics(save / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"name\":\"social_activate_app\""), std::string::npos) << all;
}

TEST(Executable, BrokenTableStopsStartUpWithStatus2) {
    const fs::path data = OutputDir() / "data-broken";
    fs::remove_all(data);
    fs::copy(STILLSHOT_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    {
        std::ofstream item(data / "DataCSV" / "ItemConfig.txt", std::ios::app);
        item << "\n";  // a line break after the last row
    }
    const fs::path save = OutputDir() / "save-broken";
    fs::remove_all(save);
    EXPECT_EQ(RunGame("--headless --frames 30 --data-dir " + data.string() + " --save-dir " + save.string()), 2);
}

TEST(Executable, BadCommandLineExitsWithStatus2) { EXPECT_EQ(RunGame("--frames nope"), 2); }

// The developer menu opens in a developer build; a build without the tools says so and does not start.
TEST(Executable, DeveloperToolsOnlyInTheDeveloperBuild) {
    const fs::path save = OutputDir() / "save-dev-tools";
    fs::remove_all(save);
    std::string output;
    const int status =
        RunGameWithOutput({"--headless", "--dev-tools", "--frames", "30", "--save-dir", save.string()}, output);
#if STILLSHOT_DEV_TOOLS
    EXPECT_EQ(status, 0) << output;
#else
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("no developer tools"), std::string::npos) << output;
#endif
}

TEST(Executable, ScreenshotIsAPngOfTheReferenceSize) {
    const fs::path png = OutputDir() / "headless.png";
    fs::remove(png);
    const fs::path save = OutputDir() / "save-screenshot";
    ASSERT_EQ(RunGame("--headless --frames 5 --screenshot " + png.string() + " --save-dir " + save.string()), 0);
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in.good());
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header));
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
    EXPECT_GT(fs::file_size(png), 1000u);
}

TEST(Executable, TerminationSignalQuitsCleanly) {
    const fs::path save = OutputDir() / "save-signal";
    fs::remove_all(save);
    const pid_t pid = StartGame({"--headless", "--save-dir", save.string()}, OutputDir() / "signal.log");
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilStarted(save));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(pid), 0) << ReadText(OutputDir() / "signal.log");
}

// One game process per save folder: a second start on it says so and stops before touching the store.
TEST(Executable, SecondProcessOnTheSameSaveFolderIsRefused) {
    const fs::path save = OutputDir() / "save-twice";
    fs::remove_all(save);
    const pid_t first = StartGame({"--headless", "--save-dir", save.string()}, OutputDir() / "twice.log");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilStarted(save));
    std::string output;
    EXPECT_EQ(RunGameWithOutput({"--headless", "--frames", "5", "--save-dir", save.string()}, output), 2);
    EXPECT_NE(output.find("in use by another game process"), std::string::npos) << output;
    EXPECT_NE(output.find("(" + std::to_string(first) + ")"), std::string::npos) << output;
    kill(first, SIGTERM);
    EXPECT_EQ(WaitForExit(first), 0);
    // once the first has gone, the folder is free again
    EXPECT_EQ(RunGameWithOutput({"--headless", "--frames", "5", "--save-dir", save.string()}, output), 0) << output;
}

// Another program holds the store's write lock through start-up. A damaged record must never be lost: a lock let
// go within the wait is waited for (the text is kept aside); one held throughout stops start-up with status 2,
// naming the save file, and the damaged text stays where it was.
class LockedStoreAtStartUpTest : public ::testing::TestWithParam<bool> {};

TEST_P(LockedStoreAtStartUpTest, DamagedRecordIsNeverLost) {
    const bool letGo = GetParam();
    const std::string damaged = "{\"coin\":12,\"gem\":";
    const fs::path save =
        SaveFolderWith(letGo ? "save-locked-briefly" : "save-locked-throughout", {{"Data+User", damaged}});
    std::string output;
    int status = 0;
    {
        engine::test::HeldWriteLock lock(save / "save.db");
        if (letGo) lock.ReleaseAfter(std::chrono::milliseconds(1000));
        status = RunGameWithOutput({"--headless", "--frames", "10", "--save-dir", save.string()}, output);
    }
    if (letGo) {
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(StoredText(save / "save.db", "Data+User.damaged"), damaged);
    } else {
        EXPECT_EQ(status, 2) << output;
        EXPECT_NE(output.find((save / "save.db").string()), std::string::npos) << output;
        EXPECT_EQ(StoredText(save / "save.db", "Data+User"), damaged);
        EXPECT_EQ(StoredText(save / "save.db", "Data+User.damaged"), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Lock, LockedStoreAtStartUpTest, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "LetGoWithinTheWait" : "HeldThroughout");
});

// The store locked when the game quits: the save fails, the process says so and exits non-zero; what was stored
// before is untouched.
TEST(Executable, LockedStoreAtQuitExitsNonZero) {
    // a language index outside the list is set back to 0 at start-up: a change the quit must write
    const char* setting = "{\"language\":99,\"sound\":true,\"music\":true}";
    const fs::path save = SaveFolderWith("save-locked-quit", {{"Data+Setting", setting}});
    const fs::path log = OutputDir() / "locked-quit.log";
    const pid_t pid = StartGame({"--headless", "--save-dir", save.string()}, log);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilStarted(save));
    {
        engine::test::HeldWriteLock lock(save / "save.db");
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitForExit(pid), 1);
    }
    const std::string output = ReadText(log);
    EXPECT_NE(output.find("the game could not be saved"), std::string::npos) << output;
    EXPECT_NE(output.find((save / "save.db").string()), std::string::npos) << output;
    EXPECT_EQ(StoredText(save / "save.db", "Data+Setting"), setting);
}

// Every file the game needs is there, or start-up stops with one line naming it, and status 2.
struct MissingDataCase {
    const char* name;
    void (*damage)(const fs::path& data);  // on a copy of the shipped data; null: the folder itself is at fault
    const char* expected;
};

void Remove(const fs::path& file) { fs::remove_all(file); }
void Empty(const fs::path& file) { std::ofstream(file, std::ios::trunc).flush(); }

const MissingDataCase missingDataCases[] = {
    {"NoDataFolder", nullptr, "data folder"},
    {"DataFolderIsAFile",
     [](const fs::path& data) {
         fs::remove_all(data);
         Empty(data);
     },
     "data folder"},
    {"EmptyDataFolder",
     [](const fs::path& data) {
         fs::remove_all(data);
         fs::create_directories(data);
     },
     "DataCSV/GeneralConfig: missing"},
    {"MissingTable", [](const fs::path& data) { Remove(data / "DataCSV" / "ItemConfig.txt"); },
     "DataCSV/ItemConfig: missing"},
    {"EmptyTable", [](const fs::path& data) { Empty(data / "DataCSV" / "ItemConfig.txt"); },
     "DataCSV/ItemConfig: empty file"},
    {"EmptyLanguageFile", [](const fs::path& data) { Empty(data / "Language" / "English.txt"); },
     "Language/English: empty file"},
    {"MissingLanguageFile", [](const fs::path& data) { Remove(data / "Language" / "English.txt"); },
     "Language/English: missing"},
    {"MissingAssetList", [](const fs::path& data) { Remove(data / "Templates" / "CommonUI"); },
     "Templates/CommonUI: the asset list is missing"},
    {"MissingAudioList", [](const fs::path& data) { Remove(data / "Audio" / "AudioList.json"); },
     "Audio/AudioList.json: missing"},
    {"InvalidAudioList",
     [](const fs::path& data) { std::ofstream(data / "Audio" / "AudioList.json") << R"({"sound": [{"id": 12}]})"; },
     "Audio/AudioList.json: sound[0].id: is a number, not a text"},
    {"MissingMixer", [](const fs::path& data) { Remove(data / "Audio" / "Mixer.json"); }, "Audio/Mixer.json: missing"},
    {"InvalidMixer",
     [](const fs::path& data) {
         std::ofstream(data / "Audio" / "Mixer.json") << R"({"groups": [{"name": "Music", "parent": "Voice"}]})";
     },
     "Audio/Mixer.json: groups[0]: group \"Music\": no parent \"Voice\""},
};

void PrintTo(const MissingDataCase& c, std::ostream* out) { *out << c.name; }

class MissingDataTest : public ::testing::TestWithParam<MissingDataCase> {};

TEST_P(MissingDataTest, StartUpStopsNamingTheFile) {
    const MissingDataCase& c = GetParam();
    const fs::path data = OutputDir() / (std::string("data-") + c.name);
    fs::remove_all(data);
    if (c.damage) {
        fs::copy(STILLSHOT_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
        c.damage(data);
    }
    const fs::path save = OutputDir() / (std::string("save-") + c.name);
    fs::remove_all(save);
    std::string output;
    EXPECT_EQ(RunGameWithOutput(
                  {"--headless", "--frames", "30", "--data-dir", data.string(), "--save-dir", save.string()}, output),
              2);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingDataTest, ::testing::ValuesIn(missingDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
