// The scripted player's long plays, run by the release check (too long for the sanitizer build): chapter 1 won
// with the run's developer switch maxHp, and the boss room of every chapter played with a save that keeps pace
// with it. A chapter whose boss has no behaviour class yet is skipped, saying so.

#include "AutoplaySupport.h"

namespace {

using autoplay_test::FreshSave;
using autoplay_test::RunAutoplay;

// The first launch's run is chapter 1 from its third room on: with maxHp the hero reaches the boss, beats it, and
// the result screen's payout reaches the records (coins above the starting 500, the item drops beside the first).
TEST(AutoplayLong, Chapter1WithMaxHpIsWonAndPaidOut) {
    AUTOPLAY_SKIP_WITHOUT_BOSS(1);
    const auto save = FreshSave("chapter1-maxhp");
    const auto play = RunAutoplay("--chapter 1 --seed 1 --max-hp --save-dir " + save.string(), "chapter1-maxhp");
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    EXPECT_EQ(play.report["result"], "win") << play.log;
    const auto& rooms = play.report["rooms"];
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.back()["kind"], "Boss");
    EXPECT_TRUE(rooms.back()["cleared"]);
    EXPECT_GT(play.report["account"]["coin"], 500);
    EXPECT_GT(play.report["account"]["items"], 1);
    EXPECT_TRUE(play.report["battlePage"]);
}

class AutoplayBossRoom : public ::testing::TestWithParam<int> {};

// Started in the boss room through the run's room selection for tests, with maxHp and the progression of a player
// keeping pace with the chapter (the bosses are tuned for that hero): the run's hero has the pace's shot damage and
// the boss dies within five minutes of game time.
TEST_P(AutoplayBossRoom, TheBossDiesWithinFiveMinutes) {
    const int chapter = GetParam();
    AUTOPLAY_SKIP_WITHOUT_BOSS(chapter);
    const auto boss = autoplay_test::BossRoomOf(chapter);
    const std::string name = "boss" + std::to_string(chapter);
    const auto save = FreshSave(name);
    const auto play = RunAutoplay("--chapter " + std::to_string(chapter) + " --room " + std::to_string(boss.room) +
                                      " --seed 1 --max-hp --keep-pace --game-seconds 305 --save-dir " + save.string(),
                                  name);
    ASSERT_EQ(play.status, 0) << play.log;
    ASSERT_FALSE(play.report.is_null()) << play.log;
    const auto& pace = play.report["pace"];
    EXPECT_GE(pace["damage"], pace["target"]);
    ASSERT_EQ(play.report["runs"].size(), 1u) << play.log;
    EXPECT_EQ(play.report["runs"][0]["heroDamage"], pace["damage"]) << "the run reads the save's progression";
    const auto& rooms = play.report["rooms"];
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms[0]["index"], boss.room);
    EXPECT_EQ(rooms[0]["kind"], "Boss");
    EXPECT_TRUE(rooms[0]["cleared"]) << "chapter " << chapter << ": the boss still lives after 5 minutes";
    EXPECT_LE(rooms[0]["seconds"].get<double>(), 300.0);
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, AutoplayBossRoom, ::testing::Range(1, 18),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Chapter" + std::to_string(info.param);
                         });

}  // namespace
