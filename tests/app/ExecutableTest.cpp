// Runs the real executable as a child process.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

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

TEST(Executable, HeadlessRunsTheFramesAndExitsCleanly) {
    const fs::path save = OutputDir() / "save-headless";
    fs::remove_all(save);
    EXPECT_EQ(RunGame("--headless --frames 30 --save-dir " + save.string()), 0);
}

TEST(Executable, BadCommandLineExitsWithStatus2) { EXPECT_EQ(RunGame("--frames nope"), 2); }

TEST(Executable, ScreenshotIsAPngOfTheReferenceSize) {
    const fs::path png = OutputDir() / "headless.png";
    fs::remove(png);
    ASSERT_EQ(RunGame("--headless --frames 5 --screenshot " + png.string()), 0);
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in.good());
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header));
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 720);
    EXPECT_EQ(be32(20), 1280);
    EXPECT_GT(fs::file_size(png), 1000u);
}

}  // namespace
