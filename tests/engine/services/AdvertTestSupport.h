/*
 * Runs a scene frame by frame for advert tests and records what an SDK raises meanwhile. A test
 * shows an advert, advances the frames, taps a button and compares the recorded names with the
 * expected list. The clock and the default main-thread queue live outside the fixture, so they are
 * put back around each test.
 */
#pragma once
// A scene whose UI takes taps at screen points, and a log of an advert SDK's events in the order they came.

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

// Every event of `sdk`, by name.
class AdvertEventLog {
public:
    // The handlers capture this object's address, so the log has to stay where it was built for as
    // long as the SDK may raise events.
    explicit AdvertEventLog(AdvertSdk& sdk) {
        // Builds a handler for events without arguments; those that carry a string or an
        // impression need their own lambda, which ignores the payload.
        const auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        sdk.onInterstitialReady.Add(note("interstitial ready"));
        sdk.onInterstitialLoadFailed.Add([this](std::string) { events.push_back("interstitial load failed"); });
        sdk.onInterstitialShowSucceeded.Add(note("interstitial show succeeded"));
        sdk.onInterstitialShowFailed.Add([this](std::string) { events.push_back("interstitial show failed"); });
        sdk.onInterstitialOpened.Add(note("interstitial opened"));
        sdk.onInterstitialClosed.Add(note("interstitial closed"));
        sdk.onRewardedVideoOpened.Add(note("opened"));
        sdk.onRewardedVideoStarted.Add(note("started"));
        sdk.onRewardedVideoEnded.Add(note("ended"));
        sdk.onRewardedVideoRewarded.Add([this](std::string) { events.push_back("rewarded"); });
        sdk.onRewardedVideoClosed.Add(note("closed"));
        sdk.onRewardedVideoShowFailed.Add([this](std::string) { events.push_back("show failed"); });
        sdk.onImpressionSuccess.Add([this](AdImpression) { events.push_back("impression"); });
    }
    // Empties the log as it returns it, so each check sees just the events since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

class AdvertSceneTest : public ::testing::Test {
protected:
    AdvertSceneTest() {
        Time::Reset();
        MainThreadQueue::Default().Clear();
        scene.GetSystem<UISystem>().SetScreenSize({720, 1280});
    }
    // Members of a derived fixture, such as an SDK, are already destroyed here, while the scene
    // still exists. Clearing the queue keeps their leftover tasks out of the next test.
    ~AdvertSceneTest() override {
        Time::SetTimeScale(1);
        MainThreadQueue::Default().Clear();
    }

    void Frames(int count = 1, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }
    // A tap at the middle of `button` as the UI drew it last.
    void Tap(const Button& button) {
        // Corners 0 and 2 are diagonal opposites, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const auto corners = static_cast<const RectTransform&>(button.transform()).GetWorldCorners();
        const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto& events = scene.GetSystem<EventSystem>();
        events.PointerDown(0, centre);
        events.PointerUp(0, centre);
    }

    Scene scene;
};

}  // namespace engine::test
