#pragma once
// The back-ends the game's service code talks to, one per SDK. The executable installs the desktop back-ends at
// start-up; tests install doubles. Until one is installed, each accessor answers with an inert test double
// (nothing available, no check answered), so nothing crashes. Main thread only.

#include <memory>

namespace engine {

class AdvertSdk;
class AnalyticsService;
class NotificationService;
class SocialSdk;

class ServiceBackends {
public:
    [[nodiscard]] static AdvertSdk& Adverts();
    [[nodiscard]] static AnalyticsService& Analytics();
    [[nodiscard]] static NotificationService& Notifications();
    [[nodiscard]] static SocialSdk& Social();

    static void SetAdverts(std::shared_ptr<AdvertSdk> sdk);
    static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
    static void SetNotifications(std::shared_ptr<NotificationService> service);
    static void SetSocial(std::shared_ptr<SocialSdk> sdk);

    // Every back-end released (tests, and the executable at exit so workers finish while the log still works).
    static void Reset();
};

}  // namespace engine
