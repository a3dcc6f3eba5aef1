#pragma once
// Reminders for a player who has left the game: when the energy will be full, when the free silver chest is ready
// (and daily after that for a week), when the golden chest is ready. They are scheduled when the app goes to the
// background and all cancelled when it comes back or starts, so a reminder only reaches a player who is away.
// Fire times count from the device clock (the one the operating system fires by). All static; no state of its own.

#include <cstdint>
#include <optional>

class GameNotification {
public:
    // Cancels everything pending, registers the channel and subscribes OnAppPause to the launcher's pause event
    // (as its first listener: start-up runs this in the launcher's creation step).
    static void Init();
    static void OnAppPause(bool pause);

    // One reminder kind each.
    static void NotifyMaxEnergy();
    static void NotifyChestSilver();
    static void NotifyChestGolden();
    // The three kinds in order.
    static void NotificationSchedule();

    // Seconds from now until the refill reaches `energyMax`: the countdown in progress (`energyRemain` seconds
    // left) plus one whole countdown for each further refill needed; none when energy is full or nothing refills.
    [[nodiscard]] static std::optional<std::int64_t> SecondsUntilEnergyFull(int energy, int energyMax,
                                                                            int energyRecover, int energyRemain,
                                                                            int energyCountdown);

    static constexpr const char* channelId = "channel01";
    static constexpr int silverChestDays = 7;
};
