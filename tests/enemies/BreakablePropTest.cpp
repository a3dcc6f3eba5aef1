// The breakable props in a room of the run: a barrel's blast hurts each entity around it once (the hero and monsters
// alike, however many colliders they have) and sets off the next barrel; a box holds the gate shut until it breaks,
// and is destroyed, never pooled; a prop broken after the run is lost opens nothing.
#include "MonsterRoomTest.h"
#include "enemies/BarrelBox.h"
#include "enemies/TNT.h"
#include "engine/core/Scene.h"
#include "run/RoomControl.h"

#include <vector>

namespace {

class BreakablePropTest : public MonsterRoomTest {
protected:
    // A prop of the shipped element template `id` placed by the room at the world point `at`.
    template <class P>
    P& Place(int id, engine::Vector3 at) {
        const auto* found = GameResource::Get("ElementPrefab").GetResource<engine::GameObject>(std::to_string(id));
        EXPECT_NE(found, nullptr);
        engine::GameObject& prop = scene.Instantiate(*found, Run().roomControl->mainContent.Get());
        prop.transform().SetPosition(at);
        auto* component = prop.GetComponent<P>();
        EXPECT_NE(component, nullptr);
        return *component;
    }
    static void Break(EnemyBase& prop) {
        prop.TakeDamage(BreakableProp::startHealth, HitSource::Bullet, HitType::Normal, &Hero(), false);
    }
    // Kills the room's monsters and lets their deaths end, leaving its props standing.
    void KillTheMonsters() {
        for (const auto& held : Run().listMonster) {
            auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
            if (monster && monster->unitType != UnitType::Barrel) monster->health = 0;
        }
        Within(3, [] {
            for (const auto& held : Run().listMonster) {
                auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
                if (monster && monster->unitType != UnitType::Barrel) return false;
            }
            return true;
        });
    }
};

TEST_F(BreakablePropTest, ABarrelHurtsEachEntityAroundItOnceAndSetsOffTheNext) {
    EnterRoom({0, 0, 0.9f});
    TNT& barrel = Place<TNT>(1007, {0, 0, 0});
    EXPECT_EQ(barrel.unitType, UnitType::Barrel);
    EXPECT_EQ(barrel.health, BreakableProp::startHealth);
    const auto damage = static_cast<float>(barrel.damage);
    ASSERT_GT(damage, 0);
    EnemyBase& left = Spawn(1, {-0.8f, 0, 0});
    EnemyBase& right = Spawn(1, {0.8f, 0, 0});
    EnemyBase& far = Spawn(1, {0, 0, -2.5f});
    TNT& next = Place<TNT>(1007, {1.3f, 0, -0.8f});
    const engine::LifeRef<engine::GameObject> first(&barrel.gameObject());
    const engine::LifeRef<engine::GameObject> second(&next.gameObject());
    next.health = damage;  // one blast breaks it
    for (EnemyBase* monster : {&left, &right, &far}) monster->health = 10000;
    const float hero = Hero().health;

    Break(barrel);
    Seconds(0.05f);
    EXPECT_FALSE(first) << "broken, and destroyed with its blast";
    EXPECT_FLOAT_EQ(Hero().health, hero - damage);
    EXPECT_FLOAT_EQ(left.health, 10000 - damage);
    EXPECT_FLOAT_EQ(far.health, 10000) << "outside the blast";
    EXPECT_FALSE(second) << "a barrel in the blast breaks in its own next step";
    EXPECT_FLOAT_EQ(right.health, 10000 - 2 * damage) << "struck by both blasts, once each";
    EXPECT_FLOAT_EQ(Hero().health, hero - damage) << "the second blast does not reach the hero";
    EXPECT_TRUE(Run().listMonster.size() == 3u) << "the barrels left the room's list";
}

TEST_F(BreakablePropTest, ABoxHoldsTheGateShutUntilItBreaks) {
    EnterRoom({0, 0, -2}, false);
    BarrelBox& box = Place<BarrelBox>(1006, {-1, 0, 1});
    const engine::LifeRef<engine::GameObject> object(&box.gameObject());
    KillTheMonsters();
    ASSERT_EQ(Run().listMonster.size(), 1u);
    Seconds(1.5f);
    EXPECT_FALSE(Run().roomControl->IsGateOpen());

    Break(box);
    EXPECT_TRUE(Within(2, [] { return Run().roomControl->IsGateOpen(); }));
    EXPECT_TRUE(Run().listMonster.empty());
    EXPECT_FALSE(object) << "a broken prop is destroyed, never parked";
    const engine::Transform* pooled = ObjectPool::FindGroup("Enemies");
    EXPECT_TRUE(!pooled || !pooled->Find("1006"));
}

TEST_F(BreakablePropTest, APropBrokenAfterTheRunIsLostOpensNothing) {
    EnterRoom({0, 0, -2}, false);
    BarrelBox& box = Place<BarrelBox>(1006, {-1, 0, 1});
    KillTheMonsters();
    Run().isLose = true;
    Break(box);
    Seconds(1.5f);
    EXPECT_TRUE(Run().listMonster.empty());
    EXPECT_FALSE(Run().cleared);
    EXPECT_FALSE(Run().roomControl->IsGateOpen());
}

}  // namespace
