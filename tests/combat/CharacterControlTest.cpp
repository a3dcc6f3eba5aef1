// The hero in a small room: steered by the joystick, firing by itself when it stands still, taking damage at most
// once a second, with its invulnerability windows, perks, potion heal, experience, death and revive.

#include "combat/CharacterControl.h"

#include "HeroTestSupport.h"
#include "combat/MoveControl.h"
#include "core/ConfigAbility.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using combat_test::HeroTest;
using combat_test::TestEntity;
using combat_test::TestHero;
using Invulnerability = CharacterControl::Invulnerability;

// Each test sets up a hero through the fixture, steps scene time with Seconds and Frames, and
// reads the result from the hero's public state. Steering goes in through the joystick's events,
// while stats are written to base cells, which reach derived values such as attackSpeed and
// dodgePercent through Recalculate. Volleys are counted by the test hero, so firing is measured by
// comparing that count before and after a wait. Tests that loop over cases destroy the hero and
// step on before the next case, so no timer, window or callback carries over.
TEST_F(HeroTest, TheJoystickMovesTheHeroAndAWallStopsIt) {
    // The wall spans x from -3 to 3, so the hero still meets it after drifting to x = 2.5. Its
    // near face is at 3 - 0.3 = 2.7, and a body of radius 0.3 must stop by z = 2.4. Two seconds at
    // 5 units a second would otherwise carry it to about 10.
    Wall("WallAhead", {0, 0.6f, 3}, {6, 1.2f, 0.6f});
    TestHero& hero = Hero();
    Frames();  // the pad starts (and resets) first
    joystick->onJoystickPressed.Invoke();
    joystick->onJoystickDrag.Invoke({1, 0});
    Seconds(0.5f);
    EXPECT_NEAR(hero.transform().position().x, 2.5f, 0.2f) << "5 units a second to the right";
    EXPECT_TRUE(hero.isMoving);

    joystick->onJoystickDrag.Invoke({0, 1});
    Seconds(2);
    const float z = hero.transform().position().z;
    EXPECT_GT(z, 1.5f);
    EXPECT_LT(z, 3 - 0.3f - 0.3f) << "the wall's near face less the body's radius";

    joystick->onJoystickRelease.Invoke();
    // Taken at once after the release and compared exactly later, so even a short glide to a halt
    // would fail.
    const engine::Vector3 stopped = hero.transform().position();
    Seconds(0.5f);
    EXPECT_FALSE(hero.isMoving);
    EXPECT_EQ(hero.transform().position(), stopped);
}

TEST_F(HeroTest, StandingStillItFiresAtTheNearestTargetItCanSee) {
    // The cover spans x -3 to -1 around z = 2. The line from the hero at the origin to the hidden
    // monster crosses z = 2 at x = -1.33, inside it. That monster is 3.6 away and the visible one
    // 4.6, so choosing by distance alone would pick the wrong one.
    Wall("Cover", {-2, 0.6f, 2}, {2, 1.2f, 0.4f});
    TestEntity& hidden = Monster({-2, 0, 3});  // nearer, behind the cover
    TestEntity& seen = Monster({3.5f, 0, 3});
    TestHero& hero = Hero();
    hero.FindTarget();
    EXPECT_EQ(hero.GetTarget(), &seen);

    Seconds(2);
    EXPECT_GT(hero.volleys, 2);
    EXPECT_FALSE(seen.hits.empty());
    EXPECT_TRUE(hidden.hits.empty());

    // moving stops the loop: the attack state finishes and nothing more is fired
    joystick->onJoystickPressed.Invoke();
    joystick->onJoystickDrag.Invoke({0, -1});
    // An attack begun before the press may still be playing; 0.6 s outlasts the 0.5 s clip, so the
    // count taken next is final for as long as the hero moves.
    Seconds(0.6f);
    const int volleys = hero.volleys;
    Seconds(1);
    EXPECT_EQ(hero.volleys, volleys);
    // releasing starts it again
    joystick->onJoystickRelease.Invoke();
    Seconds(1);
    EXPECT_GT(hero.volleys, volleys);
}

TEST_F(HeroTest, TheFireRateFollowsTheAttackSpeed) {
    // a 0.5 s attack clip: one volley per play, played at attackSpeedPercent / 100
    for (const int percent : {100, 200}) {
        TestHero& hero = Hero();
        Monster({0, 0, 4});
        hero.stats.attackSpeedPercent.baseValue = percent;
        hero.Recalculate();
        EXPECT_FLOAT_EQ(hero.attackSpeed, percent / 100.0f);
        Seconds(0.1f);
        const int before = hero.volleys;
        Seconds(3);
        // At 100 percent a 0.5 s clip gives 2 volleys a second, 6 in 3 s; at 200 percent it gives
        // 12. The tolerance of one covers where in a clip the count began.
        EXPECT_NEAR(hero.volleys - before, 6 * percent / 100, 1) << percent;
        scene.Destroy(hero.gameObject());
        Frames();
    }
}

// The one-second window is opened by a hit that takes health, not by a dodged one: in the last
// case the dodge at 0 leaves 1000, and the hit 0.3 s later still lands for 900.
TEST_F(HeroTest, HealthFallsAtMostOnceASecondAndOnlyForAHitThatLanded) {
    struct Step {
        float at;      // seconds after the first hit
        int dodge;     // percent
        float health;  // after the hit
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"two hits 0.5 s apart", {{0, 0, 900}, {0.5f, 0, 900}}},
        {"two hits 1.1 s apart", {{0, 0, 900}, {1.1f, 0, 800}}},
        {"a dodged hit then a real one", {{0, 100, 1000}, {0.3f, 0, 900}}},
    };
    for (const Case& c : cases) {
        TestHero& hero = Hero();
        hero.stats.damageResist.baseValue = 0;
        float elapsed = 0;
        for (const Step& step : c.steps) {
            // Step times count from the first hit, so only the difference from the previous step
            // is waited.
            Seconds(step.at - elapsed);
            elapsed = step.at;
            // Dodge is set to 0 or 100 percent only, which keeps the random roll out of the
            // result.
            hero.stats.dodgePercent.baseValue = step.dodge;
            hero.Recalculate();
            hero.TakeDamage(100, HitSource::Bullet, HitType::Normal, nullptr, false);
            EXPECT_FLOAT_EQ(hero.health, step.health) << c.name << " at " << step.at;
        }
        scene.Destroy(hero.gameObject());
        Frames();
    }
}

// Each kind of window keeps its own end, and invincible holds while one of them is open. Revive
// runs from 0 to 2 s and the room clear from 1 to 4 s, so the checks at 2.5 s and 4.1 s fall on
// either side of the second end.
TEST_F(HeroTest, InvulnerabilityWindowsOverlapWithoutCuttingEachOtherShort) {
    TestHero& hero = Hero();
    hero.InvincibleAfterRevive(2);
    Seconds(1);
    hero.StartInvulnerability(Invulnerability::RoomClear, 3);  // until 4 s
    Seconds(1.5f);
    EXPECT_FALSE(hero.IsInvulnerable(Invulnerability::Revive));
    EXPECT_TRUE(hero.invincible) << "the revive window ended; the room clear's runs on";
    hero.TakeDamage(100, HitSource::Bullet, HitType::Normal, nullptr, false);
    EXPECT_FLOAT_EQ(hero.health, 1000);
    Seconds(1.6f);
    EXPECT_FALSE(hero.invincible);

    // the star: 2 s windows, each starting 10 s after the end of the one before
    hero.abilityStats.invincibilityStar = 1;
    // Moves the star's last mark back 11 s, past its 10 s wait, so the next frames open a window
    // without the test waiting for it.
    hero.tempTime = engine::Time::time() - 11;
    Frames(2);
    EXPECT_TRUE(hero.IsInvulnerable(Invulnerability::Star));
    Seconds(2.1f);
    EXPECT_FALSE(hero.invincible);
    // About 11.9 s after the star began, just short of the 2 + 10 s at which the next window is
    // due; the further 0.4 s crosses that point.
    Seconds(9.8f);
    EXPECT_FALSE(hero.invincible);
    Seconds(0.4f);
    EXPECT_TRUE(hero.invincible);
}

// An ability of the test's own that adds to cells at install, as the catalogue's do.
class CellAbility : public Config::AbilityBase {
public:
    std::function<void(EntityBase&)> install;
    void Install(EntityBase& owner) override { install(owner); }
};
// The stack of 1 lets the ability be installed once. The function given here runs on the owner at
// install and adds to its base cells.
EntityBase::Ability Ability(int id, std::function<void(EntityBase&)> install) {
    auto ability = std::make_shared<CellAbility>();
    ability->id = id;
    ability->stack = 1;
    ability->install = std::move(install);
    return ability;
}

// What the perks derive from lost health stays out of the base cells that other abilities add to.
// Rage goes to hpToDamage and leaves damageBoostPercent at 30, while agility's 15 is added to the
// derived dodge over the base 20.
TEST_F(HeroTest, LostHealthPerksAddOnTopAndOverwriteNothing) {
    TestHero& hero = Hero();
    hero.InstallAbility(Ability(1, [](EntityBase& e) { e.stats.damageBoostPercent.baseValue += 30; }));
    hero.InstallAbility(Ability(2, [](EntityBase& e) { e.stats.dodgePercent.baseValue += 20; }));
    hero.InstallAbility(Ability(3, [](EntityBase& e) {
        e.abilityStats.fury = e.abilityStats.rage = e.abilityStats.grace = e.abilityStats.agility = 1;
    }));
    EXPECT_EQ(hero.abilityId, (std::vector<int>{1, 2, 3}));
    hero.health = 500;  // half of hp lost
    hero.Recalculate();
    EXPECT_EQ(hero.ReturnHealthLostPercent(), 50);
    EXPECT_EQ(hero.stats.damageBoostPercent.baseValue, 30);
    EXPECT_EQ(hero.stats.hpToDamage.baseValue, 60);
    EXPECT_EQ(hero.dodgePercent, 20 + 15);
    EXPECT_FLOAT_EQ(hero.attackSpeed, 1.2f);
    // rage counts through the outgoing damage: 40 + 30 % + 60 %
    EXPECT_EQ(hero.CalculateDamage({&hero, false, HitSource::Bullet}), 76);
    // recomputed, never accumulated
    hero.Recalculate();
    EXPECT_EQ(hero.dodgePercent, 35);
    EXPECT_EQ(hero.stats.damageBoostPercent.baseValue, 30);

    // a second install of a stack-1 ability changes nothing
    hero.InstallAbility(Ability(2, [](EntityBase& e) { e.stats.dodgePercent.baseValue += 20; }));
    // A second run of the install would have raised the base dodge to 40.
    EXPECT_EQ(hero.dodgePercent, 35);
    EXPECT_EQ(hero.abilityId.size(), 3u);
}

TEST_F(HeroTest, PotionRegenHealsAQuarterOfHpWithItsPercentAndFlatBonus) {
    struct Case {
        int percent, flat;
        bool grace;
        int expected;
    } cases[] = {
        {0, 0, false, 250}, {50, 0, false, 375}, {0, 10, false, 260}, {0, 0, true, 325},  // 50 % lost: grace adds 30 %
    };
    for (const Case& c : cases) {
        TestHero& hero = Hero();
        hero.stats.potionRegenHpPercent.baseValue = c.percent;
        hero.stats.potionRegenHp.baseValue = c.flat;
        hero.abilityStats.grace = c.grace ? 1 : 0;
        // Half health leaves room for the largest heal, 500 + 375 = 875, so the cap at 1000 can't
        // hide a wrong amount. It is set before Recalculate because grace depends on the health
        // lost.
        hero.health = 500;
        hero.Recalculate();
        hero.PotionRegen();
        EXPECT_FLOAT_EQ(hero.health, 500.0f + c.expected) << c.percent << " " << c.flat << " " << c.grace;
        scene.Destroy(hero.gameObject());
        Frames();
    }
}

TEST_F(HeroTest, ExperienceRaisesOneLevelPerCallAndStopsAtTheCap) {
    TestHero& hero = Hero();
    bool labelShown = true;
    HeroHooks::labelLevelEnable = [&](bool shown) { labelShown = shown; };
    hero.level = 1;
    hero.maxLevel = 3;
    hero.maxExp = 10;
    int choices = 0;
    const auto choose = [&] { ++choices; };
    // The arguments are the gain, the next level's requirement and the level-up callback. 25
    // against 10 raises one level and leaves 15, with 20 as the new requirement.
    hero.GainExp(25, 20, choose);  // enough for two levels: one now
    EXPECT_EQ(hero.level, 2);
    EXPECT_EQ(hero.exp, 15);
    EXPECT_EQ(hero.maxExp, 20);
    EXPECT_EQ(CountSound("sfx_14"), 1);
    // 15 + 5 meets the requirement of 20 exactly, which is enough. This reaches the cap, so both
    // counters go to zero and the 30 passed in is not used.
    hero.GainExp(5, 30, choose);
    EXPECT_EQ(hero.level, 3);
    EXPECT_EQ(hero.exp, 0);
    EXPECT_EQ(hero.maxExp, 0);
    EXPECT_FALSE(labelShown);
    EXPECT_EQ(choices, 2);
    hero.GainExp(100, 40, choose);
    EXPECT_EQ(hero.level, 3);
    EXPECT_EQ(hero.exp, 0);
    EXPECT_EQ(choices, 2);
    // the bonus percent
    TestHero& other = Hero();
    other.maxLevel = 5;
    other.maxExp = 100;
    other.stats.bonusExpPercent.baseValue = 50;
    // 10 plus 50 percent is 15, well under 100, so no level is gained and the callback can be
    // empty.
    other.GainExp(10, 100, {});
    EXPECT_EQ(other.exp, 15);
}

// The chance is tried before the extra life, so the first case keeps its life and the second
// spends it. Only when both fail does resolveDeadCallback run, whereas onDeadCallback runs in all
// three cases.
TEST_F(HeroTest, DeathWaitsTwoSecondsThenRevivesByChanceOrExtraLifeOrHandsOver) {
    struct Case {
        const char* name;
        int reviveChance;
        int extraLife;
        bool revived;
        float invulnerableFor;
    } cases[] = {
        {"chance revive", 100, 1, true, 3},
        {"extra life", 0, 1, true, 2},
        {"handed to the run", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        TestHero& hero = Hero();
        hero.stats.hpPercent.baseValue = 50;
        hero.abilityStats.invincibleAfterRevive = c.reviveChance > 0 ? 1 : 0;
        hero.abilityStats.reviveChance = c.reviveChance;
        hero.abilityStats.invincibleTime = 3;
        hero.abilityStats.extraLife = c.extraLife;
        int deaths = 0, resolved = 0;
        // Both callbacks hold references to this pass's counters; the hero is destroyed before
        // those go out of scope.
        hero.onDeadCallback.Add([&](engine::GameObject&) { ++deaths; });
        hero.resolveDeadCallback.Add([&](engine::GameObject&) { ++resolved; });
        hero.TakeDamage(5000, HitSource::Body, HitType::Normal, nullptr, false);
        EXPECT_TRUE(hero.IsDead()) << c.name;
        Seconds(1.9f);
        EXPECT_EQ(deaths, 0) << c.name;
        Seconds(0.4f);
        EXPECT_EQ(deaths, 1) << c.name;
        EXPECT_EQ(resolved, c.revived ? 0 : 1) << c.name;
        Seconds(0.2f);
        EXPECT_EQ(hero.IsDead(), !c.revived) << c.name;
        if (c.revived) {
            EXPECT_FLOAT_EQ(hero.health, 1000) << c.name << ": the base hp, without its percent";
            EXPECT_TRUE(hero.invincible) << c.name;
            // The window opened before this wait began, so waiting its whole length must outlast
            // it: 3 s from invincibleTime for the chance, 2 s for the extra life.
            Seconds(c.invulnerableFor);
            EXPECT_FALSE(hero.invincible) << c.name;
            EXPECT_EQ(hero.abilityStats.extraLife, c.reviveChance > 0 ? 1 : 0) << c.name;
        }
        scene.Destroy(hero.gameObject());
        Frames();
    }
}

TEST_F(HeroTest, NothingHurtsOrHealsADeadHero) {
    TestHero& hero = Hero();
    // The hit exceeds the hero's health by 4000, yet health stops at zero instead of going
    // negative.
    hero.TakeDamage(5000, HitSource::Body, HitType::Normal, nullptr, false);
    ASSERT_TRUE(hero.IsDead());
    hero.Heal(100);
    hero.PotionRegen();
    EXPECT_FLOAT_EQ(hero.health, 0);
    hero.TakeDamage(10, HitSource::Trap, HitType::Normal, nullptr, false);
    EXPECT_FLOAT_EQ(hero.health, 0);
}

TEST_F(HeroTest, ReleasingTheJoystickInAnEmptyRoomPlaysIdleAndFiresNothing) {
    TestHero& hero = Hero();
    Frames();
    joystick->onJoystickPressed.Invoke();
    joystick->onJoystickDrag.Invoke({1, 0});
    Seconds(0.2f);
    EXPECT_TRUE(hero.animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    joystick->onJoystickRelease.Invoke();
    Seconds(1);
    EXPECT_TRUE(hero.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(hero.volleys, 0);
}

// The shield keeps its own 33 degrees and takes no share of the spread. The other two divide 180
// degrees between them, at 0 and 90. These angles are local, so turning the container, 80 degrees
// in half a second, carries them along unchanged.
TEST_F(HeroTest, OrbitingObjectsSpreadOverHalfACircleAndTurn) {
    TestHero& hero = Hero();
    engine::GameObject& container = scene.CreateGameObject("Orbit", &hero.transform());
    hero.rotateContainer = &container.transform();
    engine::GameObject& shield = scene.CreateGameObject("ShieldCircle");
    shield.transform().SetLocalEulerAngles({0, 33, 0});
    engine::GameObject& a = scene.CreateGameObject("Fire");
    engine::GameObject& b = scene.CreateGameObject("Ice");
    for (engine::GameObject* o : {&shield, &a, &b}) hero.AddRotateAbility(o->transform());
    EXPECT_NEAR(shield.transform().localEulerAngles().y, 33, 0.01f);
    EXPECT_NEAR(a.transform().localEulerAngles().y, 0, 0.01f);
    EXPECT_NEAR(b.transform().localEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(a.transform().parent(), &container.transform());
    Seconds(0.5f);
    EXPECT_NEAR(container.transform().localEulerAngles().y, 80, 2);
}

}  // namespace
