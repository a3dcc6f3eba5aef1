#pragma once
// Real monsters in a real room: the whole run over the shipped data (tests/run's fixture), started on chapter 1 and
// standing in its first room (its map's waves killed, so the room is ours), with the run's test hero. Monsters come
// from the shipped templates through the run's own spawner, so they stand on the navigation mesh with their stats.

#include "RunTestSupport.h"
#include "combat/EnemyBase.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "enemies/EnemyComponents.h"
#include "enemies/Monster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "run/LevelManager.h"

#include <gtest/gtest.h>

#include <string>

class MonsterRoomTest : public run_test::RunTest {
protected:
    static constexpr float frame = 1.0f / 60;

    MonsterRoomTest() { RegisterEnemyComponents(); }

    // Chapter 1's first room, emptied of its map's monsters (else as the map fills it); the hero stands at `heroAt`.
    void EnterRoom(engine::Vector3 heroAt = {0, 0, -2}, bool emptied = true) {
        StartGame();
        Battle().selectChapter = 1;
        Run().OnClickPlayButton(true, true);
        ASSERT_TRUE(WalkThroughGate());
        if (emptied) {
            KillEveryWave();
            ASSERT_TRUE(Run().listMonster.empty());
        }
        Hero().transform().SetPosition(heroAt);
        Hero().health = 100000;
    }

    [[nodiscard]] static run_test::TestHero& Hero() {
        return *static_cast<run_test::TestHero*>(Run().mainCharacter.Get());
    }

    // A monster of the shipped template `id` where the run would put it (row `id`'s stats and speed).
    static EnemyBase& Spawn(int id, engine::Vector3 at) {
        const auto* found = GameResource::Get("MonsterPrefab").GetResource<engine::GameObject>(std::to_string(id));
        EXPECT_NE(found, nullptr) << "no template for monster " << id;
        EnemyBase* monster = found ? Run().SpawnMonster(*found, at, id, false) : nullptr;
        EXPECT_NE(monster, nullptr);
        return *monster;
    }
    template <class S>
    static S* StateOf(EnemyBase& monster) {
        auto* species = dynamic_cast<Monster*>(&monster);
        return species ? dynamic_cast<S*>(species->Machine().CurrentState()) : nullptr;
    }
    [[nodiscard]] static bool InRoom(const EnemyBase& monster) {
        for (const auto& held : Run().listMonster) {
            if (held.Get() == &monster.gameObject()) return true;
        }
        return false;
    }

    void Seconds(float seconds) {
        const float end = engine::Time::time() + seconds - 1e-4f;
        while (engine::Time::time() < end) scene.Frame(frame);
    }
    // Frames until `done` holds, at most `seconds` of game time; whether it held.
    template <class F>
    bool Within(float seconds, F&& done) {
        const float end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() >= end) return false;
            scene.Frame(frame);
        }
        return true;
    }
    // The projectiles in flight.
    [[nodiscard]] static int Flying() {
        int count = 0;
        if (const engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (const engine::Transform* child : bullets->children()) count += child->gameObject().activeSelf();
        }
        return count;
    }
};
