#pragma once
// A scene to fight in, for the tests of the combat core: the combat components registered, the hooks empty and the
// sounds recorded, with helpers to make test entities and run frames.

#include "CombatTestEntities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace combat_test {

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        engine::Time::Reset();
        engine::Layers::ResetNames();
        engine::Physics::ResetLayerCollisions();
        engine::Random::InitState(1234);
        GameUpdate::isPause = false;
        GameHooks::Clear();
        CombatHooks::Clear();
        GameHooks::playSound = [this](const std::string& id) { sounds.push_back(id); };
        RegisterTestEntity();
        ObjectPool::DestroyAll();
    }
    ~CombatTest() override {
        ObjectPool::DestroyAll();
        GameHooks::Clear();
        CombatHooks::Clear();
        engine::Time::SetTimeScale(1);
    }

    // An entity at a point on a layer, with a model root (its first child) and the given health.
    TestEntity& Entity(const std::string& name, engine::Vector3 at, float health = 100, const char* layer = "Enemy") {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        scene.CreateGameObject("Model", &object.transform());
        TestEntity& entity = object.AddComponent<TestEntity>();
        entity.Initiallize();
        entity.health = health;
        entity.stats.hp.baseValue = static_cast<int>(health);
        return entity;
    }

    void Frames(int count = 1, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }

    [[nodiscard]] int CountSound(const std::string& id) const {
        int n = 0;
        for (const auto& s : sounds) n += s == id ? 1 : 0;
        return n;
    }

    engine::Scene scene;
    std::vector<std::string> sounds;
};

}  // namespace combat_test
