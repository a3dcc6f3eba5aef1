#pragma once
// The executable's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Frames run before --screenshot takes its picture when no --frames is given (2 s of game time).
constexpr long screenshotFrames = 120;

struct Options {
    bool headless = false;
    std::optional<long> frames;                       // stop after this many frames
    std::optional<std::filesystem::path> screenshot;  // written at the last frame
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::string> timeHost;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> ads;         // adverts: "off", "instant" or "normal" (the "ads" setting)
    std::optional<std::string> openScreen;  // developer view: open one screen over the home background
    bool debugDraw = false;                 // colliders, triggers, navigation and casts drawn over the frame (F3)
    bool devTools = false;                  // the developer menu over the home screen (developer builds only)
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string Usage();

// The data folder: --data-dir, else "data" next to the executable, else the source tree's.
[[nodiscard]] std::filesystem::path FindDataDir(const Options& options, const std::filesystem::path& executable);

}  // namespace app
