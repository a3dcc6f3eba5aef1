#pragma once
// The operating system's local notifications: channels, notifications that fire at a time of the device clock,
// cancel all of the app's pending ones.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string title;
    std::string description;
    int importance = 3;  // 3 = default
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds, off and on in turn
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;  // Unix seconds by the device clock
    std::string largeIcon;
    std::string smallIcon;
    std::int64_t repeatInterval = 0;  // seconds, 0 = once
    bool autoCancel = false;
    std::string group;
    std::string intentData;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // The device clock notifications fire by, Unix seconds.
    [[nodiscard]] virtual std::int64_t Now() const = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules on a registered channel; the notification's id, or -1 when the channel is unknown.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
};

}  // namespace engine
