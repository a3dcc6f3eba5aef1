// The scripted player on the shipped game, headless at the fixed frame time: the first launch's tutorial run, a
// fresh hero in chapter 1, the same run for the same seed, and the real window under Xvfb.

#include "AutoplaySupport.h"
#include "tools/autoplay/AutoplayOptions.h"

#include <set>

namespace {

using autoplay_test::FreshSave;
using autoplay_test::RoomsOfRun;
using autoplay_test::RunAutoplay;

// A first launch starts the tutorial run at once: its first room, the tutorial's two rooms with their one monster
// each, then chapter 1's rooms from room 3; left through the pause screen, the home screen's guided tutorial is
// tapped through and the battle page opens.
TEST(Autoplay, TheFirstLaunchPlaysTheTutorialRunAndTheBattlePageOpens) {
    const auto save = FreshSave("tutorial");
    const auto play =
        RunAutoplay("--chapter 1 --seed 1 --rooms 4 --game-seconds 120 --save-dir " + save.string(), "tutorial");
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    const auto& report = play.report;
    ASSERT_EQ(report["runs"].size(), 1u);
    EXPECT_TRUE(report["runs"][0]["tutorial"]);
    EXPECT_EQ(report["runs"][0]["result"], "left");
    EXPECT_TRUE(report["battlePage"]) << play.log;
    const auto rooms = RoomsOfRun(report, 0);
    ASSERT_GE(rooms.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rooms[i]["index"], i);
    EXPECT_EQ(rooms[0]["kind"], "Intro");
    for (int i : {1, 2}) {
        EXPECT_EQ(rooms[i]["kind"], "Tutorial");
        EXPECT_EQ(rooms[i]["killed"], 1);
        EXPECT_TRUE(rooms[i]["cleared"]);
    }
    EXPECT_EQ(rooms[3]["kind"], "Normal");
    EXPECT_TRUE(rooms[3]["cleared"]);
}

// A save whose tutorial run was left at its second room: the next launch opens on the battle page.
std::filesystem::path SavePastTheTutorial(const std::string& name) {
    const auto save = FreshSave(name);
    const auto first =
        RunAutoplay("--chapter 1 --seed 1 --rooms 1 --game-seconds 60 --save-dir " + save.string(), name + "-tutorial");
    EXPECT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(first.report["runs"][0]["result"], "left") << first.log;
    return save;
}

// The economy promises that a fresh hero kills chapter 1's monsters in a few shots: with the shipped numbers and a
// new player's stats (the tutorial run left at once), a run from the battle page clears chapter 1's first five
// rooms.
TEST(Autoplay, AFreshHeroClearsTheFirstFiveRoomsOfChapter1) {
    const auto save = SavePastTheTutorial("five-rooms");
    const auto play =
        RunAutoplay("--chapter 1 --seed 3 --rooms 6 --game-seconds 120 --save-dir " + save.string(), "five-rooms");
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    const auto& report = play.report;
    ASSERT_EQ(report["runs"].size(), 1u) << play.log;
    EXPECT_FALSE(report["runs"][0]["tutorial"]);
    const auto rooms = RoomsOfRun(report, 0);
    ASSERT_GE(rooms.size(), 6u) << play.log;
    int coins = 0;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(rooms[i]["index"], i);
        EXPECT_TRUE(rooms[i]["cleared"]) << "room " << i;
        EXPECT_GT(rooms[i]["killed"], 0) << "room " << i;
        EXPECT_GT(rooms[i]["health"], 0) << "room " << i;
        coins += rooms[i]["coins"].get<int>();
    }
    EXPECT_GT(coins, 0);
}

// Same seed, data and options: the same report, wall times of the frames aside; another seed plays another run.
TEST(Autoplay, TheSameSeedPlaysTheSameRun) {
    const auto playWith = [](int seed, const std::string& name) {
        const auto save = FreshSave(name);
        return RunAutoplay(
            "--chapter 1 --seed " + std::to_string(seed) + " --game-seconds 14 --save-dir " + save.string(), name);
    };
    auto first = playWith(7, "seed7-a");
    auto second = playWith(7, "seed7-b");
    auto other = playWith(8, "seed8");
    for (auto* play : {&first, &second, &other}) {
        ASSERT_EQ(play->status, 0) << play->log;
        ASSERT_FALSE(play->report.is_null()) << play->log;
        play->report.erase("frameTime");
        play->report.erase("runFrameTime");
    }
    EXPECT_EQ(first.report.dump(), second.report.dump());
    EXPECT_NE(first.report["hash"], other.report["hash"]);
    EXPECT_GE(first.report["rooms"].size(), 2u);  // it played past the first room in that time
}

// The real window under a virtual display: the game shows its battle page, a real SDL mouse event on Play starts a
// run, and the window's picture shows the room.
TEST(Autoplay, ATapInTheWindowStartsARun) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const auto save = SavePastTheTutorial("window");
    const auto picture = autoplay_test::OutputDir() / "window-room.png";
    std::filesystem::remove(picture);
    // a small display: the window is scaled down to fit it, so the software renderer draws a third of the pixels
    const auto play = RunAutoplay("--window --chapter 1 --seed 1 --game-seconds 4 --screenshot " + picture.string() +
                                      " --save-dir " + save.string(),
                                  "window", "xvfb-run -a -s '-screen 0 360x640x24'");
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    EXPECT_NE(play.log.find("tap BattleUIScreen/ButtonPlay"), std::string::npos) << play.log;
    ASSERT_EQ(play.report["runs"].size(), 1u) << play.log;
    EXPECT_FALSE(play.report["runs"][0]["tutorial"]);
    ASSERT_GE(play.report["rooms"].size(), 1u);
    EXPECT_EQ(play.report["rooms"][0]["index"], 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

// --keep-pace gives a fresh save the least progression whose shot keeps pace with the chapter (the step below falls
// short of it), the run reads it as a player's save (its hero has that shot damage, Play on the battle page starts
// the chapter, no tutorial run), and a save that holds a player's progress is refused (its progression is never
// replaced).
TEST(Autoplay, KeepPaceGivesTheSaveTheLeastProgressionThatKeepsPace) {
    const auto save = FreshSave("keep-pace");
    const auto play =
        RunAutoplay("--chapter 8 --seed 1 --keep-pace --game-seconds 6 --save-dir " + save.string(), "keep-pace");
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    const auto& pace = play.report["pace"];
    EXPECT_EQ(pace["chapter"], 8);
    EXPECT_EQ(pace["freshDamage"], 60);
    EXPECT_GT(pace["target"], pace["freshDamage"]);
    EXPECT_GT(pace["step"], 0);
    EXPECT_GE(pace["damage"], pace["target"]);
    EXPECT_LT(pace["damageBelow"], pace["target"]);
    EXPECT_EQ(play.report["account"]["level"], pace["step"]);
    ASSERT_EQ(play.report["runs"].size(), 1u) << play.log;
    EXPECT_FALSE(play.report["runs"][0]["tutorial"]);
    EXPECT_EQ(play.report["runs"][0]["chapter"], 8);
    EXPECT_EQ(play.report["runs"][0]["heroDamage"], pace["damage"]);

    const auto again =
        RunAutoplay("--chapter 8 --seed 1 --keep-pace --game-seconds 1 --save-dir " + save.string(), "keep-pace-again");
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.log.find("holds a player's progress"), std::string::npos) << again.log;
}

// The command line: each bad form is refused with a message that names it.
TEST(AutoplayOptions, BadCommandLinesAreRefusedByName) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case cases[] = {
        {{"--chapter"}, "--chapter needs a value"},
        {{"--chapter", "0"}, "--chapter needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--runs", "two"}, "--runs needs a whole number"},
        {{"--game-seconds", "1.5"}, "--game-seconds needs a whole number"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const Case& c : cases) {
        const auto parsed = autoplay::ParseAutoplayOptions(c.args);
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << parsed.error;
    }
    const auto good = autoplay::ParseAutoplayOptions({"--chapter", "17", "--seed", "4000000000", "--runs", "3",
                                                      "--max-hp", "--room", "30", "--save-dir", "s", "--keep-pace"});
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.options.chapter, 17);
    EXPECT_EQ(good.options.seed, 4000000000u);
    EXPECT_EQ(good.options.runs, 3);
    EXPECT_TRUE(good.options.maxHp);
    EXPECT_EQ(good.options.room, 30);
    EXPECT_TRUE(good.options.keepPace);
}

}  // namespace
