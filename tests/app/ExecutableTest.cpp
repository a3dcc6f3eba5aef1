// Runs the real executable as a child process.

#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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
    std::string saveArg = save.string();
    std::vector<std::string> args = {STILLSHOT_EXECUTABLE, "--headless", "--save-dir", saveArg};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    // The game has its signal handlers once it opens the save store (a slow start on a busy machine included).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(save / "save.db") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few frames
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
