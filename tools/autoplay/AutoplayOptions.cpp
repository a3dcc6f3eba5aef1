/*
 * Turns the scripted player's command line into an options struct, or into one error message that
 * names the bad option. The arguments are read from left to right, and an option that needs a
 * value consumes the argument after it. Reading stops at the first error, but options stored
 * before it stay set, so a caller has to look at the error before using them.
 */
#include "tools/autoplay/AutoplayOptions.h"

#include <charconv>
#include <cmath>

namespace autoplay {

namespace {

// A whole number within [low, high]; false for anything else.
template <class T>
bool ParseWhole(const std::string& text, T low, T high, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "1.5" stops at the point and is refused. An unsigned type
    // takes no minus sign, so "-1" fails for the seed, while "0" for the chapter parses and then
    // fails the range. The target is written only after all checks, so a refused value leaves the
    // default in place.
    if (ec != std::errc() || ptr != end || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::string AutoplayUsage() {
    return "usage: autoplay --chapter N --seed S [--runs K] [--save-dir DIR] [--max-hp] [--screenshot-every-room DIR]\n"
           "                [--room R] [--game-seconds T] [--rooms N] [--data-dir DIR] [--window] [--screenshot FILE]\n"
           "                [--keep-pace]\n"
           "Plays the game through its own input and prints one JSON report on standard output.\n"
           "--keep-pace: before the game starts, the fresh save folder is given the progression of a player keeping\n"
           "  pace with the chapter: the least account and hero level, equipment level and quality and talents whose\n"
           "  shot damage kills the chapter's first-room monsters in as many shots as a fresh hero's kills chapter "
           "1's,\n"
           "  with the chapters before it cleared; the run then reads that save as any player's.\n";
}

AutoplayParse ParseAutoplayOptions(const std::vector<std::string>& args) {
    AutoplayParse result;
    AutoplayOptions& o = result.options;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        // Stays bound to the option's name when take moves the index on, so error messages name
        // the option and not its value.
        const std::string& arg = args[i];
        // the option's value, or an error when it has none
        std::string value;
        const auto take = [&] {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            // Advances the loop's own index, so the value is not read as an option next: for
            // "--chapter 8" at index 0 the loop goes on at index 2.
            value = args[++i];
            return true;
        };
        const auto whole = [&](auto low, auto high, auto& out) {
            // When the value is absent, take has already set its error and the range message is
            // skipped.
            if (take() && !ParseWhole(value, low, high, out)) {
                result.error = arg + " needs a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", got \"" + value + "\"";
            }
        };
        if (arg == "--chapter") {
            whole(1, 99, o.chapter);
        } else if (arg == "--seed") {
            // ParseWhole deduces one type from both bounds and the target, so the lower bound must
            // be a std::uint32_t as well; a plain 0 would not compile.
            whole(std::uint32_t{0}, UINT32_MAX, o.seed);
        } else if (arg == "--runs") {
            whole(1, 1000, o.runs);
        } else if (arg == "--room") {
            whole(0, 999, o.room);
        } else if (arg == "--rooms") {
            whole(0, 10000, o.rooms);
        } else if (arg == "--game-seconds") {
            // Read as a whole number first and then converted; values up to 1000000 fit a float
            // exactly.
            int seconds = 0;
            whole(0, 1000000, seconds);
            o.gameSeconds = static_cast<float>(seconds);
        } else if (arg == "--save-dir") {
            if (take()) o.saveDir = value;
        } else if (arg == "--data-dir") {
            if (take()) o.dataDir = value;
        } else if (arg == "--screenshot-every-room") {
            if (take()) o.screenshotEveryRoom = value;
        } else if (arg == "--screenshot") {
            if (take()) o.screenshot = value;
        } else if (arg == "--max-hp") {
            o.maxHp = true;
        } else if (arg == "--keep-pace") {
            o.keepPace = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag: the rest of the line is still read, so help and an error can come
            // back together.
            o.help = true;
        } else {
            result.error = "unknown option \"" + arg + "\"";
        }
    }
    return result;
}

}  // namespace autoplay
