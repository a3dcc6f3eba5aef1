#pragma once
// Shared set-up of the start-up tests: a fresh scene with the frame time reset, an in-memory store as the game's
// store, and every static of the launcher, hub, clock, hooks and settings back to its process-start state.

#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/GameResource.h"
#include "core/GameScene.h"
#include "core/GameSettings.h"
#include "core/GameUpdate.h"
#include "core/StartupHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// The device's time zone for one test ("JST-9": nine hours ahead of UTC, no summer time).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : variable("TZ", zone) { ::tzset(); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    struct Refresh {
        ~Refresh() { ::tzset(); }
    } refreshAfterRestore;  // destroyed after `variable` (members go in reverse order)
    ScopedEnv variable;
};

inline void ResetStartupStatics() {
    engine::Time::Reset();
    GameUpdate::isPause = false;
    GameLauncher::onApplicationPause.Clear();
    GameLauncher::onApplicationQuit.Clear();
    GameNetwork::Reset();
    StartupHooks::Clear();
    ClearSceneBuilders();
    GameSettings::Reset();
    GameResource::ClearRequiredLists();
    GameData::isInitialized = false;
}

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        ResetStartupStatics();
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        // No host: the clock must not reach out to the network unless a test asks for it.
        GameSettings::SetTimeHost("");
    }
    // The game's records, hooks and settings go with the test: a later test of the same process that builds a
    // screen without starting the game must not read this test's save (a new player's locked pages, say).
    ~StartupTest() override {
        ResetStartupStatics();
        engine::Time::SetTimeScale(1);
    }

    [[nodiscard]] static engine::KeyValueStore& Store() { return engine::KeyValueStore::Default(); }
    void Frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }

    engine::Scene scene;
};
