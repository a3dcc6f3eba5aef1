// What the summoning and splitting bosses bring into the room: the bouncer's split on death (three creeps per creep
// template, none with the flag cleared), the broodmother's ten creeps a life around where it was set up, the spider
// queen's first walk ending in a summon; and every boss standing in its rest while the hero is dead.
#include "BossHallTest.h"
#include "enemies/monsters/Monster_10.h"
#include "enemies/monsters/Monster_112.h"
#include "enemies/monsters/Monster_7.h"

#include <string>
#include <vector>

namespace {

// The room's living monsters other than `except`.
std::vector<EnemyBase*> Others(const EnemyBase& except) {
    std::vector<EnemyBase*> found;
    for (const auto& held : LevelManager::Instance().listMonster) {
        auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
        if (monster && monster != &except && !monster->IsDead()) found.push_back(monster);
    }
    return found;
}

struct SplitCase {
    bool spawnOnDeath;
    int templates;
    std::size_t creeps;
};

class BouncerSplitTest : public BossHallTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(BouncerSplitTest, SplitsIntoThreeCreepsPerTemplateWithinThreeOfTheCorpse) {
    const SplitCase& c = GetParam();
    Boss* found = EnterBossHall(1);
    auto* bouncer = dynamic_cast<Monster_7*>(found);
    ASSERT_NE(bouncer, nullptr);
    bouncer->spawnMonsterOnDeath = c.spawnOnDeath;
    bouncer->creepTemplates.assign(static_cast<std::size_t>(c.templates), engine::TemplateRef("MonsterPrefab/112"));
    bouncer->Initiallize();  // the graph reads its creeps at set-up
    Seconds(1);
    const engine::Vector3 corpse = bouncer->transform().position();
    bouncer->health = 0;
    Seconds(0.1f);
    const std::vector<EnemyBase*> creeps = Others(*bouncer);
    ASSERT_EQ(creeps.size(), c.creeps);
    for (EnemyBase* creep : creeps) {
        EXPECT_NE(dynamic_cast<Monster_112*>(creep), nullptr);
        EXPECT_EQ(creep->unitType, UnitType::Summon);
        EXPECT_LE(engine::math::Distance(creep->transform().position(), corpse), 3.0f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Splits, BouncerSplitTest,
                         testing::Values(SplitCase{true, 1, 3}, SplitCase{true, 2, 6}, SplitCase{false, 1, 0}));

// Nine creeps into its life, the broodmother summons one more where it was set up, then only fires its fan; a new
// set-up starts the count again.
TEST_F(BossHallTest, TheBroodmotherSummonsTenCreepsALifeAroundWhereItWasSetUp) {
    Boss* found = EnterBossHall(5);
    auto* brood = dynamic_cast<Monster_10*>(found);
    ASSERT_NE(brood, nullptr);
    const engine::Vector3 setUpAt = brood->transform().position();
    brood->spawnCount = Monster_10::maxSpawn - 1;
    ASSERT_TRUE(Watch(*brood, 40, [&] { return brood->spawnCount == Monster_10::maxSpawn; }));
    const std::vector<EnemyBase*> creeps = Others(*brood);
    ASSERT_EQ(creeps.size(), 1u);
    EXPECT_LE(engine::math::Distance(creeps.front()->transform().position(), setUpAt), 3.0f + 1e-3f)
        << "around where it was set up, not where it stands";
    ASSERT_TRUE(Watch(*brood, 2, [&] { return brood->CurrentStateName() != "phase2"; }));
    entered.clear();
    ASSERT_TRUE(Watch(*brood, 40, [&] { return Attacks({"idle", "move"}).size() >= 3; }));
    EXPECT_EQ(Attacks({"idle", "move"}), (std::vector<std::string>{"phase1", "phase1", "phase1"}));
    EXPECT_EQ(Others(*brood).size(), 1u);

    brood->Initiallize();
    EXPECT_EQ(brood->spawnCount, 0) << "a new life summons ten again";
}

// The spider queen walks from her first frame and ends that walk with three creeps of row 201.
TEST_F(BossHallTest, TheSpiderQueenStartsWalkingAndEndsItsFirstWalkWithASummon) {
    Boss* queen = EnterBossHall(10);
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->CurrentStateName(), "move");
    ASSERT_TRUE(Watch(*queen, 10, [&] { return queen->CurrentStateName() == "spawnCreep"; }));
    Seconds(0.5f);
    EXPECT_EQ(Others(*queen).size(), 3u);
    EXPECT_EQ(entered.front(), "move");
}

// With the hero dead every boss stands in its rest, whatever it was doing.
TEST_F(MonsterRoomTest, EveryBossRestsWhileTheHeroIsDead) {
    EnterRoom();
    const std::vector<int> ids{7, 8, 9, 10, 11, 17, 18, 19, 21, 27, 28};
    std::vector<Boss*> bosses;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float x = -2.0f + static_cast<float>(i % 4) * 1.3f;
        bosses.push_back(dynamic_cast<Boss*>(&Spawn(ids[i], {x, 0, 0.5f + static_cast<float>(i / 4) * 1.6f})));
        ASSERT_NE(bosses.back(), nullptr) << ids[i];
    }
    Seconds(3);
    Hero().isDead = true;
    Seconds(0.5f);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(bosses[i]->CurrentStateName(), "idle") << "monster " << ids[i];
    }
}

}  // namespace
