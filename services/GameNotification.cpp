/*
 * Rebuilds the set of pending reminders from saved data at each pause instead of updating it. Init
 * clears what an earlier run left and hooks the pause event; OnAppPause clears again and, when
 * pausing, lets each reminder kind work out a delay in seconds. Schedule turns that delay into a
 * fire time on the service's clock. A kind whose data is missing is skipped without affecting the
 * others.
 */
#include "services/GameNotification.h"

#include "core/ConfigAccount.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/GameLauncher.h"
#include "engine/services/NotificationService.h"
#include "engine/services/ServiceBackends.h"

#include <algorithm>

namespace {

constexpr std::int64_t secondsPerDay = 86'400;

engine::NotificationService& Service() { return engine::ServiceBackends::Notifications(); }

// Schedules one reminder `delay` seconds from the device's now; a time that is not in the future is skipped.
void Schedule(std::int64_t delay, const char* titleKey, const char* textKey, const char* largeIcon) {
    if (delay <= 0) return;
    engine::LocalNotification notification;
    // The texts are looked up now, so a pending reminder keeps the language in force when it was
    // scheduled.
    notification.title = GameLanguage::LoadText(titleKey);
    notification.text = GameLanguage::LoadText(textKey);
    notification.fireTime = Service().Now() + delay;
    notification.largeIcon = largeIcon;
    Service().SendNotification(notification, GameNotification::channelId);
}

const engine::Delegate<void(bool)>& PauseHandler() {
    static const engine::Delegate<void(bool)> handler(&GameNotification::OnAppPause);
    return handler;
}

}  // namespace

void GameNotification::Init() {
    Service().CancelAllNotifications();
    engine::NotificationChannel channel;
    // Must be the id that Schedule sends its reminders to.
    channel.id = channelId;
    channel.title = "feature_channel";
    channel.description = "generic_notify";
    channel.importance = 3;
    Service().RegisterChannel(channel);
    GameLauncher::onApplicationPause.Add(PauseHandler());
}

void GameNotification::OnAppPause(bool pause) {
    // Cancelling first as well keeps one set pending whatever the order of pause notices.
    Service().CancelAllNotifications();
    if (pause) NotificationSchedule();
}

void GameNotification::NotificationSchedule() {
    NotifyMaxEnergy();
    NotifyChestSilver();
    NotifyChestGolden();
}

// With energy 7 of 20, 5 per refill, 100 seconds left and a countdown of 600, 13 are missing,
// which takes 3 refills: 100 + 2 * 600 = 1300 seconds.
std::optional<std::int64_t> GameNotification::SecondsUntilEnergyFull(int energy, int energyMax, int energyRecover,
                                                                     int energyRemain, int energyCountdown) {
    // Also keeps the division below from dividing by zero; energy above the maximum counts as
    // full.
    if (energyRecover <= 0 || energy >= energyMax) return std::nullopt;
    // Widened before subtracting, so the difference cannot overflow an int.
    const std::int64_t missing = static_cast<std::int64_t>(energyMax) - energy;
    // Rounds up, since a partly used last refill still has to be waited for.
    const std::int64_t refills = (missing + energyRecover - 1) / energyRecover;  // the one running included
    return static_cast<std::int64_t>(energyRemain) + std::max<std::int64_t>(0, refills - 1) * energyCountdown;
}

void GameNotification::NotifyMaxEnergy() {
    const Data::User* user = GameData::Load<Data::User>();
    const auto* general = GameConfig::Get<Config::General>();
    if (!user || !general || !general->data) return;
    const Config::GeneralBase& config = *general->data;
    const auto delay = SecondsUntilEnergyFull(user->energy, config.energyMax, config.energyRecover, user->energyRemain,
                                              config.energyCountdown);
    if (delay) Schedule(*delay, "notification_energy_title", "notification_energy_des", "icon_01");
}

void GameNotification::NotifyChestSilver() {
    const Data::Shop* shop = GameData::Load<Data::Shop>();
    if (!shop) return;
    // With 3600 seconds remaining the delays are 3600, 90000 and so on up to 522000. With 0
    // remaining, Schedule skips the first and the other six are still set.
    for (int day = 0; day < silverChestDays; ++day) {
        Schedule(shop->chestSilverRemain + day * secondsPerDay, "notification_chest_title",
                 "notification_silver_chest_des", "icon_02");
    }
}

void GameNotification::NotifyChestGolden() {
    const Data::Shop* shop = GameData::Load<Data::Shop>();
    // Scheduled once, without the daily repeats of the silver chest.
    if (shop) Schedule(shop->chestGoldenRemain, "notification_chest_title", "notification_golden_chest_des", "icon_03");
}
