/*
 * Feeds argument lists to ParseOptions and checks the result it returns: the options, and an error
 * text that is empty on success. The cases cover one full command line, the frame count that a
 * screenshot implies, and lines that must be refused.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ParsesEveryFlag) {
    const auto r = ParseOptions({"--headless", "--frames", "240", "--screenshot", "out.png", "--data-dir", "d",
                                 "--save-dir", "s", "--time-host", "https://t.example/gettime.php", "--seed", "7",
                                 "--open-screen", "ConfirmUIPopup", "--debug-draw", "--ads", "instant", "--dev-tools"});
    // Stops the test when the line was refused, since the field checks below would mean nothing.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 240);
    EXPECT_EQ(r.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(r.options.saveDir, std::filesystem::path("s"));
    EXPECT_EQ(r.options.timeHost, "https://t.example/gettime.php");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.openScreen, "ConfirmUIPopup");
    EXPECT_TRUE(r.options.debugDraw);
    // An empty list gives the defaults, which shows that the flag itself switched this on.
    EXPECT_FALSE(ParseOptions({}).options.debugDraw);
    EXPECT_TRUE(r.options.devTools);
    EXPECT_FALSE(ParseOptions({}).options.devTools);
    EXPECT_EQ(r.options.ads, "instant");
}

TEST(Options, AScreenshotWithoutAFrameCountEndsOnceTheScreenSettled) {
    EXPECT_EQ(ParseOptions({"--screenshot", "out.png"}).options.frames, screenshotFrames);
    // An explicit count wins over the one a screenshot implies.
    EXPECT_EQ(ParseOptions({"--screenshot", "out.png", "--frames", "5"}).options.frames, 5);
    EXPECT_FALSE(ParseOptions({"--headless"}).options.frames) << "runs until it is quit";
}

TEST(Options, RejectsBadCommandLines) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"}, {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},     {{"--seed", "1.5"}, "whole number"},
        {{"--fullscreen"}, "unknown option"},     {{"--ads", "sometimes"}, "off, instant or normal"},
    };
    for (const auto& c : cases) {
        const auto r = ParseOptions(c.args);
        // Matches a fragment, so the wording around it may change. An accepted line leaves the
        // error empty and fails the search.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace app
