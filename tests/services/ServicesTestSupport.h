#pragma once
// Shared set-up of the service tests: a fresh scene and frame time, an in-memory store with every save record
// loaded, and test doubles installed as the SDK back-ends; the analytics controller in the scene, ready.

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameSettings.h"
#include "core/GameUpdate.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/FakeAdvertSdk.h"
#include "engine/services/FakeAnalyticsService.h"
#include "engine/services/FakeNotificationService.h"
#include "engine/services/FakeSocialSdk.h"
#include "engine/services/ServiceBackends.h"
#include "services/AdsManager.h"
#include "services/TrackerController.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        engine::Time::Reset();
        GameUpdate::isPause = false;
        GameLauncher::onApplicationPause.Clear();
        GameLauncher::onApplicationQuit.Clear();
        GameSettings::Reset();
        engine::AudioListener::SetPause(false);
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        GameData::Init();
        engine::ServiceBackends::SetAdverts(adverts);
        engine::ServiceBackends::SetAnalytics(analytics);
        engine::ServiceBackends::SetNotifications(notifications);
        engine::ServiceBackends::SetSocial(social);
    }
    ~ServicesTest() override {
        engine::Time::SetTimeScale(1);
        GameUpdate::isPause = false;
        engine::AudioListener::SetPause(false);
        GameLauncher::onApplicationPause.Clear();
        engine::ServiceBackends::Reset();
    }

    // The analytics controller in the scene, its readiness answered `available` (after one frame, as at start).
    Analytics::TrackerController& AddTracker(bool available = true) {
        auto& controller = scene.CreateGameObject("TrackerController").AddComponent<Analytics::TrackerController>();
        scene.Frame(1.0f / 60);
        analytics->Answer(available ? engine::AnalyticsStatus::Available : engine::AnalyticsStatus::Unavailable);
        return controller;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }

    engine::Scene scene;
    std::shared_ptr<engine::FakeAdvertSdk> adverts = std::make_shared<engine::FakeAdvertSdk>();
    std::shared_ptr<engine::FakeAnalyticsService> analytics = std::make_shared<engine::FakeAnalyticsService>();
    std::shared_ptr<engine::FakeNotificationService> notifications =
        std::make_shared<engine::FakeNotificationService>();
    std::shared_ptr<engine::FakeSocialSdk> social = std::make_shared<engine::FakeSocialSdk>();
};

}  // namespace testing_support
