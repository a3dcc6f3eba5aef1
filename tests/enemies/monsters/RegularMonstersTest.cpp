// Every regular species as a real monster in a room against the hero: its graph reaches its attack and hurts the
// hero (or, for the jumper, fires its four shots), and it dies and leaves the room once its health is gone.
#include "MonsterRoomTest.h"
#include "enemies/monsters/Monster_112.h"
#include "enemies/states/BurrowState.h"
#include "enemies/states/IdleState.h"

#include <string>
#include <vector>

namespace {

// Picks which outcome the test waits for: None needs the hero's health unchanged, Hurts needs any
// drop in it, and Fires needs only shots in the air, whether or not they hit.
enum class Attack { None, Hurts, Fires };

struct SpeciesCase {
    int id;
    const char* how;
    // The start distance follows from this: {0, 0, -1.4f} puts a monster 0.6 from the hero, close
    // enough for touch, while {0, 0, 2} leaves 4 units to chase across.
    engine::Vector3 monsterAt;  // the hero stands at (0, 0, -2)
    Attack attack;
};

// The test framework needs these suffixes unique and free of punctuation, so an id may stand only
// once in the list of cases.
std::string Name(const testing::TestParamInfo<SpeciesCase>& info) { return "Monster" + std::to_string(info.param.id); }

class RegularMonsterTest : public MonsterRoomTest, public testing::WithParamInterface<SpeciesCase> {};

TEST_P(RegularMonsterTest, ReachesItsAttackAndDies) {
    const SpeciesCase& c = GetParam();
    EnterRoom();
    EnemyBase& monster = Spawn(c.id, c.monsterAt);
    ASSERT_NE(dynamic_cast<Monster*>(&monster), nullptr) << "the template carries a species class";
    const float before = Hero().health;

    switch (c.attack) {
        case Attack::Hurts:
            EXPECT_TRUE(Within(12, [&] { return Hero().health < before; })) << c.how;
            break;
        case Attack::Fires:
            // At least four shots must be in flight at the same moment; shots spread over time
            // that are gone before the fourth appears would not count.
            EXPECT_TRUE(Within(12, [] { return Flying() >= 4; })) << c.how;
            break;
        case Attack::None:
            // That nothing happens can only be shown by letting the whole time pass, so this case
            // has no early exit.
            Seconds(4);
            EXPECT_EQ(Hero().health, before) << c.how;
            break;
    }

    // The cast drops the fraction of the health, so the added 1 keeps the blow above it: 80.6
    // health takes 81 damage.
    monster.TakeDamage(static_cast<int>(monster.health) + 1, HitSource::Bullet, HitType::Normal, &Hero(), true);
    Seconds(0.05f);
    EXPECT_TRUE(monster.IsDead());
    // Death and leaving the room are separate steps: the monster already counts as dead above,
    // while its body may stay listed for up to 2 more seconds.
    EXPECT_TRUE(Within(2, [&] { return !InRoom(monster); })) << "the run takes the body back after its death";
}

INSTANTIATE_TEST_SUITE_P(
    Species, RegularMonsterTest,
    testing::Values(SpeciesCase{1, "the dummy hurts nobody", {0, 0, 1}, Attack::None},
                    SpeciesCase{101, "the tutorial target hurts nobody", {0, 0, 1}, Attack::None},
                    SpeciesCase{2, "touches the hero standing at its side", {0, 0, -1.4f}, Attack::Hurts},
                    SpeciesCase{3, "touches the hero standing at its side", {0, 0, -1.4f}, Attack::Hurts},
                    SpeciesCase{4, "walks, then fires at the hero", {1, 0, 1.5f}, Attack::Hurts},
                    SpeciesCase{5, "walks, then fires at the hero", {-1, 0, 1.5f}, Attack::Hurts},
                    SpeciesCase{6, "jumps, then fires four ways", {0, 0, 1.5f}, Attack::Fires},
                    SpeciesCase{12, "chases the hero", {1, 0, 2}, Attack::Hurts},
                    SpeciesCase{112, "chases the hero", {1, 0, 2}, Attack::Hurts},
                    SpeciesCase{13, "walks, then fires at the hero", {1, 0, 1.5f}, Attack::Hurts},
                    SpeciesCase{14, "walks, then fires at the hero", {-1, 0, 1.5f}, Attack::Hurts},
                    SpeciesCase{15, "walks, then fires at the hero", {1, 0, 1.5f}, Attack::Hurts},
                    SpeciesCase{16, "chases, then swings three shots", {0, 0, 2}, Attack::Hurts},
                    SpeciesCase{22, "flies at the hero and fires", {1, 0, 3}, Attack::Hurts},
                    SpeciesCase{32, "flies at the hero and fires a fan", {-1, 0, 3}, Attack::Hurts},
                    SpeciesCase{25, "runs, then dashes at the hero", {0, 0, 2.5f}, Attack::Hurts},
                    SpeciesCase{35, "runs, then dashes at the hero", {0, 0, 2.5f}, Attack::Hurts},
                    SpeciesCase{26, "burrows, comes up by the hero, chases", {1, 0, 2}, Attack::Hurts},
                    SpeciesCase{36, "burrows, comes up and fires", {1, 0, 2}, Attack::Hurts},
                    SpeciesCase{33, "rests, walks near the hero, fires", {1, 0, 2}, Attack::Hurts}),
    Name);

// With the hero dead every species but the dummies stands in its idle state, whatever it was doing.
TEST_F(MonsterRoomTest, EverySpeciesParksInIdleWhileTheHeroIsDead) {
    EnterRoom();
    const std::vector<int> ids{2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 22, 25, 26, 32, 33, 35, 36, 112};
    std::vector<EnemyBase*> monsters;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // A grid of six columns and rows 1.2 apart, to spread the monsters out. Both i % 6 and i /
        // 6 are whole-number results before the cast: i = 7 gives column 1, row 1, so x = -1.3 and
        // z = 1.7.
        const float x = -2.2f + static_cast<float>(i % 6) * 0.9f;
        monsters.push_back(&Spawn(ids[i], {x, 0, 0.5f + static_cast<float>(i / 6) * 1.2f}));
    }
    Seconds(3);  // each well into its graph
    // Only the flag is set, with no damage dealt, so the graphs have to react to the flag itself
    // within the next half second.
    Hero().isDead = true;
    Seconds(0.5f);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(StateOf<IdleState>(*monsters[i]), nullptr) << "monster " << ids[i];
    }
}

// Its split: two creeps of row 112 within 0.75 of the corpse, summons of the room that chase the hero in turn.
TEST_F(MonsterRoomTest, TheBlobSplitsIntoTwoChasingCreeps) {
    EnterRoom();
    EnemyBase& blob = Spawn(12, {0, 0, 2});
    // Copied before the kill, so the creeps are measured from where the blob stood when its health
    // ran out.
    const engine::Vector3 at = blob.transform().position();
    blob.health = 0;
    Seconds(0.1f);
    std::vector<EnemyBase*> creeps;
    for (const auto& held : Run().listMonster) {
        auto* creep = held ? held->GetComponent<EnemyBase>() : nullptr;
        // The dead blob may still be listed at this point, so it is left out of the count.
        if (creep && creep != &blob) creeps.push_back(creep);
    }
    ASSERT_EQ(creeps.size(), 2u);
    for (EnemyBase* creep : creeps) {
        EXPECT_NE(dynamic_cast<Monster_112*>(creep), nullptr);
        EXPECT_EQ(creep->unitType, UnitType::Summon);
        EXPECT_LE(engine::math::Distance(creep->transform().position(), at), 0.75f + 1e-3f);
    }
    // Read after the split, so only harm done from here on counts as the creeps' attack.
    const float before = Hero().health;
    EXPECT_TRUE(Within(6, [&] { return Hero().health < before; })) << "the creeps run at the hero";
}

// A mole killed underground comes back up where it is, shown, and leaves no crack mark behind.
TEST_F(MonsterRoomTest, AMoleKilledUndergroundComesUpAndLeavesNoMark) {
    EnterRoom();
    EnemyBase& mole = Spawn(26, {1, 0, 2});
    BurrowState* burrow = nullptr;
    // The assignment inside the condition keeps the state for later use. Waiting for a mark as
    // well means the burrow has really begun, and that the pointer is not null afterwards.
    ASSERT_TRUE(Within(4, [&] { return (burrow = StateOf<BurrowState>(mole)) && !burrow->mark.empty(); }));
    Seconds(0.8f);  // down under the floor
    // The same state object must still be running, or the kill below would hit a mole that has
    // already come up.
    ASSERT_EQ(StateOf<BurrowState>(mole), burrow);
    // A copy of the references, so the check after the death does not depend on what the state
    // does to its own list when it ends.
    const std::vector<engine::LifeRef<engine::GameObject>> marks = burrow->mark;
    mole.health = 0;
    Seconds(0.05f);
    EXPECT_TRUE(mole.IsDead());
    for (const auto& held : marks) EXPECT_FALSE(held) << "the crack mark went back to its pool";
    EXPECT_TRUE(mole.isVisible);
}

}  // namespace
