// The animation data readers (controllers, clips, skeletons) name the file, the member path and the reason of
// every error; no library exception leaves them.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {
namespace {

using Reader = std::function<void(const nlohmann::json&)>;

// The result is dropped because only the error matters. The second argument is the name that the
// message must begin with; the clip reader below takes none, and its messages begin with "clip"
// instead.
const Reader readController = [](const nlohmann::json& json) { (void)AnimatorController::FromJson(json, "Ctrl"); };
const Reader readSkeleton = [](const nlohmann::json& json) { (void)SkeletonData::FromJson(json, "Skel"); };
const Reader readClip = [](const nlohmann::json& json) { (void)AnimationClip::FromJson(json); };

// A valid layer list for the cases whose fault lies in another member. A controller without layers
// is an error of its own and would hide the one under test.
constexpr const char* kLayer = R"("layers": [{"states": [{"name": "Idle", "length": 1}]}])";

// Adds the outer braces, so that a case can join its own members with the shared layer list in
// front of the closing brace.
std::string Controller(const std::string& members) { return "{" + members + "}"; }

// Runs each broken text through its reader and looks for the expected start of the message. Paths
// name members with dots and list entries with indexes from 0, so x[1][0] is the time of the
// second key on the x track.
TEST(AnimationDataErrors, WrongMembersNameTheFileAndTheMember) {
    // A table of one fault per row, ordered by reader. Some expected texts stop early, such as "is
    // an object", since only that part has to appear. The last row uses 1e300, which is valid JSON
    // and fits a double but is far above the largest float, about 3.4e38.
    const struct {
        // Points at one of the reader constants above, so the rows share them and do not copy the
        // function objects.
        const Reader* reader;
        std::string json;
        const char* expected;  // file and member path, then the reason
    } cases[] = {
        // controllers
        {&readController, Controller(R"("layers": [{"states": [{"length": 1}]}])"),
         "Ctrl: layers[0].states[0]: has no member \"name\""},
        {&readController, Controller(R"("layers": [{"states": [{"name": 5}]}])"),
         "Ctrl: layers[0].states[0].name: is a number, not a text"},
        {&readController, Controller(R"("parameters": [{"name": "Hit", "type": 1}], )" + std::string(kLayer)),
         "Ctrl: parameters[0].type: is a number, not a text"},
        {&readController, Controller(R"("parameters": [{"name": "Hit", "type": "colour"}], )" + std::string(kLayer)),
         "Ctrl: parameters[0].type: unknown parameter type"},
        {&readController, Controller(R"("parameters": [{"name": "S", "default": "1"}], )" + std::string(kLayer)),
         "Ctrl: parameters[0].default: is a text, not a number"},
        {&readController, Controller(R"("layers": [{"states": [{"name": "Idle", "length": 1}],
                                   "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]}])"),
         "Ctrl: layers[0].transitions[0].to: no state \"Run\""},
        {&readController, Controller(R"("layers": [{"states": [{"name": "Idle", "length": 1}],
                                   "transitions": [{"from": "Idle", "to": "Idle",
                                                    "conditions": [{"parameter": "Nope"}]}]}])"),
         "Ctrl: layers[0].transitions[0].conditions[0].parameter: no parameter \"Nope\""},
        {&readController, Controller(R"("layers": [{"states": [{"name": "Idle", "length": 1, "loop": 1}]}])"),
         "Ctrl: layers[0].states[0].loop: is a number, not true or false"},
        {&readController, Controller(R"("layers": [{"states": {}}])"), "Ctrl: layers[0].states: is an object"},
        {&readController, Controller(R"("clips": [{"length": "long"}], )" + std::string(kLayer)),
         "Ctrl: clips[0].length: is a text, not a number"},
        {&readController, Controller(R"("layers": [])"), "Ctrl: a controller needs at least one layer"},
        // clips read on their own
        {&readClip, R"({"length": 1, "events": [{"time": 0.5, "function": 3}]})",
         "clip: events[0].function: is a number, not a text"},
        {&readClip, R"({"tracks": [{"property": "position", "x": [[0, 0], ["a", 1]]}]})",
         "clip: tracks[0].x[1][0]: is a text, not a number"},
        {&readClip, R"({"tracks": [{"property": "position", "x": [[1, 0], [0, 1]]}]})",
         "clip: tracks[0].x[1]: keys must be in time order"},
        // skeletons
        {&readSkeleton, R"({"bones": [{"name": 1}]})", "Skel: bones[0].name: is a number, not a text"},
        {&readSkeleton, R"({"bones": []})", "Skel: bones: a skeleton needs a bone"},
        {&readSkeleton, R"({"slots": []})", "Skel: has no member \"bones\""},
        {&readSkeleton, R"({"bones": [{"name": "root", "parent": "nope"}]})", "Skel: bones[0].parent: bone \"root\""},
        {&readSkeleton, R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "attachment": 2}]})",
         "Skel: slots[0].attachment: is a number, not a text"},
        {&readSkeleton,
         R"({"bones": [{"name": "root"}], "slots": [{"name": "a"}],
             "skins": {"default": {"a": {"a": {"type": "polygon", "points": [[0, 0], [1]]}}}}})",
         "Skel: skins.default.a.a.points[1]: expected [x, y]"},
        {&readSkeleton,
         R"({"bones": [{"name": "root"}], "slots": [{"name": "a"}],
             "skins": {"default": {"a": {"a": {"width": -3}}}}})",
         "Skel: skins.default.a.a: needs a width and a height above 0"},
        {&readSkeleton,
         R"({"bones": [{"name": "root"}], "slots": [{"name": "a"}],
             "animations": {"Open": {"slots": {"a": {"color": [[0, 7]]}}}}})",
         "Skel: animations.Open.slots.a.color[0][1]"},
        {&readSkeleton, R"({"bones": [{"name": "root"}], "animations": {"Open": {"events": [{"time": "now"}]}}})",
         "Skel: animations.Open.events[0].time: is a text, not a number"},
        {&readSkeleton, R"({"bones": [{"name": "root", "x": 1e300}]})", "Skel: bones[0].x: is a number out of range"},
    };
    for (const auto& c : cases) {
        // Parsed outside the try block: the rows must be valid JSON, and a typing mistake in one
        // should surface as a parse failure and not pass for a reader's error.
        const nlohmann::json json = nlohmann::json::parse(c.json);
        // Three outcomes are told apart: no exception, a JsonError whose text is then compared,
        // and any other exception. The handlers are tried in order, so the specific one has to
        // stand before the general one.
        try {
            (*c.reader)(json);
            // Records the failure and carries on, so a single run shows every row that is wrong.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonError& error) {
            // Searches for a part of the message instead of comparing all of it, so wording after
            // the expected text may change freely.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what() << "\n  expected: " << c.expected;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a JsonError: " << error.what() << " for " << c.json;
        }
    }
}

// Through the data folder: the log line names the file, and the reader answers null instead of throwing.
TEST(AnimationDataErrors, BrokenFilesLoadAsNullWithOneLineNamingTheFile) {
    test::TempDir data;
    // Valid JSON with a wrong member: the name is a list. This gets past the parser and fails in
    // the controller reader.
    test::WriteFile(data / "Animators" / "Broken.json", R"({"layers": [{"states": [{"name": []}]}]})");
    // The closing brace of the object is left out, so this one already fails in the parser, before
    // there is any member to name.
    test::WriteFile(data / "Skeletons" / "Broken.json", R"({"bones": [{"name": "root"}] )");
    // The data folder is a setting shared by the whole program, so the old value is kept and put
    // back after the loads.
    const std::filesystem::path previous = Resources::DataDir();
    Resources::SetDataDir(data.Path());
    // Declared outside the block below because the lines are examined after the log has been put
    // back to normal.
    std::vector<std::string> lines;
    {
        // Keeps the expected errors out of the test output until the block ends; the sink below
        // still receives them.
        Debug::ScopedSilence quiet;
        // The line is only a view, so it is copied into a string before the call returns. The sink
        // holds a reference to the local list.
        Debug::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(AnimatorController::Load("Animators/Broken"), nullptr);
        EXPECT_EQ(SkeletonData::Load("Skeletons/Broken"), nullptr);
        // Removed before the list goes out of scope; a sink left in place would write to a dead
        // object at the next log line.
        Debug::SetSink({});
    }
    // Put back before the assertion further down, which leaves the test at once when it fails and
    // would skip any cleanup after it.
    Resources::SetDataDir(previous);
    // Clears what the two loads may have left in the caches, so that other tests start without it.
    AnimatorController::ClearCache();
    SkeletonData::ClearCache();
    // Exactly one line per broken file, in loading order: controller, then skeleton. The assertion
    // also guards the two index accesses below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Animators/Broken: layers[0].states[0].name: is a list, not a text"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("Skeletons/Broken: not valid JSON"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace engine
