/*
 * Keeps a list of pending reminders in memory, mirrors it to the key-value store as a JSON array,
 * and hands due reminders to a show function. Load fills the list once, on first use, and the
 * calls that add or cancel reminders run it before touching the list. Each change to the list ends
 * in Store, which rewrites the whole array. Poll splits the list by the clock and shows the due
 * part only in the background. Channels live in memory alone, so they must be registered in each
 * run before SendNotification accepts them.
 */
#include "engine/services/DesktopNotificationService.h"

#include "engine/core/Debug.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/DesktopNotifier.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

// The keys written here must match those FromJson reads, or stored reminders are lost at the next
// start.
nlohmann::json ToJson(const DesktopNotificationService::Pending& pending) {
    const LocalNotification& n = pending.notification;
    return {{"id", pending.id},         {"channel", pending.channelId},
            {"title", n.title},         {"text", n.text},
            {"fireTime", n.fireTime},   {"largeIcon", n.largeIcon},
            {"smallIcon", n.smallIcon}, {"repeatInterval", n.repeatInterval}};
}

// The id, channel, title, text and fire time are required; the icons and the repeat interval fall
// back to defaults when absent. A value of the wrong type throws inside the try and rejects the
// whole entry.
std::optional<DesktopNotificationService::Pending> FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    DesktopNotificationService::Pending pending;
    LocalNotification& n = pending.notification;
    try {
        pending.id = value.at("id").get<int>();
        pending.channelId = value.at("channel").get<std::string>();
        n.title = value.at("title").get<std::string>();
        n.text = value.at("text").get<std::string>();
        n.fireTime = value.at("fireTime").get<std::int64_t>();
        n.largeIcon = value.value("largeIcon", "");
        n.smallIcon = value.value("smallIcon", "");
        n.repeatInterval = value.value("repeatInterval", std::int64_t{0});
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return pending;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(KeyValueStore* store, Shower show, Clock clock)
    : store_(store), show_(std::move(show)), clock_(std::move(clock)) {
    if (!show_) {
        notifier_ = std::make_unique<DesktopNotifier>(std::string(Device::ApplicationIdentifier()));
        // The function holds a plain pointer; notifier_ keeps the object alive for as long as the
        // service exists.
        show_ = [notifier = notifier_.get()](const LocalNotification& n) {
            notifier->Show(n.title, n.text, n.largeIcon);
        };
    }
}

// Defined here because the header only forward-declares DesktopNotifier, and unique_ptr needs the
// complete type to delete it.
DesktopNotificationService::~DesktopNotificationService() = default;

std::int64_t DesktopNotificationService::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Looked up at each use, so a default store set up after this service is still found. With a null
// result the reminders live in memory only.
KeyValueStore* DesktopNotificationService::TheStore() const {
    if (store_) return store_;
    return KeyValueStore::HasDefault() ? &KeyValueStore::Default() : nullptr;
}

const std::vector<DesktopNotificationService::Pending>& DesktopNotificationService::PendingNotifications() {
    Load();
    return *pending_;
}

void DesktopNotificationService::Load() {
    if (pending_) return;
    // The list exists from here on, even if reading fails. That makes loading a one-time step and
    // lets the Store calls below pass their check on pending_.
    pending_.emplace();
    KeyValueStore* store = TheStore();
    if (!store) return;
    const std::string text = store->GetString(storeKey);
    if (text.empty()) return;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // array and so takes the same path as a wrong type.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_array()) {
        Debug::LogWarning(std::string("notifications: the stored reminders (") + storeKey +
                          ") are not a list; they are dropped");
        Store();
        return;
    }
    // Reminders that fell due while the game was closed are not shown late: the player is back.
    const std::int64_t now = Now();
    bool dropped = false;
    for (const auto& entry : value) {
        auto pending = FromJson(entry);
        // A fire time equal to now counts as past: at now = 1000 an entry for 1000 is dropped and
        // one for 1001 is kept.
        if (!pending || pending->notification.fireTime <= now) {
            dropped = true;
            continue;
        }
        // New ids continue above the highest one kept: stored ids 3 and 7 make the next id 8.
        nextId_ = std::max(nextId_, pending->id + 1);
        pending_->push_back(std::move(*pending));
    }
    if (dropped) Store();
}

void DesktopNotificationService::Store() {
    KeyValueStore* store = TheStore();
    if (!store || !pending_) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Pending& pending : *pending_) list.push_back(ToJson(pending));
    if (!store->SetString(storeKey, list.dump())) Debug::LogError("notifications: the reminders could not be stored");
}

void DesktopNotificationService::CancelAllNotifications() {
    // Loading first makes the cancel cover reminders stored by an earlier run, not just those sent
    // in this one.
    Load();
    if (pending_->empty()) return;
    pending_->clear();
    Store();
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Registering an id again replaces the earlier channel, so each id appears once.
    std::erase_if(channels_, [&](const NotificationChannel& known) { return known.id == channel.id; });
    channels_.push_back(channel);
}

int DesktopNotificationService::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& channel) { return channel.id == channelId; });
    if (!known) {
        Debug::LogError("notifications: no channel \"" + channelId + "\"");
        return -1;
    }
    // Must come before the id is taken, since loading can raise nextId_; otherwise a new reminder
    // could share an id with a stored one.
    Load();
    const int id = nextId_++;
    pending_->push_back({id, channelId, notification});
    Store();
    return id;
}

void DesktopNotificationService::Poll() {
    // Poll does not read the store itself: until another call has loaded the list, it does
    // nothing.
    if (!pending_ || pending_->empty()) return;
    const std::int64_t now = Now();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& pending : *pending_) {
        (pending.notification.fireTime <= now ? due : later).push_back(std::move(pending));
    }
    *pending_ = std::move(later);
    if (due.empty()) return;
    // After a long gap between polls several reminders may be due together. They are shown
    // earliest first, and equal times keep the order in which they were sent.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // In the foreground the due reminders are simply left out of the list, and the Store below
    // removes them from the store as well.
    if (inBackground_) {
        for (const Pending& pending : due) show_(pending.notification);
    }
    Store();
}

}  // namespace engine
