/*
 * Keeps channels and pending notifications in public vectors for tests to inspect, with the id and
 * channel rules of the desktop service but no storage or showing.
 */
#include "engine/services/FakeNotificationService.h"

#include <algorithm>

namespace engine {

void FakeNotificationService::CancelAllNotifications() {
    ++cancels;
    pending.clear();
}

void FakeNotificationService::RegisterChannel(const NotificationChannel& channel) {
    const auto same = [&](const NotificationChannel& known) { return known.id == channel.id; };
    // The newer registration replaces one with the same id and moves to the end.
    std::erase_if(channels, same);
    channels.push_back(channel);
}

int FakeNotificationService::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& channel) { return channel.id == channelId; });
    if (!known) return -1;
    // Ids start at 1 and keep rising after a cancel, so none is reused.
    const int id = nextId_++;
    pending.push_back({id, channelId, notification});
    return id;
}

}  // namespace engine
