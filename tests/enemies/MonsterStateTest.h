#pragma once
// The fixture of the state tests: a scene with one fake monster whose per-frame step runs its machine, and frame
// helpers at 60 fps.

#include "FakeMonster.h"
#include "core/GameUpdate.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

class MonsterStateTest : public testing::Test {
protected:
    static constexpr float frame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(20240601);
        ObjectPool::DestroyAll();
        GameUpdate::isPause = false;
        (void)GameUpdate::Instance();  // the hub steps before the monster in every frame
        monster = &scene.CreateGameObject("Monster").AddComponent<FakeMonster>();
    }
    void TearDown() override { ObjectPool::DestroyAll(); }

    // Enters a state directly, as a species' set-up does with its first state (updated from the next frame).
    void Enter(IState& state) { monster->fsm.SetState(state); }
    void Frames(int count, float delta = frame) {
        for (int i = 0; i < count; ++i) scene.Frame(delta);
    }
    // Whole frames of game time until at least `seconds` have passed.
    void Seconds(float seconds) {
        const float end = engine::Time::time() + seconds - 1e-4f;
        while (engine::Time::time() < end) scene.Frame(frame);
    }
    // A template of the given name (a web, a mark, a creep).
    static const engine::GameObject& Template(const std::string& name) {
        return engine::Templates::Add("TestTemplates/" + name, nlohmann::json{{"name", name}});
    }

    engine::Scene scene;
    FakeMonster* monster = nullptr;
};
