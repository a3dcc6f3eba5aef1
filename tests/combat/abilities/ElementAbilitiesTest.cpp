// The element effects on the room's monsters, hosted on the hero: burn and blaze ticks and their re-arm, the freeze
// with its shader swap and thaw, poison, chain lightning, the lightning waves of room entries, the burn aura, the
// random freeze of a room and the one-shot freeze of whoever hits the hero.

#include "combat/abilities/ElementAbilities.h"

#include "ElementTestAbility.h"
#include "HeroTestSupport.h"
#include "core/ConfigAbility.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

namespace {

using combat_test::HeroTest;
using combat_test::Hit;
using combat_test::TestEntity;
using combat_test::TestHero;
using Victim = ElementAbilities::Victim;

using combat_test::ElementTestAbility;

class ElementAbilitiesTest : public HeroTest {
protected:
    std::shared_ptr<Config::AbilityBase> Installed(TestHero& hero, ElementTestAbility::Kind kind, int id) {
        auto ability = ElementTestAbility::Make(kind, id);
        hero.InstallAbility(ability);
        return ability;
    }

    // A monster of the room that the hero does not aim at (so its own shots stay out of the count).
    TestEntity& Foe(engine::Vector3 at) {
        TestEntity& monster = Entity("Monster", at, 10000);
        monsters.emplace_back(&monster.gameObject());
        return monster;
    }

    // A monster with a lit model of its own, so a freeze has a material to swap.
    TestEntity& ModelledMonster(engine::Vector3 at) {
        engine::GameObject& object = scene.CreateGameObject("Modelled");
        object.SetLayer(engine::Layers::NameToLayer("Enemy"));
        object.transform().SetPosition(at);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            engine::Material::Create(engine::Shader::Find("Lit"), engine::Color::Red()));
        TestEntity& monster = object.AddComponent<TestEntity>();
        monster.Initiallize();
        monster.health = 10000;
        monster.stats.hp.baseValue = 10000;
        monsters.emplace_back(&object);
        return monster;
    }

    static std::vector<int> Amounts(const TestEntity& monster, HitType type) {
        std::vector<int> amounts;
        for (const Hit& hit : monster.hits) {
            if (hit.type == type) amounts.push_back(hit.damage);
        }
        return amounts;
    }
};

TEST_F(ElementAbilitiesTest, BlazeTicksEightTimesAndReArmsOnlyAfterItsBurn) {
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 99;
    TestEntity& monster = Foe({0, 0, 5});
    const auto blaze = Installed(hero, ElementTestAbility::Kind::Blaze, 16);

    monster.TriggerAbility(blaze);
    Seconds(1);
    monster.TriggerAbility(blaze);  // still burning: no second blaze
    Seconds(2);
    EXPECT_EQ(Amounts(monster, HitType::Blaze), std::vector<int>(8, 14));  // int 99 x 15 / 100
    EXPECT_FALSE(monster.HasMarker(16));

    monster.TriggerAbility(blaze);  // re-armed: the next hit blazes again
    Seconds(3);
    EXPECT_EQ(Amounts(monster, HitType::Blaze).size(), 16u);

    // a prop never burns and keeps the marker
    TestEntity& barrel = Foe({2, 0, 5});
    barrel.unitType = UnitType::Barrel;
    barrel.TriggerAbility(blaze);
    Seconds(3);
    EXPECT_TRUE(barrel.hits.empty());
    EXPECT_TRUE(barrel.HasMarker(16));
}

TEST_F(ElementAbilitiesTest, BurnHitsByTheRoundedFloatAmountUntilItsTimeOrTheVictimsDeath) {
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 50;
    TestEntity& burning = Foe({0, 0, 5});
    TestEntity& dying = Foe({2, 0, 5});
    hero.StartCoroutine(ElementAbilities::Burn(&hero, &burning, 2));
    hero.StartCoroutine(ElementAbilities::Burn(&hero, &dying, 2));
    Seconds(0.6f);
    dying.dead = true;
    Seconds(3);
    EXPECT_EQ(Amounts(burning, HitType::Blaze), std::vector<int>(8, 4));
    EXPECT_EQ(Amounts(dying, HitType::Blaze).size(), 2u);  // at 0.2 and 0.45 s
}

TEST_F(ElementAbilitiesTest, FreezeSwapsTheShaderForWholeSecondsThawsAndReArms) {
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 100;
    TestEntity& monster = ModelledMonster({0, 0, 5});
    const engine::Shader* own = monster.shader;
    ASSERT_NE(own, nullptr);

    hero.StartCoroutine(ElementAbilities::Freeze(&hero, &monster, 1.5f));
    EXPECT_TRUE(monster.isFreezing);
    EXPECT_EQ(monster.GetMaterial()->shader().name(), "Ice");
    EXPECT_EQ(Amounts(monster, HitType::Freeze), std::vector<int>{8});
    Seconds(1.9f);
    EXPECT_TRUE(monster.isFreezing) << "1.5 s freezes for 2 s";
    Seconds(0.2f);
    EXPECT_FALSE(monster.isFreezing);
    EXPECT_EQ(&monster.GetMaterial()->shader(), own);
    EXPECT_EQ(monster.GetMaterial()->color(), engine::Color::White());

    // a second freeze on a frozen monster makes the freeze last to its own later end
    hero.StartCoroutine(ElementAbilities::Freeze(&hero, &monster, 1));
    Seconds(0.5f);
    hero.StartCoroutine(ElementAbilities::Freeze(&hero, &monster, 2));
    Seconds(1.8f);
    EXPECT_TRUE(monster.isFreezing);
    Seconds(0.9f);
    EXPECT_FALSE(monster.isFreezing);
    EXPECT_EQ(Amounts(monster, HitType::Freeze).size(), 3u);

    // a boss takes the hit but is never frozen, and the ability re-arms on it at once
    const auto freeze = Installed(hero, ElementTestAbility::Kind::Freeze, 14);
    TestEntity& boss = ModelledMonster({3, 0, 5});
    boss.isBoss = true;
    boss.TriggerAbility(freeze);
    EXPECT_FALSE(boss.isFreezing);
    EXPECT_FALSE(boss.HasMarker(14));
    boss.TriggerAbility(freeze);
    EXPECT_EQ(Amounts(boss, HitType::Freeze).size(), 2u);

    // a model without a material is frozen without a shader swap
    TestEntity& bare = Foe({-3, 0, 5});
    hero.StartCoroutine(ElementAbilities::Freeze(&hero, &bare, 1));
    EXPECT_TRUE(bare.isFreezing);
    Seconds(1.2f);
    EXPECT_FALSE(bare.isFreezing);
}

TEST_F(ElementAbilitiesTest, PoisonHitsEverySecondUntilTheVictimDies) {
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 50;
    TestEntity& monster = Foe({0, 0, 5});
    hero.StartCoroutine(ElementAbilities::Poison(&hero, &monster));
    Seconds(10.2f);
    EXPECT_EQ(Amounts(monster, HitType::Poison), std::vector<int>(10, 15));
    monster.dead = true;
    Seconds(3);
    EXPECT_EQ(Amounts(monster, HitType::Poison).size(), 10u);
}

TEST_F(ElementAbilitiesTest, ChainLightningStrikesNeighboursButNotBossesAndReArmsASecondLater) {
    TestHero& hero = Hero();
    const auto bolt = Installed(hero, ElementTestAbility::Kind::Lightning, 13);
    hero.baseDamage = 100;
    TestEntity& victim = Foe({0, 0, 5});
    TestEntity& near = Foe({2, 0, 5});
    TestEntity& far = Foe({0, 0, 8.5f});
    TestEntity& boss = Foe({-1, 0, 5});
    boss.unitType = UnitType::Boss;

    victim.TriggerAbility(bolt);
    EXPECT_EQ(Amounts(near, HitType::Bolt), std::vector<int>{25});
    EXPECT_TRUE(victim.hits.empty()) << "the hit victim takes only the projectile's hit";
    EXPECT_TRUE(far.hits.empty());
    EXPECT_TRUE(boss.hits.empty());
    EXPECT_EQ(CountSound("sfx_1"), 1);
    EXPECT_TRUE(victim.HasMarker(13));
    Seconds(1.1f);
    EXPECT_FALSE(victim.HasMarker(13));

    // a monster standing alone: no strike, the marker returns all the same
    far.TriggerAbility(bolt);
    EXPECT_EQ(CountSound("sfx_1"), 1);
    Seconds(1.1f);
    EXPECT_FALSE(far.HasMarker(13));
}

TEST_F(ElementAbilitiesTest, LightningWavesWaitForAMonsterNearAndOneRoomEntryReplacesTheLast) {
    TestHero& hero = Hero();
    hero.baseDamage = 100;
    hero.abilityStats.dealRandomLightningDamage = 1;
    hero.abilityStats.maxCountLightningDealDamage = 3;
    TestEntity& monster = Foe({0, 0, 4});
    hero.TriggerAbilitiesAfterEnterRoom();
    hero.TriggerAbilitiesAfterEnterRoom();  // the next room: the earlier waves stop
    Seconds(5);
    EXPECT_TRUE(monster.hits.empty()) << "no monster within 2: no wave yet";

    monster.transform().SetPosition({0, 0, 1.5f});
    Seconds(7.5f);  // waves at once, 3 s and 6 s later: the third and last
    const auto waves = Amounts(monster, HitType::Bolt);
    ASSERT_EQ(waves.size(), 3u);
    for (const int amount : waves) {
        EXPECT_GE(amount, 50);
        EXPECT_LE(amount, 75);
    }
    Seconds(6);
    EXPECT_EQ(Amounts(monster, HitType::Bolt).size(), 3u);
}

TEST_F(ElementAbilitiesTest, BurnAuraBurnsTheMonstersInReachOneAfterAnother) {
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 100;
    hero.abilityStats.flameDamageNearbyEnemies = 1;
    std::vector<TestEntity*> near;
    for (int i = 0; i < 4; ++i) near.push_back(&Foe({-1.5f + static_cast<float>(i), 0, 1.5f}));
    TestEntity& far = Foe({0, 0, 6});
    hero.TriggerAbilitiesAfterEnterRoom();
    Seconds(2.1f);
    EXPECT_EQ(Amounts(*near[0], HitType::Blaze), std::vector<int>(8, 8));
    EXPECT_TRUE(near[1]->hits.empty()) << "one monster at a time";
    Seconds(6.3f);
    for (TestEntity* monster : near) EXPECT_EQ(Amounts(*monster, HitType::Blaze).size(), 8u);
    EXPECT_TRUE(far.hits.empty());
    Seconds(6);
    for (TestEntity* monster : near) EXPECT_EQ(Amounts(*monster, HitType::Blaze).size(), 8u) << "once per room entry";
}

TEST_F(ElementAbilitiesTest, RandomFreezeFreezesDistinctMonstersOfTheRoom) {
    TestHero& hero = Hero();
    hero.abilityStats.randomlyFreezeEnemy = 1;
    hero.abilityStats.numberOfEnemyFreeze = 2;
    hero.abilityStats.freezeDuration = 2;
    std::vector<TestEntity*> room;
    for (int i = 0; i < 3; ++i) room.push_back(&Foe({static_cast<float>(i) * 2, 0, 5}));
    hero.TriggerAbilitiesAfterEnterRoom();
    int frozen = 0;
    for (TestEntity* monster : room) frozen += monster->isFreezing ? 1 : 0;
    EXPECT_EQ(frozen, 2);
    Seconds(2.2f);
    for (TestEntity* monster : room) EXPECT_FALSE(monster->isFreezing);

    // more wanted than the room holds: every monster once
    hero.abilityStats.numberOfEnemyFreeze = 5;
    hero.TriggerAbilitiesAfterEnterRoom();
    for (TestEntity* monster : room) EXPECT_TRUE(monster->isFreezing);
}

TEST_F(ElementAbilitiesTest, FreezeWhoHitYouFreezesTheAttackerOnceAndLeavesNoHandlerBehind) {
    TestHero& hero = Hero(engine::Vector3(0.0f), 1000000);
    hero.abilityStats.freezeEnemiesWhoHitYou = 1;
    TestEntity& attacker = Foe({0, 0, 2});
    for (int i = 0; i < 100; ++i) {
        hero.TakeDamage(1, HitSource::Bullet, HitType::Normal, &attacker, false);
        Frames(1);
    }
    EXPECT_TRUE(attacker.isFreezing);
    EXPECT_EQ(hero.onHitCallback.Count(), 0u);
}

}  // namespace
