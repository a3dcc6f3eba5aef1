/*
 * Connects the desktop service back-ends to the game's start-up. RegisterServicesStartup installs
 * the back-ends at once, then registers the notification set-up as a start-up step and the
 * creation of the service objects as a scene builder. The back-ends must be in place first,
 * because GameNotification and AdsManager reach them through ServiceBackends as soon as they
 * initialise. The weak pointer to the notification service links the installation with the
 * callbacks that later drive it.
 */
#include "services/ServicesStartup.h"

#include "core/GameLanguage.h"
#include "core/GameLauncher.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/GameUpdate.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/DesktopAdvertSdk.h"
#include "engine/services/DesktopAnalyticsService.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopSocialSdk.h"
#include "engine/services/ServiceBackends.h"
#include "services/AdsManager.h"
#include "services/GameNotification.h"
#include "services/SocialManager.h"
#include "services/TrackerController.h"

#include <charconv>
#include <memory>

namespace {

std::string LanguageText(std::string_view key) { return GameLanguage::LoadText(key); }

// The desktop notifications, while they are the installed back-end.
std::weak_ptr<engine::DesktopNotificationService> desktopNotifications;

engine::DesktopAdvertSdk::Options AdvertOptions() {
    engine::DesktopAdvertSdk::Options options;
    // An empty setting keeps the default silently; an unknown one keeps it too but is logged.
    if (const std::string mode = GameSettings::Get(ServiceSettings::ads); !mode.empty()) {
        if (const auto parsed = engine::DesktopAdvertSdk::ParseMode(mode)) {
            options.mode = *parsed;
        } else {
            engine::Debug::LogError("settings: \"" + std::string(ServiceSettings::ads) + "\" is \"" + mode +
                                    "\", not off, instant or normal; adverts run normally");
        }
    }
    if (const std::string text = GameSettings::Get(ServiceSettings::adsSeconds); !text.empty()) {
        float seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole text must be a number: "5s" stops at the "s" and is rejected by the end check,
        // while "nan" parses but fails the range test. Both 0 and 60 are accepted.
        if (error == std::errc{} && end == text.data() + text.size() && seconds >= 0 && seconds <= 60) {
            options.seconds = seconds;
        } else {
            engine::Debug::LogError("settings: \"" + std::string(ServiceSettings::adsSeconds) + "\" is \"" + text +
                                    "\", not a number of seconds from 0 to 60; adverts last " +
                                    std::to_string(static_cast<int>(options.seconds)) + " s");
        }
    }
    return options;
}

// While the game is in the background the desktop shows the reminders that fall due; the hub's pause-ignoring
// frame work asks it every frame.
void FollowTheBackground() {
    // The callbacks lock the weak pointer on each call, so they neither keep the service alive nor
    // touch it after its release; they then do nothing.
    static const engine::Delegate<void(bool)> onPause([](bool paused) {
        if (const auto service = desktopNotifications.lock()) service->SetInBackground(paused);
    });
    static const GameUpdate::FrameCallback poll([](float) {
        if (const auto service = desktopNotifications.lock()) service->Poll();
    });
    // Already expired when the desktop service was released before this step ran; nothing is
    // subscribed in that case.
    if (desktopNotifications.expired()) return;
    GameLauncher::onApplicationPause.Add(onPause);
    GameUpdate::AddUpdateIgnore(poll);
}

// Opens the advert screen directly, past AdsManager, so the preview runs no reward action and the
// manager does not freeze game time for it.
void AddDeveloperEntries() {
    DeveloperView::Add("AdvertScreen", [] {
        engine::AdvertScreen::Options options;
        options.kind = engine::AdvertScreen::Kind::RewardedVideo;
        options.texts = engine::DesktopAdvertSdk::TextsFor(options.kind, 0, LanguageText);
        engine::AdvertScreen& screen = engine::AdvertScreen::Create(options);
        screen.Advance(2.0f);  // a few seconds into the countdown
    });
}

}  // namespace

void InstallDesktopServices() {
    // The settings are read once, here; changing them later does not alter the options already
    // passed in.
    auto adverts = std::make_shared<engine::DesktopAdvertSdk>(AdvertOptions());
    adverts->text = LanguageText;
    engine::ServiceBackends::SetAdverts(adverts);

    auto analytics = std::make_shared<engine::DesktopAnalyticsService>(engine::DesktopAnalyticsService::DefaultFile());
    engine::ServiceBackends::SetAnalytics(analytics);

    auto notifications = std::make_shared<engine::DesktopNotificationService>();
    // Only a weak reference is kept, so replacing the back-end can release the service.
    desktopNotifications = notifications;
    engine::ServiceBackends::SetNotifications(notifications);

    // Shares the analytics instance installed above, which therefore has to be created first.
    engine::ServiceBackends::SetSocial(std::make_shared<engine::DesktopSocialSdk>(analytics));
}

void BuildServices(engine::Scene& scene) {
    // Must come before AdsManager::Instance(), which creates its object in the current scene on
    // first use.
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("TrackerController").AddComponent<Analytics::TrackerController>();
    (void)AdsManager::Instance();
    scene.CreateGameObject("SocialManager").AddComponent<SocialManager>();
}

void RegisterServicesStartup() {
    InstallDesktopServices();
    StartupHooks::Set(StartupStep::NotificationInit, [] {
        // Runs first so that the listener scheduling the reminders is registered before the one
        // that tells the desktop service it is in the background.
        GameNotification::Init();
        FollowTheBackground();
    });
    // Only registers the function; the objects are created when the builder is run with a scene.
    AddSceneBuilder(BuildServices);
    AddDeveloperEntries();
}
