/*
 * Checks when the game's reminders fire, first as plain arithmetic on the energy refill and then
 * through the pause event. The fixture loads the real configuration and exposes the save records,
 * so a test sets the remaining times, raises onApplicationPause and reads what the fake
 * notification service holds. A pause with true schedules a set and one with false clears it.
 * GameNotification::Init has to run before the event is raised, because it adds the listener.
 */
#include "services/GameNotification.h"

#include "ServicesTestSupport.h"
#include "core/ConfigAccount.h"
#include "core/GameConfig.h"
#include "engine/platform/Resources.h"

#include <algorithm>

namespace {

TEST(GameNotificationSchedule, SecondsUntilTheEnergyIsFull) {
    struct Case {
        int energy, max, recover, remain, countdown;
        std::optional<std::int64_t> seconds;
    };
    // The expected time is remain + (refills - 1) * countdown, with refills = (max - energy) /
    // recover rounded up. For 15 of 20 at +2 that is 5 / 2, rounded up to 3, so 100 + 2 * 300 =
    // 700. An empty optional means there is nothing to wait for.
    const Case cases[] = {
        {19, 20, 1, 120, 300, 120},  // one below: the countdown in progress
        {10, 20, 1, 50, 300, 2750},  // nine more countdowns after it
        {15, 20, 2, 100, 300, 700},  // 15 -> 17 -> 19 -> 20: three refills
        {16, 20, 2, 100, 300, 400},  // 16 -> 18 -> 20
        {19, 20, 5, 30, 300, 30},    // one refill more than fills it
        {20, 20, 1, 0, 300, {}},     // full
        {25, 20, 1, 0, 300, {}},     // above the maximum (gifts)
        {5, 20, 0, 10, 300, {}},     // nothing refills
        {5, 20, -1, 10, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << "/" << c.max << " +" << c.recover);
        EXPECT_EQ(GameNotification::SecondsUntilEnergyFull(c.energy, c.max, c.recover, c.remain, c.countdown),
                  c.seconds);
    }
}

class GameNotificationTest : public testing_support::ServicesTest {
protected:
    GameNotificationTest() {
        // The data folder is set before GameConfig::Init so that the configuration comes from the
        // source tree. The base constructor has already run GameData::Init, so the records can be
        // loaded here.
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        GameConfig::Init();
        config = &*GameConfig::Get<Config::General>()->data;
        user = GameData::Load<Data::User>();
        shop = GameData::Load<Data::Shop>();
    }
    ~GameNotificationTest() override { GameConfig::Clear(); }

    // Delays from now of the pending reminders with this icon, in order.
    std::vector<std::int64_t> Delays(const std::string& icon) const {
        std::vector<std::int64_t> delays;
        // Subtracting the fake's own clock gives fixed delays, whatever the real time of the test
        // run.
        for (const auto& pending : notifications->pending) {
            if (pending.notification.largeIcon == icon)
                delays.push_back(pending.notification.fireTime - notifications->now);
        }
        return delays;
    }

    const Config::GeneralBase* config = nullptr;
    Data::User* user = nullptr;
    Data::Shop* shop = nullptr;
};

TEST_F(GameNotificationTest, InitCancelsRegistersTheChannelAndListensFirst) {
    notifications->channels.clear();
    // A leftover from an earlier run, planted so that the empty list after Init proves the
    // cancelling.
    notifications->pending.push_back({99, "channel01", {}});
    GameNotification::Init();
    EXPECT_TRUE(notifications->pending.empty());
    ASSERT_EQ(notifications->channels.size(), 1u);
    const engine::NotificationChannel& channel = notifications->channels[0];
    EXPECT_EQ(channel.id, "channel01");
    EXPECT_EQ(channel.title, "feature_channel");
    EXPECT_EQ(channel.description, "generic_notify");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
    EXPECT_EQ(GameLauncher::onApplicationPause.Count(), 1u);
    GameNotification::Init();
    EXPECT_EQ(GameLauncher::onApplicationPause.Count(), 1u) << "subscribed once";
}

TEST_F(GameNotificationTest, APauseSchedulesEveryReminderFromTheDeviceClock) {
    GameNotification::Init();
    // One point short needs a single refill, so the delay is energyRemain alone and does not
    // depend on the configured countdown.
    user->energy = config->energyMax - 1;
    user->energyRemain = 120;
    shop->chestSilverRemain = 600;
    shop->chestGoldenRemain = 5000;
    GameLauncher::onApplicationPause.InvokeEach("pause", true);
    // One energy reminder, seven daily silver ones and one golden one.
    EXPECT_EQ(notifications->pending.size(), 9u);
    EXPECT_EQ(Delays("icon_01"), std::vector<std::int64_t>{120});
    std::vector<std::int64_t> silver;
    // 600, 87000, 173400 and so on, up to 519000 for the seventh day.
    for (int day = 0; day < 7; ++day) silver.push_back(600 + day * 86'400);
    EXPECT_EQ(Delays("icon_02"), silver);
    EXPECT_EQ(Delays("icon_03"), std::vector<std::int64_t>{5000});
    for (const auto& pending : notifications->pending) EXPECT_EQ(pending.channelId, "channel01");
}

TEST_F(GameNotificationTest, NothingIsScheduledForAMomentThatHasCome) {
    GameNotification::Init();
    user->energy = config->energyMax;
    shop->chestSilverRemain = 0;
    shop->chestGoldenRemain = 0;
    GameLauncher::onApplicationPause.InvokeEach("pause", true);
    EXPECT_TRUE(Delays("icon_01").empty()) << "energy full";
    // Day 0 would fire at a delay of 0 and is dropped; the rest run from 86400 to 518400 seconds.
    EXPECT_EQ(Delays("icon_02").size(), 6u) << "the silver chest is free now; the next six days remain";
    EXPECT_TRUE(Delays("icon_03").empty());
}

TEST_F(GameNotificationTest, PausingAndResumingNeverLeavesMoreThanOneSet) {
    GameNotification::Init();
    user->energy = 0;
    shop->chestSilverRemain = 10;
    shop->chestGoldenRemain = 10;
    // The two pauses in a row are the case to watch: the second has to replace the first set,
    // leaving 9 reminders and not 18.
    for (const bool pause : {true, false, true, true, false, true}) {
        GameLauncher::onApplicationPause.InvokeEach("pause", pause);
        EXPECT_EQ(notifications->pending.size(), pause ? 9u : 0u);
    }
}

}  // namespace
