/*
 * Tests reminders against a hand-moved clock and an in-memory store, so no real waiting is
 * involved. Sending a reminder stores it, and Poll later shows or drops those that fell due,
 * depending on whether the game is in the background. Building a second service on the same store
 * plays the part of a restart. The last test instead runs the real notifier with no service to
 * reach.
 */
#include "engine/services/DesktopNotificationService.h"

#include "engine/core/Debug.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/DesktopNotifier.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine::test {
namespace {

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The service reads the clock through a callback, so adding to now moves its time too. The
    // channel is registered each time because sending to an unregistered one is refused.
    std::unique_ptr<DesktopNotificationService> Start() {
        auto service = std::make_unique<DesktopNotificationService>(
            store.get(), [this](const LocalNotification& n) { shown.push_back(n.title); }, [this] { return now; });
        NotificationChannel channel;
        channel.id = "channel01";
        service->RegisterChannel(channel);
        return service;
    }
    // The fire time is fixed when this is called; moving now afterwards brings the reminder
    // closer.
    LocalNotification At(std::int64_t delay, std::string title) {
        LocalNotification notification;
        notification.title = std::move(title);
        notification.fireTime = now + delay;
        return notification;
    }

    std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
    // Counted in seconds; a fixed start keeps the results independent of the real clock.
    std::int64_t now = 1'700'000'000;
    std::vector<std::string> shown;
};

TEST_F(DesktopNotificationServiceTest, DueRemindersShowOnlyWhileInTheBackground) {
    auto service = Start();
    EXPECT_EQ(service->SendNotification(At(10, "a"), "channel01"), 1);
    EXPECT_EQ(service->SendNotification(At(20, "b"), "channel01"), 2);
    EXPECT_EQ(service->SendNotification(At(30, "c"), "channel01"), 3);
    service->SetInBackground(true);
    now += 9;
    service->Poll();
    EXPECT_TRUE(shown.empty());
    // 9 + 11 = 20 seconds have passed, so "a" at 10 is overdue and "b" at exactly 20 counts as
    // due, while "c" at 30 waits.
    now += 11;
    service->Poll();
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
    service->Poll();
    EXPECT_EQ(shown.size(), 2u) << "each once";

    service->SetInBackground(false);
    // "c" falls due in the foreground. It must leave the pending list as well, or it would appear
    // late once the game goes to the background.
    now += 100;
    service->Poll();
    EXPECT_EQ(shown.size(), 2u) << "the player is here: a reminder that falls due is dropped";
    EXPECT_TRUE(service->PendingNotifications().empty());
}

TEST_F(DesktopNotificationServiceTest, RemindersOutlastTheProcessAndLateOnesAreDroppedAtTheNextStart) {
    {
        auto service = Start();
        service->SendNotification(At(60, "soon"), "channel01");
        service->SendNotification(At(3600, "later"), "channel01");
    }
    // "soon" was due at 60 and is dropped on loading; "later" at 3600 is still ahead and stays.
    now += 120;  // the game was closed for two minutes
    auto service = Start();
    ASSERT_EQ(service->PendingNotifications().size(), 1u);
    EXPECT_EQ(service->PendingNotifications()[0].notification.title, "later");
    // The stored ids were 1 and 2, so the next is 3; starting again at 1 could give two pending
    // reminders the same id.
    EXPECT_EQ(service->SendNotification(At(5, "new"), "channel01"), 3) << "ids go on from the stored ones";
    service->SetInBackground(true);
    now += 4000;
    service->Poll();
    // "new" is due at 120 + 5 = 125 and "later" at 3600, so the order follows the fire time
    // although "new" has the higher id.
    EXPECT_EQ(shown, (std::vector<std::string>{"new", "later"})) << "in the order they fell due";
}

TEST_F(DesktopNotificationServiceTest, CancelAllEmptiesTheStoreAndUnknownChannelsAreRefused) {
    auto service = Start();
    service->SendNotification(At(60, "a"), "channel01");
    {
        Debug::ScopedSilence silence;
        EXPECT_EQ(service->SendNotification(At(60, "b"), "other"), -1);
    }
    service->CancelAllNotifications();
    // The empty list is written while the service is still alive, so the cancellation does not
    // depend on a clean exit.
    EXPECT_EQ(store->GetString(DesktopNotificationService::storeKey), "[]");
    EXPECT_TRUE(Start()->PendingNotifications().empty());
}

TEST_F(DesktopNotificationServiceTest, DamagedStoredRemindersAreDropped) {
    // Text that is not JSON at all must leave an empty list, not stop the service from starting.
    ASSERT_TRUE(store->SetString(DesktopNotificationService::storeKey, "{not a list"));
    {
        Debug::ScopedSilence silence;
        EXPECT_TRUE(Start()->PendingNotifications().empty());
    }
    // Damage is judged per entry: the one without a fire time is dropped, while id 5, due 100
    // seconds after now, survives.
    ASSERT_TRUE(store->SetString(DesktopNotificationService::storeKey,
                                 R"([{"id":4,"title":"no fire time"},{"id":5,"channel":"channel01","title":"ok",)"
                                 R"("text":"","fireTime":1700000100}])"));
    auto service = Start();
    ASSERT_EQ(service->PendingNotifications().size(), 1u);
    EXPECT_EQ(service->PendingNotifications()[0].id, 5);
}

TEST(DesktopNotifier, WithoutANotificationServiceRemindersAreSkippedQuietly) {
    // No session bus and no display to start one from: as on a CI machine.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/stillshot-test-bus");
    // No value means the variable is unset for this scope; both variables are set before the
    // notifier is built.
    ScopedEnv display("DISPLAY", std::nullopt);
    DesktopNotifier notifier("stillshot-test");
    notifier.Show("title", "text", "icon_01");
    notifier.Show("title", "text", "icon_02");
    // Show may return before the outcome is known, so the counts are read after the notifier has
    // gone idle.
    ASSERT_TRUE(notifier.WaitUntilIdle(20));
    EXPECT_EQ(notifier.ShownCount(), 0);
    // Both attempts count as failed, one per call, and neither throws nor blocks the caller for
    // good.
    EXPECT_EQ(notifier.FailedCount(), 2);
}

}  // namespace
}  // namespace engine::test
