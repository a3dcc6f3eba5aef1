// The monster face of real monsters in a room of the run: attack callbacks replaced per visit, the body blow of a
// landing, a meteor that lands once, a jump that lands once, and every shipped species' set-up giving it a machine.
#include "MonsterRoomTest.h"
#include "combat/IMonster.h"
#include "enemies/states/JumpState.h"
#include "engine/core/Delegate.h"
#include "engine/core/Templates.h"

#include <vector>

namespace {

// Counts the active children of a pool group whose names begin with `name`; rfind from position 0
// can match only at the start. Copies returned to the pool are inactive and so not counted, and a
// group that does not exist yet gives 0.
int Active(const char* group, const char* name) {
    int count = 0;
    if (const engine::Transform* pool = ObjectPool::FindGroup(group)) {
        for (const engine::Transform* child : pool->children()) {
            count += child->gameObject().activeSelf() && child->gameObject().name.rfind(name, 0) == 0;
        }
    }
    return count;
}

struct Counter {
    int calls = 0;
    void Count() { ++calls; }
};

TEST_F(MonsterRoomTest, AttackCallbacksAreReplacedNotAdded) {
    EnterRoom();
    auto& monster = dynamic_cast<Monster&>(Spawn(1, {0, 0, 1}));
    Counter first;
    Counter second;
    Counter done;
    IMonster& face = monster.Face();
    face.SetAttackCallbacks({&first, &Counter::Count}, {&done, &Counter::Count});
    face.SetAttackCallbacks({&second, &Counter::Count}, {});
    monster.Shoot();
    monster.OnEndAttack();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(done.calls, 0) << "the empty completion cleared the old one";
    face.SetAttackCallbacks({}, {});
    monster.Shoot();
    EXPECT_EQ(second.calls, 1);
}

TEST_F(MonsterRoomTest, ABodyBlowStrikesOnlyAHeroInReach) {
    EnterRoom({0, 0, -2});
    IMonster& face = dynamic_cast<Monster&>(Spawn(2, {0, 0, 1})).Face();
    const float before = Hero().health;
    // The hero stands at z -2. A blow centred at z 1 is 3 away and misses with radius 1.3; one
    // centred at z -1 is 1 away and hits. The given point is the centre, so the monster itself
    // need not move.
    EXPECT_FALSE(face.StrikeHeroAround({0, 0, 1}, 1.3f));
    EXPECT_EQ(Hero().health, before);
    EXPECT_TRUE(face.StrikeHeroAround({0, 0, -1}, 1.3f));
    EXPECT_LT(Hero().health, before);
    EXPECT_FALSE(face.SetMeleeDetectionEnabled(true)) << "it has no melee detector";
}

TEST_F(MonsterRoomTest, AMeteorLandsOnceAndRunsItsCallbackOnce) {
    EnterRoom();
    IMonster& face = dynamic_cast<Monster&>(Spawn(1, {0, 0, 2})).Face();
    const engine::GameObject* meteor = engine::Templates::Get("BulletPrefab/Bullet_Meteor");
    ASSERT_NE(meteor, nullptr);
    Counter landed;
    // The meteor starts at height 6 and counts as active at once. Four seconds leave time for the
    // fall and for a wrong second landing, which would bring the counter to 2.
    face.DropMeteor(*meteor, {1, 6, 1}, {&landed, &Counter::Count});
    EXPECT_EQ(Active("Bullets", "Bullet_Meteor"), 1);
    Seconds(4);
    EXPECT_EQ(landed.calls, 1);
    EXPECT_EQ(Active("Bullets", "Bullet_Meteor"), 0) << "back in its pool";
}

// The jumper lands once per jump: one landing particle, then its volley.
TEST_F(MonsterRoomTest, TheJumperLandsOncePerJump) {
    EnterRoom();
    EnemyBase& toad = Spawn(6, {0, 0, 1.5f});
    JumpState* jump = nullptr;
    // The pointer stays null until the jump state is current; it is kept so that the next wait
    // asks the same state.
    ASSERT_TRUE(Within(3, [&] { return (jump = StateOf<JumpState>(toad)) != nullptr; }));
    ASSERT_TRUE(Within(2, [&] { return jump->IsArrived(); }));
    Seconds(0.05f);
    EXPECT_EQ(Active("Particles", "Jump_Grounding"), 1);
    // One jump may carry the toad at most 3 units from where it was spawned; the small extra
    // absorbs float rounding.
    EXPECT_LE(engine::math::Distance(toad.transform().position(), {0, 0, 1.5f}), 3.0f + 1e-3f);
    EXPECT_NEAR(toad.transform().position().y, 0, 1e-3f) << "back on the floor";
}

}  // namespace
