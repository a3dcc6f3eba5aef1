/*
 * Reads the argument list into an Options value in one left-to-right pass that stops at the first
 * mistake, and picks the data folder from the result. A mistake leaves its message beside the
 * options read before it, so a caller has to look at `error` before using them. Flags with a value
 * share one lambda that consumes the next argument, and numbers go through a strict parse.
 */
#include "app/Options.h"

#include <charconv>

namespace app {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be the number: "12" passes, "12x" stops short of `end`, and an empty
    // text or a number too large for T sets `ec`. An unsigned T also refuses "-1".
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string Usage() {
    return "usage: stillshot [--headless] [--frames N] [--screenshot PATH] [--data-dir DIR] [--save-dir DIR]\n"
           "                 [--time-host URL] [--seed N] [--open-screen NAME] [--debug-draw]\n"
           "                 [--ads off|instant|normal] [--dev-tools]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. The next
            // argument is taken as it stands, even when it begins with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--debug-draw") {
            o.debugDraw = true;
        } else if (arg == "--dev-tools") {
            o.devTools = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            long n = 0;
            // This break leaves the for loop, so the first error is the one reported.
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) {
                result.error = "--frames needs a whole number >= 0, got \"" + v + "\"";
                break;
            }
            o.frames = n;
        } else if (arg == "--seed") {
            std::uint32_t n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n)) {
                result.error = "--seed needs a whole number, got \"" + v + "\"";
                break;
            }
            o.seed = n;
        } else if (arg == "--screenshot") {
            if (!value(v)) break;
            o.screenshot = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) break;
            o.dataDir = v;
        } else if (arg == "--save-dir") {
            if (!value(v)) break;
            o.saveDir = v;
        } else if (arg == "--time-host") {
            if (!value(v)) break;
            o.timeHost = v;
        } else if (arg == "--ads") {
            if (!value(v)) break;
            if (v != "off" && v != "instant" && v != "normal") {
                result.error = "--ads needs off, instant or normal, got \"" + v + "\"";
                break;
            }
            o.ads = v;
        } else if (arg == "--open-screen") {
            if (!value(v)) break;
            o.openScreen = v;
        } else {
            result.error = "unknown option \"" + arg + "\"";
            break;
        }
    }
    // a picture asked for without a frame count is taken once the screen has settled, and the game ends there
    if (o.screenshot && !o.frames) o.frames = screenshotFrames;
    return result;
}

std::filesystem::path FindDataDir(const Options& options, const std::filesystem::path& executable) {
    if (options.dataDir) return *options.dataDir;
    std::error_code ec;
    const auto beside = executable.parent_path() / "data";
    // With the error_code overload a path that cannot be examined counts as no folder instead of
    // throwing.
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return STILLSHOT_SOURCE_DATA_DIR;
}

}  // namespace app
