/*
 * Drives attack states by hand through a fake monster and checks what they asked of it. A test
 * enters a state, plays the animation's signals itself, then reads what the fake weapon and
 * monster recorded. HitFrame() plays the hit together with an end signal, RunHitCallback() the hit
 * alone and EndAttack() the end alone, so the choice between them decides which moment can be
 * observed. Completion is read from stateComplete, and entering another state gives the tested one
 * its exit, where resets and late callbacks are checked.
 */
#include "MonsterStateTest.h"
#include "enemies/states/BreathFireState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/InvincibleState.h"
#include "enemies/states/MeleeState.h"
#include "enemies/states/ShootBulletContinuousState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/ShootBulletWithDelayState.h"
#include "enemies/states/ShootRandomDirectionState.h"
#include "enemies/states/ShowDirectionLineState.h"
#include "enemies/states/SummonMeteorState.h"
#include "engine/render/ParticleSystem.h"

namespace {

class AttackStatesTest : public MonsterStateTest {
protected:
    // Adds a new idle state on every call. It serves as somewhere to go, so that the state under
    // test gets its exit.
    IdleState& Rest() { return monster->Add<IdleState>(10); }
};

TEST_F(AttackStatesTest, VolleyFiresAtTheHitFrameAndCompletesAtTheEnd) {
    const engine::GameObject& own = Template("Bullet_Own");
    const engine::GameObject& named = Template("Bullet_Named");
    monster->ownBullet = &own;
    monster->namedBullet = &named;
    monster->hero.position = {3, 0, 0};
    struct Case {
        bool autoAim;
        const char* bulletName;
        const engine::GameObject* expected;
    };
    // The first case aims and expects the monster's own bullet, the second keeps its facing and
    // expects the named one. Both run on the same monster, so the facing and the recorded volleys
    // are put back at the start of each round.
    for (const Case c : {Case{true, "", &own}, Case{false, "Bullet_Named", &named}}) {
        SCOPED_TRACE(c.bulletName);
        monster->facing = {0, 0, 1};
        monster->weapon.volleys.clear();
        int exits = 0;
        auto& volley = monster->Add<ShootBulletState>(monster->weapon, 1, 0, std::vector<int>{90}, c.autoAim, "Cast",
                                                      c.bulletName, false, [&] { ++exits; });
        Enter(volley);
        EXPECT_EQ(monster->rangeAttacks.back(), "Cast");
        EXPECT_TRUE(monster->weapon.volleys.empty());  // nothing before the hit frame
        monster->HitFrame();
        ASSERT_EQ(monster->weapon.volleys.size(), 1u);
        const FakeWeapon::Volley& shot = monster->weapon.volleys[0];
        EXPECT_EQ(shot.numberOfBullet, 1);
        EXPECT_EQ(shot.angles, std::vector<int>{90});
        EXPECT_EQ(shot.bullet, c.expected);
        EXPECT_EQ(shot.position, monster->FirePosition());
        // The hero stands on the +x side while the facing starts along z. Aiming therefore brings
        // x close to 1 and no aiming leaves it at 0, and one comparison with the flag covers both
        // cases.
        EXPECT_EQ(monster->facing.x > 0.99f, c.autoAim);  // aimed at the hero first
        EXPECT_TRUE(volley.stateComplete);
        // Completion stays set until the state is left. The exit clears it, ready for another
        // visit, and runs the exit callback once.
        Enter(Rest());
        EXPECT_FALSE(volley.stateComplete);
        EXPECT_EQ(exits, 1);
    }
}

// A callback from a visit that has ended changes nothing: the late end of the attack does not complete the next
// visit in advance, and a late hit frame fires nothing.
TEST_F(AttackStatesTest, AttackCallbacksEndWithTheirVisit) {
    auto& volley = monster->Add<ShootBulletState>(monster->weapon, 1, 0, std::vector<int>{90}, false, "", "", false);
    auto& rest = Rest();
    Enter(volley);
    Enter(rest);
    // The volley has been left already, so these two signals stand for an animation that outlives
    // its state.
    monster->HitFrame();
    monster->EndAttack();
    EXPECT_TRUE(monster->weapon.volleys.empty());
    EXPECT_FALSE(volley.stateComplete);
    EXPECT_FALSE(monster->HasAttackCallbacks());

    // Entering again shows whether the late end signal was remembered. No hit frame is played in
    // this visit, so nothing in it could complete the state.
    Enter(volley);
    Frames(1);
    EXPECT_FALSE(volley.stateComplete);
}

TEST_F(AttackStatesTest, FrozenAtEntryAttacksWhenTheFreezeEnds) {
    auto& volley = monster->Add<ShootBulletState>(monster->weapon, 1, 0, std::vector<int>{90}, false, "", "", false);
    // Entry while frozen must put the attack off, not drop it: 30 frozen frames ask for nothing,
    // and the first frame after the thaw asks for it.
    monster->frozen = true;
    Enter(volley);
    Frames(30);
    EXPECT_TRUE(monster->rangeAttacks.empty());
    monster->frozen = false;
    Frames(1);
    ASSERT_EQ(monster->rangeAttacks.size(), 1u);
    Frames(5);
    EXPECT_EQ(monster->rangeAttacks.size(), 1u);  // asked for once
    monster->HitFrame();
    EXPECT_EQ(monster->weapon.volleys.size(), 1u);
    EXPECT_TRUE(volley.stateComplete);
}

// Each animation signals its end twice (after the hit frame and when it leaves the attack), yet a burst of 5 is
// five shots; the attack is asked for every frame until then, and not after the visit.
TEST_F(AttackStatesTest, ContinuousBurstOfFiveFiresFive) {
    auto& burst = monster->Add<ShootBulletContinuousState>(monster->weapon, 5, 0, "Shoot");
    auto& rest = Rest();
    Enter(burst);
    // Seven rounds are two more than the burst needs, so the last two must fire nothing. Each
    // round gives two end signals, so counting ends instead of hits would reach five already in
    // the third round.
    for (int shot = 0; shot < 7; ++shot) {
        Frames(3);
        monster->HitFrame();
        monster->EndAttack();
    }
    EXPECT_EQ(monster->weapon.frontShots, 5);
    EXPECT_EQ(burst.count, 5);
    Frames(1);
    EXPECT_TRUE(burst.stateComplete);
    EXPECT_GE(monster->aims, 1);

    const std::size_t asked = monster->rangeAttacks.size();
    Frames(5);
    EXPECT_EQ(monster->rangeAttacks.size(), asked);  // the routine ended with the burst
    Enter(rest);
    // The exit puts the count back to 0. Without that, a second visit would start with its five
    // shots already spent.
    EXPECT_EQ(burst.count, 0);
    EXPECT_FALSE(burst.stateComplete);
}

TEST_F(AttackStatesTest, ContinuousBurstRoutineEndsWithTheVisit) {
    auto& burst = monster->Add<ShootBulletContinuousState>(monster->weapon, 5, 0, "Shoot");
    Enter(burst);
    Frames(2);
    Enter(Rest());
    // Taken after the exit, so requests made during the two frames of the visit are not held
    // against the state. Any growth from here on would mean the routine is still running.
    const std::size_t asked = monster->rangeAttacks.size();
    Frames(10);
    EXPECT_EQ(monster->rangeAttacks.size(), asked);
    monster->HitFrame();
    EXPECT_EQ(monster->weapon.frontShots, 0);
}

TEST_F(AttackStatesTest, DelayedVolleyAimsFirstAndPassesItsPauses) {
    monster->hero.position = {-2, 0, 0};
    auto& volley =
        monster->Add<ShootBulletWithDelayState>(monster->weapon, 2, 100, 300, std::vector<int>{45, 135}, "Cast");
    Enter(volley);
    // Aiming happens at entry, before the hit frame. With the hero on the -x side the facing has
    // to turn to about -1.
    EXPECT_EQ(monster->aims, 1);
    EXPECT_LT(monster->facing.x, -0.99f);
    monster->HitFrame();
    ASSERT_EQ(monster->weapon.delayedVolleys.size(), 1u);
    EXPECT_EQ(monster->weapon.delayedVolleys[0].numberOfBullet, 2);
    // The outer parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(monster->weapon.delayedVolleys[0].angles, (std::vector<int>{45, 135}));
    EXPECT_TRUE(volley.stateComplete);
}

TEST_F(AttackStatesTest, RandomDirectionCompletesOnceEveryShotHasLeft) {
    struct Case {
        int delay;
        int shotsToComplete;
    };
    // With no delay the first reported shot is enough to complete; with a delay of 200 all four
    // have to be reported.
    for (const Case c : {Case{0, 1}, Case{200, 4}}) {
        SCOPED_TRACE(c.delay);
        monster->weapon.randomPatterns.clear();
        auto& spray = monster->Add<ShootRandomDirectionState>(monster->weapon, 4, 30, 150, c.delay, "", nullptr);
        Enter(spray);
        monster->HitFrame();
        ASSERT_EQ(monster->weapon.randomPatterns.size(), 1u);
        auto& pattern = monster->weapon.randomPatterns[0];
        EXPECT_EQ(pattern.minAngle, 30);
        EXPECT_EQ(pattern.maxAngle, 150);
        // Each round runs a frame before its shot. With a delay of 200, frames one to four see 0,
        // 1, 2 and 3 shots and stay incomplete, and the frame after the loop sees the fourth and
        // completes.
        for (int shot = 1; shot <= c.shotsToComplete; ++shot) {
            Frames(1);
            EXPECT_FALSE(spray.stateComplete);
            monster->weapon.FireNextRandomShot(pattern);
        }
        Frames(1);
        EXPECT_TRUE(spray.stateComplete);

        // A second visit starts afresh: it completes only when its own volley has left.
        Enter(Rest());
        // No hit frame is played in this visit, so the four shots counted in the first one are all
        // that could complete it. They must not carry over.
        Enter(spray);
        Frames(1);
        EXPECT_FALSE(spray.stateComplete);
        Enter(Rest());
    }
}

TEST_F(AttackStatesTest, RandomDirectionShotsAfterTheVisitCountNothing) {
    bool stop = false;
    auto& spray = monster->Add<ShootRandomDirectionState>(monster->weapon, 3, 0, 360, 100, "", [&] { return stop; });
    Enter(spray);
    monster->HitFrame();
    // The reference is kept past the exit on purpose: it stands for the shots of a volley that the
    // gun still has to fire after the monster has moved on.
    auto& pattern = monster->weapon.randomPatterns[0];
    EXPECT_TRUE(monster->weapon.FireNextRandomShot(pattern));
    stop = true;
    EXPECT_FALSE(monster->weapon.FireNextRandomShot(pattern));  // the species' break condition reaches the gun
    Enter(Rest());
    // The break condition is lifted again, so that the end of the visit is the one thing left that
    // can keep this shot from being counted. The count still reads 1 because leaving the state
    // does not clear it.
    stop = false;
    monster->weapon.FireNextRandomShot(pattern);
    EXPECT_EQ(spray.count, 1);  // the shot after the visit counted nothing
}

// The swing replaces the hit-frame handler: a volley's closure from an earlier visit does not fire at the swing.
TEST_F(AttackStatesTest, MeleeSwitchesItsDetectorForTheSwingOnly) {
    auto& volley = monster->Add<ShootBulletState>(monster->weapon, 1, 0, std::vector<int>{90}, false, "", "", false);
    auto& swing = monster->Add<MeleeState>("Slash");
    // Visited first so that a hit-frame handler of the volley has been set before the swing
    // begins.
    Enter(volley);
    Enter(swing);
    EXPECT_EQ(monster->animations.back(), "Slash");
    // The hit alone, without the end signal that HitFrame() adds: the detector is on between the
    // two moments, and this is the way to see it on.
    monster->RunHitCallback();
    EXPECT_TRUE(monster->melee);
    EXPECT_TRUE(monster->weapon.volleys.empty());
    monster->EndAttack();
    EXPECT_FALSE(monster->melee);
    EXPECT_TRUE(swing.stateComplete);
    Enter(volley);
    EXPECT_FALSE(swing.stateComplete);

    // Interrupted between the hit frame and the end of the attack: the detector goes off with the visit.
    Enter(swing);
    monster->RunHitCallback();
    Enter(volley);
    EXPECT_FALSE(monster->melee);
}

TEST_F(AttackStatesTest, MeleeWithoutADetectorHurtsNobodyAndStillCompletes) {
    monster->hasMeleeDetector = false;
    auto& swing = monster->Add<MeleeState>("");
    Enter(swing);
    EXPECT_TRUE(monster->animations.empty());
    // Hit and end arrive together here. The missing detector must not keep the end from completing
    // the state, or the monster would stay in its swing.
    monster->HitFrame();
    EXPECT_TRUE(swing.stateComplete);
}

TEST_F(AttackStatesTest, FlameBurnsFromTheHitFrameToTheEnd) {
    engine::GameObject& holder = scene.CreateGameObject("Flame");
    // The particle system sits on a child while the state is given the parent, so the state has to
    // look for the flame below the holder.
    engine::GameObject& jet = scene.CreateGameObject("Jet", &holder.transform());
    auto& flame = jet.AddComponent<engine::ParticleSystem>();
    // Stopped beforehand, so that any emission seen later was started by the state.
    flame.Stop();
    int exits = 0;
    auto& breath = monster->Add<BreathFireState>(&holder, 0, "Breath", [&] { ++exits; });
    Enter(breath);
    EXPECT_FALSE(flame.isEmitting());
    monster->RunHitCallback();
    EXPECT_TRUE(flame.isEmitting());
    monster->EndAttack();
    EXPECT_FALSE(flame.isEmitting());
    EXPECT_TRUE(breath.stateComplete);

    Enter(Rest());
    Enter(breath);
    monster->RunHitCallback();
    Enter(Rest());  // left while burning: the flame goes out
    EXPECT_FALSE(flame.isEmitting());
    // One exit for the visit that ran to its end and one for the visit cut short: the callback
    // does not depend on completion.
    EXPECT_EQ(exits, 2);
}

TEST_F(AttackStatesTest, AimLineShowsForItsTime) {
    auto& line = monster->Add<ShowDirectionLineState>(2, 10, 1.0f);
    Enter(line);
    Seconds(0.5f);
    EXPECT_NEAR(line.time, 0.5f, 0.02f);
    // Half a second is 30 frames at 60 a second, with one draw per frame. The tolerance of 0.02 on
    // the time above is slightly more than one frame.
    EXPECT_EQ(monster->lineDraws, 30);
    Enter(Rest());
    EXPECT_EQ(monster->lineDisposals, 1);
    EXPECT_EQ(line.time, 0);
}

// Adds the meteor and warning templates and puts the hero away from the origin, so that a target
// point on the hero cannot be mistaken for a default position.
class MeteorTest : public AttackStatesTest {
protected:
    void SetUp() override {
        AttackStatesTest::SetUp();
        meteor = &Template("Meteor");
        mark = &Template("Warning");
        monster->hero.position = {2, 0, 5};
    }
    SummonMeteorState& Rain(SummonMeteorState::LandingAction action) {
        // The range 5 to 8 excludes its upper end: a visit drops 5, 6 or 7 meteors.
        return monster->Add<SummonMeteorState>(5, 8, meteor, "Summon", mark, std::move(action));
    }
    const engine::GameObject* meteor = nullptr;
    const engine::GameObject* mark = nullptr;
    // Copies of the state's handles to its warning marks. A handle turns false once its object is
    // gone, so a mark can be checked without keeping it alive.
    std::vector<engine::LifeRef<engine::GameObject>> marks;
};

TEST_F(MeteorTest, RainFallsOnTheHeroAndTheFirstLandingRunsTheActionOnce) {
    std::vector<engine::Vector3> landings;
    auto& rain = Rain([&](const engine::Vector3& point) { landings.push_back(point); });
    // The number of meteors is drawn at random, so ten visits are made to try several counts. They
    // also show that the right to run the action is renewed at each entry.
    for (int visit = 0; visit < 10; ++visit) {
        monster->meteors.clear();
        Enter(rain);
        monster->HitFrame();
        const std::size_t count = monster->meteors.size();
        EXPECT_GE(count, 5u);
        EXPECT_LE(count, 7u);
        ASSERT_EQ(rain.listTargetPosition.size(), count);
        EXPECT_EQ(rain.listTargetPosition[0], monster->hero.position);  // the first exactly on the hero
        for (std::size_t i = 1; i < count; ++i) EXPECT_EQ(monster->pointQueries.back().maxDistance, 3);
        for (std::size_t i = 0; i < count; ++i) {
            const FakeMonster::Meteor& m = monster->meteors[i];
            EXPECT_GE(m.position.y, 10);
            EXPECT_LT(m.position.y, 20);
            EXPECT_EQ(m.position.x, rain.listTargetPosition[i].x);
            ASSERT_TRUE(rain.listMark[i]);
            EXPECT_EQ(rain.listMark[i]->transform().position(),
                      engine::Vector3(m.position.x, 0.1f, rain.listTargetPosition[i].z));
        }
        EXPECT_TRUE(rain.stateComplete);
        Enter(Rest());  // the meteors land after the attack is over
        marks = rain.listMark;
        // Landings are played in list order, so the first is the meteor aimed at the hero, and its
        // point is the one passed to the action.
        for (const auto& m : monster->meteors) m.onLanded();
        EXPECT_FALSE(marks[0]);  // every landing clears its mark
        EXPECT_FALSE(marks[count - 1]);
    }
    // Ten visits with at least five meteors make 50 landings or more, yet the action ran 10 times.
    ASSERT_EQ(landings.size(), 10u);  // once per visit, with the first landing point
    EXPECT_EQ(landings[0], monster->hero.position);
}

TEST_F(MeteorTest, MeteorsLandingAfterTheSummonerDiedDoNothingButClearTheirMarks) {
    int actions = 0;
    auto& rain = Rain([&](const engine::Vector3&) { ++actions; });
    Enter(rain);
    monster->HitFrame();
    marks = rain.listMark;
    // Death is set without leaving the state, so the landing callbacks themselves have to notice
    // it.
    monster->dead = true;
    for (const auto& m : monster->meteors) m.onLanded();
    EXPECT_EQ(actions, 0);
    for (const auto& handle : marks) EXPECT_FALSE(handle);
}

TEST_F(MeteorTest, DeathClearsTheMarksOfMeteorsStillFalling) {
    auto& rain = Rain(nullptr);
    Enter(rain);
    monster->HitFrame();
    marks = rain.listMark;
    monster->dead = true;
    // No landing is played here. Marks are normally cleared as meteors land, so for a dead monster
    // the exit has to clear them itself.
    Enter(Rest());
    for (const auto& handle : marks) EXPECT_FALSE(handle);
}

TEST_F(AttackStatesTest, ShieldHoldsForItsDurationAndCompletesHalfASecondLater) {
    std::vector<std::string> journal;
    float shieldedTime = 0;
    auto& shield = monster->Add<InvincibleState>(
        5, "Shield", [&] { journal.push_back("start"); }, [&](float dt) { shieldedTime += dt; },
        [&] { journal.push_back("done"); });
    Enter(shield);
    EXPECT_TRUE(monster->invincible);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});  // at entry, so a threshold flag is set at once
    Seconds(4.9f);
    EXPECT_TRUE(monster->invincible);
    Seconds(0.2f);
    EXPECT_FALSE(monster->invincible);
    EXPECT_FALSE(shield.stateComplete);
    EXPECT_NEAR(shieldedTime, 5, 0.05f);
    // The shield ends at 5 s and completion follows at 5.5 s. The checks fall at 4.9, 5.1 and 5.6
    // s, one on either side of each moment.
    Seconds(0.5f);
    EXPECT_TRUE(shield.stateComplete);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "done"}));
    // The per-frame callback belongs to the shield, not to the visit: its total stays at 5
    // although the state is still entered.
    Seconds(1);
    EXPECT_NEAR(shieldedTime, 5, 0.05f);
}

TEST_F(AttackStatesTest, ShieldLeftEarlyEndsAtOnce) {
    int done = 0;
    float shieldedTime = 0;
    auto& shield = monster->Add<InvincibleState>(
        5, "", nullptr, [&](float dt) { shieldedTime += dt; }, [&] { ++done; });
    Enter(shield);
    Seconds(1);
    Enter(Rest());
    EXPECT_FALSE(monster->invincible);
    const float atExit = shieldedTime;
    // Together with the first second this passes the 5.5 s at which an uninterrupted shield
    // completes, so a timer that survived the exit would show in the checks below.
    Seconds(6);
    EXPECT_EQ(shieldedTime, atExit);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(shield.stateComplete);
}

}  // namespace
