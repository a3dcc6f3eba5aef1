// The shadow clone: three quarters of the hero's base projectile damage, half its attack speed, no ability effects,
// firing at the nearest target until none is left or it is parked.

#include "combat/CloneAI.h"

#include "HeroTestSupport.h"

#include <gtest/gtest.h>

namespace {

using combat_test::HeroTest;
using combat_test::TestEntity;

class CloneTest : public HeroTest {
protected:
    CloneTest() {
        engine::ComponentRegistry::Register<TestClone>("TestClone").Base<CloneAI>();
        nlohmann::json clone = {
            {"name", "TestShadowClone"},
            {"components", nlohmann::json::array({{{"type", "TestClone"}}})},
            {"children", nlohmann::json::array(
                             {{{"name", "Model"},
                               {"components",
                                nlohmann::json::array({{{"type", "Animator"}, {"controller", "Animators/TestHeroLoop"}},
                                                       {{"type", "CharacterAnimationController"}}})}}})}};
        cloneTemplate = &engine::Templates::Add("Abilities/TestShadowClone", clone);
    }

    // The clone with the test's projectile.
    class TestClone : public CloneAI {
    public:
        const engine::GameObject* shot = nullptr;
        [[nodiscard]] const engine::GameObject* GetBullet() const override { return shot; }
    };

    TestClone& Summon(CharacterControl& hero, engine::Vector3 at) {
        engine::GameObject& object = ObjectPool::Spawn(*cloneTemplate, at, engine::math::Identity(), "Abilities");
        auto& clone = *object.GetComponent<TestClone>();
        clone.shot = shot;
        clone.targetLayerMask = hero.targetLayerMask;
        clone.obstacleMask = hero.obstacleMask;
        clone.Init(hero);
        return clone;
    }

    const engine::GameObject* cloneTemplate = nullptr;
};

TEST_F(CloneTest, ItCopiesThreeQuartersOfTheBaseDamageAndHalfTheAttackSpeed) {
    auto& hero = Hero();
    hero.stats.damageBullet.baseValue = 50;
    hero.stats.damagePercent.baseValue = 100;
    hero.stats.critChancePercent.baseValue = 100;
    hero.stats.piercingShot.baseValue = 1;
    hero.stats.ricochet.baseValue = 1;
    hero.stats.attackSpeedPercent.baseValue = 160;
    hero.Recalculate();
    TestClone& clone = Summon(hero, {1, 0, 0});
    EXPECT_EQ(clone.stats.damageBullet.baseValue, 37);
    EXPECT_EQ(clone.CalculateDamage({&clone, false, HitSource::Bullet}), 37) << "none of the hero's percents";
    EXPECT_EQ(clone.stats.critChancePercent.baseValue, 0);
    EXPECT_EQ(clone.abilityStats.piercingShot, 0);
    EXPECT_EQ(clone.abilityStats.ricochet, 0);
    EXPECT_FLOAT_EQ(clone.attackSpeed, 0.8f);
    EXPECT_EQ(clone.bulletId, hero.weaponID + 1);
    // it cannot be hurt
    clone.TakeDamage(1000, HitSource::Bullet, HitType::Normal, nullptr, false);
    EXPECT_FALSE(clone.IsDead());
}

TEST_F(CloneTest, ItFiresWithTheHeroAndStopsWhenParkedOrOutOfTargets) {
    TestEntity& monster = Monster({0, 0, 5});
    auto& hero = Hero();
    TestClone& clone = Summon(hero, {1.5f, 0, 0});
    Seconds(3);
    // both shot at the monster: 40 from the hero, 30 from the clone
    int fromHero = 0, fromClone = 0;
    for (const auto& hit : monster.hits) (hit.damage == 30 ? fromClone : fromHero) += 1;
    EXPECT_GT(fromHero, 2);
    EXPECT_GT(fromClone, 1);

    // parked by its effect: it fires no more
    ObjectPool::Despawn(clone.gameObject());
    Seconds(0.5f);
    const auto before = monster.hits.size();
    hero.isMoving = true;  // hold the hero's fire too
    Seconds(2);
    int late = 0;
    for (std::size_t i = before; i < monster.hits.size(); ++i) late += monster.hits[i].damage == 30 ? 1 : 0;
    EXPECT_EQ(late, 0);

    // out of targets: its next aim finds nothing and it stops
    TestClone& again = Summon(hero, {1.5f, 0, 0});
    Target::Unsubscribe(monster);
    Seconds(2);
    const auto stopped = monster.hits.size();
    Seconds(2);
    EXPECT_EQ(monster.hits.size(), stopped);
    (void)again;
}

}  // namespace
