#pragma once
// Local notifications of the desktop build. Pending reminders are kept in the key-value store (under
// "notifications.pending"), so they outlast the process; the ones that fell due while the game was closed are
// dropped when the service first reads them (the player is back). While the game runs in the background, Poll shows
// each reminder that has fallen due through the desktop's notification service; in the foreground a due reminder
// is dropped. Nothing can appear while the game is closed. Main thread only.

#include "engine/services/NotificationService.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

class DesktopNotifier;
class KeyValueStore;

class DesktopNotificationService : public NotificationService {
public:
    using Clock = std::function<std::int64_t()>;
    using Shower = std::function<void(const LocalNotification&)>;

    // `store` null: the default key-value store. `show` empty: the desktop's notification service. `clock` empty:
    // the system clock.
    explicit DesktopNotificationService(KeyValueStore* store = nullptr, Shower show = {}, Clock clock = {});
    ~DesktopNotificationService() override;

    [[nodiscard]] std::int64_t Now() const override;
    void CancelAllNotifications() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;

    // The game went to the background (true) or came back.
    void SetInBackground(bool inBackground) { inBackground_ = inBackground; }
    [[nodiscard]] bool IsInBackground() const { return inBackground_; }
    // Shows or drops the reminders that have fallen due; once per frame.
    void Poll();

    struct Pending {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };
    [[nodiscard]] const std::vector<Pending>& PendingNotifications();

    static constexpr const char* storeKey = "notifications.pending";

private:
    void Load();
    void Store();
    [[nodiscard]] KeyValueStore* TheStore() const;

    KeyValueStore* store_;
    Shower show_;
    Clock clock_;
    std::unique_ptr<DesktopNotifier> notifier_;
    std::vector<NotificationChannel> channels_;
    std::optional<std::vector<Pending>> pending_;  // read from the store on first use
    int nextId_ = 1;
    bool inBackground_ = false;
};

}  // namespace engine
