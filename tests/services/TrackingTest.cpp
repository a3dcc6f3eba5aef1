/*
 * Drives the static Tracking calls and checks what reaches the fixture's analytics object: event
 * names, parameters, user properties and milestone signals. Sending depends on a TrackerController
 * and on the answer to its service check; AddTracker() gives a test a working one, while some
 * tests create the component by hand to hold that answer back. Milestones are decided by the
 * counters in the Data::Tracking record, which tests set before a call and compare with the stored
 * text after it.
 */
#include "services/Tracking.h"

#include "ServicesTestSupport.h"
#include "engine/core/Debug.h"
#include "services/Tracker.h"

#include <thread>

namespace {

using engine::AnalyticsParameters;

// Gives tests both sides of the counters: the live record, which they may change, and the text
// saved for it.
class TrackingTest : public testing_support::ServicesTest {
protected:
    // A reference to the record GameData holds, not a copy, so a value assigned here is what the
    // next Tracking call counts from.
    Data::Tracking& Counters() { return *GameData::Load<Data::Tracking>(); }
    // The counters as stored, read back from the store.
    Data::Tracking Stored() {
        // Parsed into a separate record instead of going through GameData::Load, so a change that
        // was made in memory but not saved shows up as a difference.
        Data::Tracking stored;
        const std::string text = engine::KeyValueStore::Default().GetString(GameData::KeyOf(typeid(Data::Tracking)));
        std::string error;
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value. After a failed read the record is still returned as the reader
        // left it.
        EXPECT_TRUE(RecordJson::Read(text, stored, error)) << error;
        return stored;
    }
};

TEST_F(TrackingTest, EventsCarryTheirParametersInOrderWithoutTheNoneFields) {
    AddTracker();
    Tracking::AdReward("Revive", true);
    // Three ints report a start; the overload with a leading bool reports an end and its result.
    // The ints are chapter 3, room 7 and number_play_room 2, while the event lists the room before
    // the chapter.
    Tracking::InGame(3, 7, 2);
    Tracking::InGame(false, 3, 7, 2);
    // Fatal, because the lines below index three events and would read past the end of a shorter
    // list.
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[0].name, "ad_status");
    EXPECT_EQ(analytics->events[0].parameters,
              (AnalyticsParameters{
                  {"action_name", "_ads_reward"}, {"status_Ad_position", "Revive"}, {"status_result", "_succeed"}}));
    EXPECT_EQ(analytics->events[1].name, "in_game");
    EXPECT_EQ(
        analytics->events[1].parameters,
        (AnalyticsParameters{
            {"ingame_room", "7"}, {"ingame_chapter", "3"}, {"number_play_room", "2"}, {"action_name", "_start_level"}}))
        << "a start carries no result";
    // The result is the last parameter, and false becomes "_lose".
    EXPECT_EQ(analytics->events[2].parameters.back(), (std::pair<std::string, std::string>{"result", "_lose"}));
}

TEST_F(TrackingTest, UserPropertiesAreNamedAfterTheirKind) {
    AddTracker();
    Tracking::UserLevel(12);
    Tracking::Engagement(3600);
    // A negative room is passed on as it is, so "-1" is expected below.
    Tracking::UserHighestRoom(-1);
    Tracking::UserHighestChapter(4);
    EXPECT_EQ(
        analytics->userProperties,
        (std::vector<std::pair<std::string, std::string>>{
            {"user_level", "12"}, {"time_play", "3600"}, {"user_level_room", "-1"}, {"user_level_chapter", "4"}}));
}

TEST_F(TrackingTest, BeforeTheServiceIsReadyOnlyMilestonesAreSent) {
    // Made by hand so that the service check is asked but stays unanswered until the test answers
    // it.
    scene.CreateGameObject("TrackerController").AddComponent<Analytics::TrackerController>();
    Frames();
    // Proves that the check is pending; otherwise the missing events below would say nothing about
    // the waiting state.
    ASSERT_EQ(analytics->checks, 1);
    Tracking::AdReward("Revive", true);
    Tracking::UserLevel(2);
    Tracking::LogEventML_GameOver();
    Tracking::LogEventML_GameOver();
    // The third loss reaches the threshold, so its signal goes out although the ad event and the
    // user level before it did not.
    Tracking::LogEventML_GameOver();
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"Signal_Loss_3_time"});
    EXPECT_TRUE(analytics->userProperties.empty());

    // The answer arrives on a worker thread.
    std::thread worker([this] { analytics->Answer(engine::AnalyticsStatus::Available); });
    // Joined before the next call, so the answer is complete and the two threads never use the
    // analytics object at the same time.
    worker.join();
    // No Frames() in between: the answer counts at once. The list below holds a single ad_status,
    // so the call made while waiting was dropped and not queued.
    Tracking::AdReward("Revive", true);
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"Signal_Loss_3_time", "ad_status"}));
}

TEST_F(TrackingTest, AFailedCheckLeavesOnlyTwoLogLinesAndMilestones) {
    scene.CreateGameObject("TrackerController").AddComponent<Analytics::TrackerController>();
    Frames();
    // The error count is a running total, so only the difference belongs to this test.
    const int errorsBefore = engine::Debug::ErrorCount();
    {
        // Keeps the expected errors out of the output for this one call; they are still counted,
        // as the check after the block shows.
        engine::Debug::ScopedSilence silence;
        analytics->Answer(engine::AnalyticsStatus::Unavailable);
    }
    EXPECT_EQ(engine::Debug::ErrorCount(), errorsBefore + 2);
    Tracking::AdInterstitial("EmptyRoom");
    Tracking::UserLevel(3);
    Tracking::LogEventML_WatchFullDailyGift();
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"Signal_watch_daily_gift_6_ads"});
    EXPECT_TRUE(analytics->userProperties.empty());
}

TEST_F(TrackingTest, WithoutAControllerEveryCallDoesNothing) {
    Tracking::AdReward("Revive", false);
    Tracking::UserLevel(1);
    Tracking::LogEventML_TalentUpgrade();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(analytics->userProperties.empty());
    // One upgrade takes the counter from 0 to 1, so progress towards the fifth is kept even while
    // nothing can be sent.
    EXPECT_EQ(Counters().talentUpgrade, 1) << "the counters still count";
}

TEST_F(TrackingTest, ASecondControllerGivesWay) {
    Analytics::TrackerController& first = AddTracker();
    scene.CreateGameObject("Second").AddComponent<Analytics::TrackerController>();
    Frames();
    // The first controller stays the instance, and the second starts no service check of its own,
    // so the count remains 1.
    EXPECT_EQ(Analytics::TrackerController::Instance(), &first);
    EXPECT_EQ(analytics->checks, 1);
    // value_or turns an id that was never set into an empty one, so both fail here.
    EXPECT_FALSE(analytics->userId.value_or("").empty());
}

// Each milestone: the counters before, how often it runs, what is sent.
TEST_F(TrackingTest, MilestonesAreSentAtTheirThresholdsOnly) {
    AddTracker();
    struct Case {
        const char* name;
        // Runs after the counters were reset, so a case sets only the fields it depends on.
        std::function<void(Data::Tracking&)> before;
        std::function<void()> run;
        // Often more runs than the threshold needs, to show that nothing repeats: from 4 videos,
        // two runs reach 5 and 6, and only the 5 sends.
        int times;
        // The complete list over all runs in order, so an extra event fails the case too.
        std::vector<std::string> sent;
    };
    const auto none = [](Data::Tracking&) {};
    const std::vector<Case> cases{
        {"login days", none, Tracking::LogEventML_Login, 9, {"Signal_Login_D1", "Signal_Login_D3", "Signal_Login_D7"}},
        {"fifth rewarded video",
         [](Data::Tracking& t) { t.videoRewardAds = 4; },
         Tracking::LogEventML_WatchRewardVideoAds,
         2,
         {"Signal_watch_5_ads"}},
        {"fifth rewarded video after 15 interstitials",
         [](Data::Tracking& t) {
             // The run makes 5 videos, and 5 + 15 interstitials = 20, so the joint signal follows
             // the one for videos.
             t.videoRewardAds = 4;
             t.interstitialAds = 15;
         },
         Tracking::LogEventML_WatchRewardVideoAds,
         1,
         {"Signal_watch_5_ads", "Signal_watch_20_ads"}},
        {"fifth rewarded video after 14 interstitials",
         [](Data::Tracking& t) {
             t.videoRewardAds = 4;
             // One less than the case above: 5 + 14 = 19, so the joint signal must stay away.
             t.interstitialAds = 14;
         },
         Tracking::LogEventML_WatchRewardVideoAds,
         1,
         {"Signal_watch_5_ads"}},
        {"tenth interstitial, eleventh",
         [](Data::Tracking& t) { t.interstitialAds = 9; },
         Tracking::LogEventML_WatchInterstitialAds,
         2,
         {"Signal_watch_10_force_ads"}},
        {"tenth interstitial after 10 videos",
         [](Data::Tracking& t) {
             t.interstitialAds = 9;
             // The same total from the other side: the run makes 10 interstitials, and 10 + 10 =
             // 20.
             t.videoRewardAds = 10;
         },
         Tracking::LogEventML_WatchInterstitialAds,
         1,
         {"Signal_watch_10_force_ads", "Signal_watch_20_ads"}},
        {"first clear only", none, Tracking::LogEventML_ClearChapter, 2, {"Signal_Play_Game_clear_WM1"}},
        {"third loss only", none, Tracking::LogEventML_GameOver, 4, {"Signal_Loss_3_time"}},
        {"fifth item upgrade only", none, Tracking::LogEventML_EquipUpgrade, 6, {"Signal_upgrade_item_5_times"}},
        {"fifth talent upgrade only", none, Tracking::LogEventML_TalentUpgrade, 6, {"Signal_upgrade_talent_5_times"}},
        {"daily gift once", none, Tracking::LogEventML_WatchFullDailyGift, 3, {"Signal_watch_daily_gift_6_ads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the live record in place, so the counts of the previous case do not carry
        // over.
        Counters() = Data::Tracking{};
        c.before(Counters());
        analytics->events.clear();
        for (int i = 0; i < c.times; ++i) c.run();
        EXPECT_EQ(analytics->EventNames(), c.sent);
        // every change is already in the store
        const Data::Tracking stored = Stored();
        // Compared with the live record and not with fixed numbers, so the same lines serve each
        // case.
        EXPECT_EQ(stored.loginDay, Counters().loginDay);
        EXPECT_EQ(stored.videoRewardAds, Counters().videoRewardAds);
        EXPECT_EQ(stored.interstitialAds, Counters().interstitialAds);
        EXPECT_EQ(stored.clearChapter, Counters().clearChapter);
        EXPECT_EQ(stored.watchFullDailyGift, Counters().watchFullDailyGift);
    }
}

TEST_F(TrackingTest, RoomTenAndFullSlotsAreSentOnceWhenReached) {
    AddTracker();
    Data::Battle& battle = *GameData::Load<Data::Battle>();
    battle.selectChapter = 3;  // any chapter counts
    battle.selectRoom = 9;
    Tracking::LogEventML_PassRoom10Chapter1();
    battle.selectRoom = 10;
    Tracking::LogEventML_PassRoom10Chapter1();
    battle.selectRoom = 11;
    Tracking::LogEventML_PassRoom10Chapter1();

    Data::Equip& equip = *GameData::Load<Data::Equip>();
    // Emptied first, so that only the items added here decide which slots are taken.
    equip.listItem.clear();
    for (int slot = 0; slot < 5; ++slot) equip.listItem.push_back({1000 + slot, 1, slot});
    // Six items are owned now, but this one sits in no slot (-1). Slots 0 to 4 are taken, so the
    // next call must send nothing.
    equip.listItem.push_back({2000, 1, -1});
    Tracking::LogEventML_EquipFullSlot();
    // Slot 5 completes 0 to 5. The first call after this sends the signal and the second must not
    // repeat it.
    equip.listItem.back().slot = 5;
    Tracking::LogEventML_EquipFullSlot();
    Tracking::LogEventML_EquipFullSlot();

    EXPECT_EQ(analytics->EventNames(),
              (std::vector<std::string>{"Signal_Play_game_pass_rom10_WM1", "Signal_have_6_slot_items"}));
    // Both flags are read from the stored text, so the mark that the milestone was reached has
    // been saved too.
    EXPECT_TRUE(Stored().passRoom10Chapter1);
    EXPECT_TRUE(Stored().equipFullSlot);
}

}  // namespace
