// The stat, shot and survival abilities: what each one's install writes into the hero, once and (where its stack
// allows) twice, the weapon passives' products, the nested install of the shuriken, the shares of overwriting
// installs, and every designed class resolving through the registry.

#include "combat/abilities/AbilityCatalogue.h"

#include "HeroTestSupport.h"
#include "combat/abilities/ShurikenPassive.h"
#include "core/AbilityClassRegistry.h"
#include "core/ConfigAbility.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "engine/core/Debug.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using combat_test::HeroTest;
using combat_test::TestHero;

// Fixture for abilities installed on a test hero. The class registry is static, so the constructor
// registers the catalogue again for each test, and no test depends on what another one left
// registered.
class AbilityCatalogueTest : public HeroTest {
protected:
    AbilityCatalogueTest() { AbilityCatalogue::Register(); }

    // A fresh object of the class, as creation from a row makes it.
    static EntityBase::Ability Make(const std::string& className, int id = 1, int stack = 2) {
        // An unknown class name gives null, which is passed on so that the caller's check or
        // install meets it. The default stack of 2 matters: two objects made with the default id 1
        // can both be installed on one hero, which the two-install cases need.
        std::shared_ptr<Config::AbilityBase> ability = AbilityClassRegistry::Create(className);
        if (!ability) return nullptr;
        ability->id = id;
        ability->stack = stack;
        ability->className = className;
        return ability;
    }
};

// One value of the hero, read after set-up and after each install.
struct Probe {
    const char* what;
    // Gives a float whatever the field's type, so that counts, flags and speeds share one
    // comparison.
    std::function<float(const TestHero&)> read;
    // Checked after set-up and before the install, so a case cannot pass just because the value
    // was already there.
    float before;
    float once;
    std::optional<float> twice;  // empty: the second install is not part of the case
};

// Reads a stat cell's baseValue, the number that installs write. The pointer to member names the
// cell, so one helper serves all of Stats.
Probe Cell(const char* what, ValueBase Stats::*cell, float before, float once, std::optional<float> twice = {}) {
    return {what, [cell](const TestHero& h) { return static_cast<float>((h.stats.*cell).baseValue); }, before, once,
            twice};
}
// The same for the plain int fields of AbilityStats, which have no baseValue.
Probe Flag(const char* what, int AbilityStats::*field, float before, float once, std::optional<float> twice = {}) {
    return {what, [field](const TestHero& h) { return static_cast<float>(h.abilityStats.*field); }, before, once,
            twice};
}
// For values outside those two structs, such as health, the weapon's counts or the attack speed.
Probe Value(const char* what, std::function<float(const TestHero&)> read, float before, float once,
            std::optional<float> twice = {}) {
    return {what, std::move(read), before, once, twice};
}

struct Case {
    const char* className;
    // The first probe decides for the whole case whether a second install is made, so the probes
    // of a case must either all have a twice value or all leave it empty. A filled first and an
    // empty later one would dereference an empty optional.
    std::vector<Probe> probes;
    // Runs before the first reading. Left empty, the hero keeps its starting values.
    std::function<void(TestHero&)> setUp = {};
};

// The hero starts with hp 1000 at full health, damageBullet 40 and attackSpeedPercent 100 unless a case sets more.
const std::vector<Case>& Cases() {
    // Built once and kept, so the returned reference stays valid. Expected values are worked out
    // by hand: HpBoost adds 20 percent of the current hp, 1000 to 1200 to 1440, and health gains
    // the same points, 600 + 200 = 800 and then + 240 = 1040. Heal gives back 400, so 500 becomes
    // 900, and the second one stops at the maximum of 1000.
    static const std::vector<Case> cases{
        // stat boosts
        {"AtkBoostMajor", {Cell("damageBoostPercent", &Stats::damageBoostPercent, 0, 30, 60)}},
        {"AtkBoostMinor", {Cell("damageBoostPercent", &Stats::damageBoostPercent, 0, 15, 30)}},
        {"AtsBoostMajor", {Cell("attackSpeedPercent", &Stats::attackSpeedPercent, 100, 125, 150)}},
        {"AtsBoostMinor", {Cell("attackSpeedPercent", &Stats::attackSpeedPercent, 100, 112, 124)}},
        {"CritMaster",
         {Cell("critChancePercent", &Stats::critChancePercent, 0, 10, 20),
          Cell("critDamagePercent", &Stats::critDamagePercent, 0, 40, 80)}},
        {"CritMasterMinor",
         {Cell("critChancePercent", &Stats::critChancePercent, 0, 5, 10),
          Cell("critDamagePercent", &Stats::critDamagePercent, 0, 20, 40)}},
        {"DodgeMaster",
         {Cell("dodgePercent", &Stats::dodgePercent, 0, 20, 40),
          Value(
              "live dodge", [](const TestHero& h) { return static_cast<float>(h.dodgePercent); }, 0, 20, 40)}},
        {"HpBoost",
         {Cell("hp", &Stats::hp, 1000, 1200, 1440),
          Value(
              "health", [](const TestHero& h) { return h.health; }, 600, 800, 1040)},
         [](TestHero& h) { h.health = 600; }},
        {"Heal",
         {Value(
             "health", [](const TestHero& h) { return h.health; }, 500, 900, 1000)},
         [](TestHero& h) { h.health = 500; }},
        {"Smart",
         {Cell("bonusExpPercent", &Stats::bonusExpPercent, 10, 40, 40),
          Value(
              "maxLevel", [](const TestHero& h) { return static_cast<float>(h.maxLevel); }, 5, 7, 9)},
         [](TestHero& h) {
             // 10 + 30 = 40, and a second install leaves it at 40 because the share is written,
             // not added again.
             h.stats.bonusExpPercent.baseValue = 10;  // from equipment: the ability adds its share on top
             // The level cap, in contrast, does add up: 5, 7, 9.
             h.maxLevel = 5;
         }},
        {"StrongHeart", {Cell("hpToPotionRegenHpPercent", &Stats::hpToPotionRegenHpPercent, 0, 20, 40)}},
        // shot modifiers
        {"FrontArrow",
         {Cell("frontArrow", &Stats::frontArrow, 0, 1, 1),
          Flag("frontArrowCount", &AbilityStats::frontArrowCount, 0, 1, 2),
          Value(
              "front row", [](const TestHero& h) { return static_cast<float>(h.weaponControl->frontBulletCount); }, 0,
              2, 3)}},
        {"DiagonalArrows",
         {Cell("diagonalArrows", &Stats::diagonalArrows, 0, 1, 1),
          Flag("diagonalArrowCount", &AbilityStats::diagonalArrowCount, 0, 1, 2),
          Value(
              "diagonal volley",
              [](const TestHero& h) {
                  // Reads -1 while the volley is switched off, so an install that sets the count
                  // but forgets the switch fails. The front row needs no such marker: its count
                  // includes the normal shot, hence 2 after one install.
                  return h.weaponControl->diagonalBullet ? h.weaponControl->diagonalBulletCount : -1.0f;
              },
              -1, 1, 2)}},
        {"SideArrows",
         {Cell("sideArrows", &Stats::sideArrows, 0, 1, 1),
          Flag("sideArrowCount", &AbilityStats::sideArrowCount, 0, 1, 2),
          Value(
              "side volley",
              [](const TestHero& h) { return h.weaponControl->sideBullet ? h.weaponControl->sideBulletCount : -1.0f; },
              -1, 1, 2)}},
        {"RearArrow",
         {Cell("rearArrows", &Stats::rearArrows, 0, 1, 1),
          Flag("rearArrowCount", &AbilityStats::rearArrowCount, 0, 1, 2),
          Value(
              "rear volley",
              [](const TestHero& h) { return h.weaponControl->rearBullet ? h.weaponControl->rearBulletCount : -1.0f; },
              -1, 1, 2)}},
        {"Multishot",
         {Cell("multishot", &Stats::multishot, 0, 1, 1),
          Value(
              "baseAttackSpeed", [](const TestHero& h) { return h.baseAttackSpeed; }, 1, 0.85f, 0.7225f),
          Value(
              "volley twice", [](const TestHero& h) { return h.weaponControl->multishot ? 1.0f : 0.0f; }, 0, 1, 1)}},
        {"PiercingShot",
         {Cell("piercingShot", &Stats::piercingShot, 0, 1, 1),
          Flag("piercing on", &AbilityStats::piercingShot, 0, 1, 1),
          Cell("bulletEjectDmgReducePercent", &Stats::bulletEjectDmgReducePercent, 0, -33, -33)}},
        {"Ricochet",
         {Cell("ricochet", &Stats::ricochet, 0, 1, 1), Flag("ricochet on", &AbilityStats::ricochet, 0, 1, 1),
          Cell("ricochetDmgReducePercent", &Stats::ricochetDmgReducePercent, 0, -33, -33)}},
        {"BouncyWall",
         {Cell("bouncyWall", &Stats::bouncyWall, 0, 1, 1), Flag("bounceWall", &AbilityStats::bounceWall, 0, 1, 1),
          Flag("bounceTime", &AbilityStats::bounceTime, 0, 1, 2),
          Cell("reboundHitDmgReducePercent", &Stats::reboundHitDmgReducePercent, 0, -50, -50)}},
        {"Headshot",
         {Cell("headshot", &Stats::headshot, 0, 1, 1), Flag("headshot on", &AbilityStats::headshot, 0, 1, 1)}},
        {"KillMonsterLessHp",
         {Cell("killMonsterLessHp", &Stats::killMonsterLessHp, 0, 1, 1),
          Cell("killMonsterLessHpPercent", &Stats::killMonsterLessHpPercent, 0, 30, 30)}},
        {"WeaponReturnDmgIncreases",
         {Flag("weaponReturnDamageIncrease", &AbilityStats::weaponReturnDamageIncrease, 0, 1, 1),
          Cell("weaponReturnDamage", &Stats::weaponReturnDamage, 0, 40, 40)}},
        // weapon passives, on damageBullet 100 and attackSpeedPercent 100
        {"AxePassive",
         {Cell("damageBullet", &Stats::damageBullet, 100, 145),
          Cell("attackSpeedPercent", &Stats::attackSpeedPercent, 100, 85),
          Value(
              "baseAttackSpeed", [](const TestHero& h) { return h.baseAttackSpeed; }, 0.5f, 1),
          Value(
              "attackSoundId", [](const TestHero& h) { return static_cast<float>(h.attackSoundId); }, 0, 19)},
         [](TestHero& h) {
             // A base of 100 lets the result be read as a percentage: 100 x 1.45 = 145.
             h.stats.damageBullet.baseValue = 100;
             // The hero normally starts with 1, the very value the passive writes, so without
             // another start the write would not show.
             h.baseAttackSpeed = 0.5f;
         }},
        {"BowPassive",
         {Cell("damageBullet", &Stats::damageBullet, 100, 100),
          Cell("attackSpeedPercent", &Stats::attackSpeedPercent, 100, 100),
          Value(
              "baseAttackSpeed", [](const TestHero& h) { return h.baseAttackSpeed; }, 0.5f, 1),
          Value(
              "attackSoundId", [](const TestHero& h) { return static_cast<float>(h.attackSoundId); }, 0, 20)},
         [](TestHero& h) {
             // The bow leaves damage and attack speed as they are; its install shows only in the
             // base attack speed and the sound.
             h.stats.damageBullet.baseValue = 100;
             h.baseAttackSpeed = 0.5f;
         }},
        {"DarggerPassive",
         {Cell("damageBullet", &Stats::damageBullet, 100, 85),
          Cell("attackSpeedPercent", &Stats::attackSpeedPercent, 100, 150),
          Value(
              "baseAttackSpeed", [](const TestHero& h) { return h.baseAttackSpeed; }, 0.5f, 1),
          Value(
              "attackSoundId", [](const TestHero& h) { return static_cast<float>(h.attackSoundId); }, 0, 21)},
         [](TestHero& h) {
             // 100 x 0.85 = 85, paid back by an attack speed of 150.
             h.stats.damageBullet.baseValue = 100;
             h.baseAttackSpeed = 0.5f;
         }},
        // lost-health perks
        {"Fury", {Flag("fury", &AbilityStats::fury, 0, 1, 1)}},
        {"Rage", {Flag("rage", &AbilityStats::rage, 0, 1, 1)}},
        {"Grace", {Flag("grace", &AbilityStats::grace, 0, 1, 1)}},
        {"Agility", {Flag("agility", &AbilityStats::agility, 0, 1, 1)}},
        // survival
        {"ExtraLife", {Flag("extraLife", &AbilityStats::extraLife, 0, 1, 1)}},
        {"InvincibilityStar",
         {Cell("invinvibilityStar", &Stats::invinvibilityStar, 0, 1, 1),
          Flag("invincibilityStar", &AbilityStats::invincibilityStar, 0, 1, 1)}},
    };
    return cases;
}

TEST_F(AbilityCatalogueTest, EachInstallWritesItsCellsOnceAndStacksAsDesigned) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        // A hero per case, so one ability's cells cannot leak into the next case's expectations.
        TestHero& hero = Hero();
        if (c.setUp) c.setUp(hero);
        for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(hero), p.before) << p.what << " before";
        // Each install gets a new object, as a second pick in play would, and not the first one
        // installed again.
        hero.InstallAbility(Make(c.className));
        for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(hero), p.once) << p.what << " after one install";
        // The weapon passives have no second value, and their case ends here.
        if (!c.probes.front().twice) continue;
        hero.InstallAbility(Make(c.className));
        for (const Probe& p : c.probes) EXPECT_FLOAT_EQ(p.read(hero), *p.twice) << p.what << " after two installs";
        // The second copy is kept as an entry of its own, even where its values did not change.
        EXPECT_EQ(hero.abilityList.size(), 2u);
    }
}

// The graded perks: each level writes its flag (= its level) and its amount; the one installed last holds. The two
// damage reductions write their share on top of what equipment gives the cell.
TEST_F(AbilityCatalogueTest, GradedPerksHoldTheLastLevelInstalledOnTopOfEquipment) {
    // One row for each family of five levels. The flag is a plain field and can be named by a
    // pointer to member, but the amount lies in AbilityStats for the dodge family and in a stat
    // cell for the other two, so it needs a reader function.
    const struct {
        const char* family;
        int AbilityStats::*flag;
        std::function<int(const TestHero&)> amount;
        // Zero for the dodge family, whose amount is not an equipment cell.
        int equipment;   // what equipment put into the amount's cell
        int amounts[5];  // levels 1 to 5
    } families[] = {
        {"DodgeIncreasesWhenLowerHp",
         &AbilityStats::dodgeIncreaseWhenLowHp,
         [](const TestHero& h) { return h.abilityStats.dodgeIncreaseValue; },
         0,
         {8, 10, 12, 15, 18}},
        {"ProjectileDmgReducedWhenLowerHp",
         &AbilityStats::projectileDamageDecreaseWhenLowHp,
         [](const TestHero& h) { return h.stats.projectileReducePercent.baseValue; },
         7,
         {10, 12, 15, 20, 22}},
        {"BumpingDmgReducedWhenLowerHp",
         &AbilityStats::bumpingDamageDecreaseWhenLowHp,
         [](const TestHero& h) { return h.stats.collisionReducePercent.baseValue; },
         5,
         {15, 17, 20, 22, 25}},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.family);
        // Fills both reduction cells whichever family is tested; the family's equipment value has
        // to match what is set here.
        const auto equipped = [this]() -> TestHero& {
            TestHero& hero = Hero();
            hero.stats.projectileReducePercent.baseValue = 7;
            hero.stats.collisionReducePercent.baseValue = 5;
            return hero;
        };
        for (int level = 1; level <= 5; ++level) {
            // A new hero for each level, so that each is measured against equipment alone.
            TestHero& hero = equipped();
            // Level 1 has no suffix and level n ends in n - 1, so level 5 of the dodge family is
            // DodgeIncreasesWhenLowerHp4.
            const std::string name = std::string(f.family) + (level == 1 ? "" : std::to_string(level - 1));
            hero.InstallAbility(Make(name, 30 + level));
            EXPECT_EQ(hero.abilityStats.*f.flag, level) << name;
            // For projectile damage at level 3 this is 7 + 15 = 22.
            EXPECT_EQ(f.amount(hero), f.equipment + f.amounts[level - 1]) << name;
        }
        // level 5 ("4"), then level 4 ("3"): the flag falls to 4 and the amount is level 4's
        TestHero& hero = equipped();
        hero.InstallAbility(Make(std::string(f.family) + "4", 40));
        // The ids differ, so the stack rule lets both in.
        hero.InstallAbility(Make(std::string(f.family) + "3", 39));
        EXPECT_EQ(hero.abilityStats.*f.flag, 4);
        // For projectile damage 7 + 20 = 27. Adding up would give 7 + 22 + 20 = 49, and plain
        // overwriting would lose the 7 from equipment.
        EXPECT_EQ(f.amount(hero), f.equipment + f.amounts[3]);
    }

    // the chance revive, level by level
    const int chance[] = {20, 22, 22, 25, 25};
    // Chance and time rise at different levels: level 2 to 3 adds a second but no chance, level 3
    // to 4 adds chance but no time. Both lists are therefore needed.
    const int seconds[] = {1, 1, 2, 2, 3};
    for (int level = 1; level <= 5; ++level) {
        TestHero& hero = Hero();
        // Named like the graded perks, without a suffix for level 1.
        hero.InstallAbility(Make("InvincibleAfterRevive" + (level == 1 ? std::string() : std::to_string(level - 1))));
        EXPECT_EQ(hero.abilityStats.invincibleAfterRevive, level);
        EXPECT_EQ(hero.abilityStats.reviveChance, chance[level - 1]);
        EXPECT_EQ(hero.abilityStats.invincibleTime, seconds[level - 1]);
    }
}

// The shuriken installs ability 11 (a row of the shipped table) inside its own install, then writes the return
// damage over what that ability wrote; a table whose id 11 names the shuriken itself cannot make it recurse.
TEST_F(AbilityCatalogueTest, ShurikenInstallsItsReturnAbilityFirstAndOverwritesItsCell) {
    // Loads the table in which the nested install looks up id 11. It is cleared again at the end,
    // and since the checks in between do not abort the test, that clean-up is reached even when
    // one fails.
    GameConfig::Init();
    TestHero& hero = Hero();
    hero.stats.damageBullet.baseValue = 100;
    hero.InstallAbility(Make("ShurikenPassive", 58, 1));
    // The nested ability is recorded first because its install finishes inside the shuriken's.
    EXPECT_EQ(hero.abilityId, (std::vector<int>{11, 58}));
    // 100 x 0.8, applied once.
    EXPECT_EQ(hero.stats.damageBullet.baseValue, 80);
    EXPECT_EQ(hero.stats.attackSpeedPercent.baseValue, 100);
    EXPECT_EQ(hero.stats.returnBullet.baseValue, 1);
    EXPECT_EQ(hero.abilityStats.weaponReturnDamageIncrease, 1);
    // The nested ability writes 40 here, as its own case in the table shows. Finding 25 proves
    // that the shuriken writes after it; with the order reversed, 40 would remain.
    EXPECT_EQ(hero.stats.weaponReturnDamage.baseValue, 25);
    EXPECT_EQ(hero.attackSoundId, 22);

    // a table whose id 11 names the shuriken itself: the nested install of the id being installed is skipped
    AbilityClassRegistry::Register("WeaponReturnDmgIncreases", [] { return std::make_unique<ShurikenPassive>(); });
    TestHero& looped = Hero();
    looped.stats.damageBullet.baseValue = 100;
    looped.InstallAbility(Make("ShurikenPassive", 58, 1));
    // The outer install, 58, starts a shuriken under id 11. That one asks for 11 again, which is
    // just being installed, so the chain ends after two.
    EXPECT_EQ(looped.abilityId, (std::vector<int>{11, 58}));
    EXPECT_EQ(looped.stats.damageBullet.baseValue, 64);  // two passives: 100 x 0.8 x 0.8
    // Puts the real class back in place of the swapped one, which would otherwise stay in the
    // static registry.
    AbilityCatalogue::Register();
    GameConfig::Clear();
}

TEST_F(AbilityCatalogueTest, WalkingAbilitiesSwitchThePlayersCollisionsUntilUninstalledOrTheNextRun) {
    // Collision switches belong to pairs of layers in the physics engine and not to a hero, so a
    // leftover would outlive the hero that caused it. That is why both ways of undoing one are
    // checked.
    const int player = engine::Layers::NameToLayer("Player");
    for (const auto& [className, layerName] :
         {std::pair{"ThroughTheWall", "Obstacle"}, std::pair{"WaterWalker", "Water"}}) {
        SCOPED_TRACE(className);
        const int layer = engine::Layers::NameToLayer(layerName);
        TestHero& hero = Hero();
        // Kept in a variable because Uninstall is called on this very object later.
        const auto ability = Make(className, 53, 1);
        hero.InstallAbility(ability);
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(player, layer));
        // A layer that neither ability names must still collide, or the hero would walk through
        // monsters.
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, engine::Layers::NameToLayer("Enemy")));
        ability->Uninstall();
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, layer));
        // Another id, so that the stack limit of 1 cannot turn it away should 53 still be held.
        hero.InstallAbility(Make(className, 54, 1));
        hero.OnInit();  // the next run's set-up
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(player, layer));
    }
    // the star's uninstall clears the cell on the owner it was installed on
    TestHero& hero = Hero();
    // Its install sets the cell to 1, so a 0 afterwards comes from the uninstall.
    const auto star = Make("InvincibilityStar", 52, 1);
    hero.InstallAbility(star);
    star->Uninstall();
    EXPECT_EQ(hero.stats.invinvibilityStar.baseValue, 0);
}

TEST_F(AbilityCatalogueTest, TheStackRuleAdmitsUpToStackCopiesOfAnIdAndSkipsNoAbility) {
    TestHero& hero = Hero();
    // Each copy adds 15. The third finds two of id 2 already held and is refused, leaving 30 and
    // not 45.
    for (int i = 0; i < 3; ++i) hero.InstallAbility(Make("AtkBoostMinor", 2, 2));
    EXPECT_EQ(hero.stats.damageBoostPercent.baseValue, 30);
    EXPECT_EQ(hero.abilityId, (std::vector<int>{2, 2}));
    hero.InstallAbility(Make("DodgeMaster", 22, 1));
    hero.InstallAbility(Make("DodgeMaster", 22, 1));
    // With a stack of 1 the second copy is refused, so 20 and not 40.
    EXPECT_EQ(hero.dodgePercent, 20);
    hero.InstallAbility(Make("Headshot", 20, 0));  // an id not yet held installs whatever its stack
    EXPECT_EQ(hero.abilityStats.headshot, 1);
    // Two of id 2, one of id 22 and one of id 20; the refused copies leave no entry.
    EXPECT_EQ(hero.abilityList.size(), 4u);

    // an id without a row or a class gives no ability, and installing none changes nothing
    const engine::Debug::ScopedSilence quiet;
    // The lookup gives null and InstallAbility has to accept it; the count of 4 must not move.
    hero.InstallAbility(GameMaster::CreateInstanceAbilityClass(424242));
    EXPECT_EQ(hero.abilityList.size(), 4u);
}

TEST_F(AbilityCatalogueTest, EveryClassOfTheDesignIsRegisteredAndMakesAnAbility) {
    // A set, so that the size below counts distinct names.
    std::set<std::string> registered;
    for (const auto& name : AbilityClassRegistry::RegisteredNames()) registered.insert(name);
    const auto designed = AbilityClassRegistry::CatalogueNames();
    // Together with the loop below, equal sizes rule out a missing class as well as an extra one,
    // provided the design lists no name twice.
    EXPECT_EQ(registered.size(), designed.size());
    for (const std::string_view name : designed) EXPECT_TRUE(registered.count(std::string(name))) << name;
    for (const auto& name : registered) {
        // A registered name is not enough: its factory has to deliver an object too.
        const auto ability = AbilityClassRegistry::Create(name);
        EXPECT_NE(ability, nullptr) << name;
    }
}

}  // namespace
