#pragma once
// Test double of the local-notification service: a clock the test sets, and the channels and pending
// notifications in memory.

#include "engine/services/NotificationService.h"

namespace engine {

class FakeNotificationService : public NotificationService {
public:
    struct Pending {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };

    std::int64_t now = 1'700'000'000;
    std::vector<NotificationChannel> channels;
    std::vector<Pending> pending;
    int cancels = 0;

    [[nodiscard]] std::int64_t Now() const override { return now; }
    void CancelAllNotifications() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;

private:
    int nextId_ = 1;
};

}  // namespace engine
