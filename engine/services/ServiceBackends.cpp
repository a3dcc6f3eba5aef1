/*
 * Keeps one shared pointer per back-end in a single file-local struct. The accessors go through
 * OrInert, which fills an empty slot with a fake, the setters replace a slot's pointer, and Reset
 * empties all four.
 */
#include "engine/services/ServiceBackends.h"

#include "engine/services/FakeAdvertSdk.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/FakeSocialSdk.h"

namespace engine {

namespace {

struct Installed {
    std::shared_ptr<AdvertSdk> adverts;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<NotificationService> notifications;
    std::shared_ptr<SocialSdk> social;
};
Installed installed;

// The caller names Fake, and Interface is deduced from the slot. The fake stays in the slot, so
// later calls reach the same object with its state.
template <class Fake, class Interface>
Interface& OrInert(std::shared_ptr<Interface>& slot) {
    if (!slot) slot = std::make_shared<Fake>();
    return *slot;
}

}  // namespace

AdvertSdk& ServiceBackends::Adverts() { return OrInert<FakeAdvertSdk>(installed.adverts); }
AnalyticsService& ServiceBackends::Analytics() { return OrInert<FakeAnalyticsService>(installed.analytics); }
NotificationService& ServiceBackends::Notifications() {
    return OrInert<FakeNotificationService>(installed.notifications);
}
SocialSdk& ServiceBackends::Social() { return OrInert<FakeSocialSdk>(installed.social); }

// Passing null empties the slot, and the next accessor call creates a fake. A reference taken
// earlier dangles if the slot was the last owner.
void ServiceBackends::SetAdverts(std::shared_ptr<AdvertSdk> sdk) { installed.adverts = std::move(sdk); }
void ServiceBackends::SetAnalytics(std::shared_ptr<AnalyticsService> service) {
    installed.analytics = std::move(service);
}
void ServiceBackends::SetNotifications(std::shared_ptr<NotificationService> service) {
    installed.notifications = std::move(service);
}
void ServiceBackends::SetSocial(std::shared_ptr<SocialSdk> sdk) { installed.social = std::move(sdk); }

void ServiceBackends::Reset() { installed = Installed{}; }

}  // namespace engine
