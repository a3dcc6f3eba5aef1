#pragma once
// The scripted player's command line:
//   autoplay --chapter N --seed S [--runs K] [--save-dir DIR] [--max-hp] [--screenshot-every-room DIR]
//            [--room R] [--game-seconds T] [--rooms N] [--data-dir DIR] [--window] [--screenshot FILE] [--keep-pace]

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

struct AutoplayOptions {
    int chapter = 1;
    std::uint32_t seed = 1;
    int runs = 1;  // runs played to their result screen (the first launch's tutorial run counts as one)
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> dataDir;
    bool maxHp = false;  // the run's developer switch: the hero's health x 1000
    // Before the game starts, the fresh save is given the progression of a player keeping pace with the chapter
    // (equipment, hero level, talents, the chapters before it cleared): see PaceProgression.
    bool keepPace = false;
    std::optional<std::filesystem::path> screenshotEveryRoom;
    // The room every run starts in, through the run's room selection for tests (0: the intro room, as in play).
    int room = 0;
    // A cap on the game seconds in all (0: none); a run stopped by it is a "timeout".
    float gameSeconds = 0;
    // Each run is left through the pause screen's Home once it enters a room past this many (0: played out).
    int rooms = 0;
    // A real window (SDL, GL) whose input is the desktop's mouse events, instead of headless frames.
    bool window = false;
    // The picture of the last frame, written when the player stops.
    std::optional<std::filesystem::path> screenshot;
    bool help = false;
};

struct AutoplayParse {
    AutoplayOptions options;
    std::string error;  // empty when the command line is good
};

[[nodiscard]] AutoplayParse ParseAutoplayOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string AutoplayUsage();

}  // namespace autoplay
