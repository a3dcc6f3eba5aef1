// The sandbox over a shipped room map: the room with its obstacles, a hero and monsters of the fixed stats, the
// coins of a death; and the run manager's switches, list and hero as they were once it ends, by its button or by
// its hero's fall, the hero released once.

#include "run/dev/CreativeManager.h"

#include "RunTestSupport.h"
#include "combat/EnemyBase.h"
#include "run/dev/MapCreator.h"

namespace {

class CreativeManagerTest : public run_test::RunTest {
protected:
    void SetUp() override {
        StartGame();
        std::string error;
        map = MapCreator::ReadMap(shippedMap, error);
        ASSERT_TRUE(map) << error;
        CreativeManager& made = CreativeManager::Instance();
        made.textAsset = map->ToText();
        made.heroTemplate = Run().heroTemplate;
        made.coinTemplate = Run().coinTemplate;
        made.playerDamage = 77;
        sandbox = &made;
        // what the run manager holds before: a switch off and a listed unit of its own
        Run().godMode = false;
        marker = &scene.CreateGameObject("RunUnit");
        Run().listMonster.emplace_back(marker);
    }
    [[nodiscard]] int MapMonsterCount() const {
        int count = 0;
        for (const auto& wave : map->listWaveData) count += static_cast<int>(wave.listMonster.size());
        return count;
    }
    // The run manager as the sandbox found it.
    void ExpectRunAsBefore() const {
        EXPECT_FALSE(Run().godMode);
        ASSERT_EQ(Run().listMonster.size(), 1u);
        EXPECT_EQ(Run().listMonster.front().Get(), marker);
        EXPECT_FALSE(Run().mainCharacter.IsSpawned());
        EXPECT_FALSE(sandbox->IsRunning());
        EXPECT_FALSE(sandbox->room.Get());
    }

    static constexpr const char* shippedMap = "Chapter1/Room_M_5_11";
    std::optional<RoomData> map;
    CreativeManager* sandbox = nullptr;
    engine::GameObject* marker = nullptr;
};

TEST_F(CreativeManagerTest, BuildsTheMapWithFixedStatsAndPutsTheRunBackWhenItEnds) {
    ASSERT_TRUE(sandbox->OnClick()) << sandbox->message;
    EXPECT_TRUE(Run().godMode);
    ASSERT_NE(sandbox->room.Get(), nullptr);

    // the hero: the run's hero while the sandbox runs, with the sandbox's stats, at the room's start
    CharacterControl* hero = sandbox->mainCharacter.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Run().mainCharacter.Get(), hero);
    EXPECT_EQ(hero->stats.hp.baseValue, CreativeManager::heroHp);
    EXPECT_EQ(hero->stats.damageBullet.baseValue, 77);
    EXPECT_EQ(hero->stats.attackSpeedPercent.baseValue, 100);
    EXPECT_EQ(hero->abilityStats.ricochetTime, CreativeManager::ricochetTime);
    EXPECT_EQ(hero->transform().position(), map->HeroStart());

    // every monster of every wave, the same whatever its row says
    ASSERT_EQ(static_cast<int>(Run().listMonster.size()), MapMonsterCount());
    for (const auto& held : Run().listMonster) {
        auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->stats.hp.baseValue, CreativeManager::monsterHp);
        EXPECT_EQ(monster->stats.damageBody.baseValue, CreativeManager::monsterBodyDamage);
        EXPECT_EQ(monster->stats.damageBullet.baseValue, 0);
        EXPECT_FLOAT_EQ(monster->health, static_cast<float>(CreativeManager::monsterHp));
        EXPECT_FALSE(monster->IsDead());
    }

    // a death leaves two or three coins where the monster fell
    Frames(2);
    EnemyBase* first = Run().listMonster.front()->GetComponent<EnemyBase>();
    first->Dead(true);
    for (int i = 0; i < 120 && sandbox->listCollectable.empty(); ++i) Frames(1);
    EXPECT_GE(sandbox->listCollectable.size(), 2u);
    EXPECT_LE(sandbox->listCollectable.size(), 3u);
    EXPECT_EQ(static_cast<int>(Run().listMonster.size()), MapMonsterCount() - 1);

    const engine::LifeRef<engine::GameObject> heroObject(&hero->gameObject());
    sandbox->End();
    Frames(1);
    ExpectRunAsBefore();
    EXPECT_FALSE(heroObject.Get()) << "the sandbox's hero is gone";
    sandbox->End();  // a second end does nothing
    ExpectRunAsBefore();
}

TEST_F(CreativeManagerTest, TheHerosFallEndsTheSandboxOnceWithoutTheRunsWayHome) {
    Battle().selectRoom = 4;  // an unfinished run waiting to be resumed
    Battle().coin = 120;
    ASSERT_TRUE(sandbox->OnClick()) << sandbox->message;
    CharacterControl* hero = sandbox->mainCharacter.Get();
    ASSERT_NE(hero, nullptr);
    const engine::LifeRef<engine::GameObject> heroObject(&hero->gameObject());
    hero->TakeDamage(hero->MaxHealth() * 10, HitSource::Body, HitType::Normal, nullptr, false);
    for (int i = 0; i < 600 && sandbox->IsRunning(); ++i) Frames(1);
    Frames(1);
    ExpectRunAsBefore();
    EXPECT_FALSE(heroObject.Get());
    EXPECT_NE(sandbox->message.find("the hero fell"), std::string::npos);
    EXPECT_EQ(Battle().selectRoom, 4) << "the run record is untouched";
    EXPECT_EQ(Battle().coin, 120);
}

TEST_F(CreativeManagerTest, AMapThatDoesNotReadStartsNothing) {
    for (const char* text : {"{height", R"({"height":15,"listWaveData":[1]})", R"({"height":16})"}) {
        SCOPED_TRACE(text);
        sandbox->textAsset = text;
        EXPECT_FALSE(sandbox->OnClick());
        EXPECT_FALSE(sandbox->message.empty());
        ExpectRunAsBefore();
    }
}

}  // namespace
