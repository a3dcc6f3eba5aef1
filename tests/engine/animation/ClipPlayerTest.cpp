/*
 * Plays a 0.4 s JSON clip on a small card object and checks the values it leaves behind. Play puts
 * the clip's first frame on at once; each scene.Frame call then moves the clip on, and its tracks
 * write the Fader's alpha and the Icon child's scale until the closing event reaches the Fader.
 * The tests control time only through frame counts and the time scale, so the expected values
 * follow from simple sums.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A stand-in for a UI group whose alpha a clip fades.
class Fader : public Behaviour, public AnimationEventReceiver {
public:
    float alpha = 1.0f;
    int shown = 0;
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName == "Shown") ++shown;
    }
};

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterAnimationComponents();
        // The clip's track property "TestFader.alpha" is resolved through this type name and field
        // name, so the strings must match.
        ComponentRegistry::Register<Fader>("TestFader").Field("alpha", &Fader::alpha);
    }
    Scene scene;
};

// An empty path means the player's own object, while "Icon" names a child of it. The event sits
// exactly on the clip's end, so a player that stopped before handling the last frame would lose
// it.
std::shared_ptr<AnimationClip> ShowClip() {
    return AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Show", "length": 0.4,
        "tracks": [ { "path": "", "property": "TestFader.alpha", "value": [[0, 0], [0.4, 1]] },
                    { "path": "Icon", "property": "scale", "x": [[0, 0.5], [0.4, 1]], "y": [[0, 0.5], [0.4, 1]] } ],
        "events": [ { "time": 0.4, "function": "Shown" } ] })"));
}

TEST_F(ClipPlayerTest, PlaysFromTheStartStopsOnTheLastFrameAndCanIgnoreTheTimeScale) {
    GameObject& card = scene.CreateGameObject("Card");
    Transform& icon = scene.CreateGameObject("Icon", &card.transform()).transform();
    auto& fader = card.AddComponent<Fader>();
    auto& player = card.AddComponent<Animation>();
    player.playAutomatically = false;
    player.ignoreTimeScale = true;
    player.AddClip(ShowClip(), "Show");
    EXPECT_FALSE(player.Play("Missing"));
    ASSERT_TRUE(player.Play());
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f);  // the first frame is on at once
    EXPECT_FLOAT_EQ(icon.localScale().x, 0.5f);

    Time::SetTimeScale(0);  // the game is paused: the UI sequence runs on
    // Ten frames of 0.02 s reach 0.2 s, half of the clip, so alpha is 0.5.
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(player.IsPlaying("Show"));
    // Now 0.5 s in all, past the end: the values hold the last keys and the event has fired once.
    for (int i = 0; i < 15; ++i) scene.Frame(0.02f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
    EXPECT_FLOAT_EQ(icon.localScale().y, 1.0f);
    EXPECT_EQ(fader.shown, 1);

    // In game time it stands still while paused.
    player.ignoreTimeScale = false;
    player.Play("Show");
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f);
    Time::SetTimeScale(1);
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipWheneverEnabled) {
    GameObject& card = scene.CreateGameObject("Card");
    // Inactive while it is put together, so the clip is already added when the player is enabled.
    card.SetActive(false);
    scene.CreateGameObject("Icon", &card.transform());
    auto& fader = card.AddComponent<Fader>();
    auto& player = card.AddComponent<Animation>();
    player.AddClip(ShowClip(), "Show");
    card.SetActive(true);
    EXPECT_TRUE(player.IsPlaying("Show"));
    for (int i = 0; i < 30; ++i) scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
    card.SetActive(false);
    card.SetActive(true);  // taken from a pool again: fades in again
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f);

    // Clip files that do not exist are reported and left out.
    Debug::ScopedSilence quiet;
    // Errors may have been counted before, so only the difference is checked.
    const int errors = Debug::ErrorCount();
    GameObject& other = scene.CreateGameObject("Other");
    auto& missing = other.AddComponent<Animation>();
    missing.clipAssets = {"Animations/Test/NoSuchClip"};
    EXPECT_FALSE(missing.Play());
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
}

}  // namespace
}  // namespace engine
