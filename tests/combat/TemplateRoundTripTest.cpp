#include "combat/CombatComponents.h"
#include "engine/core/Time.h"
#include "engine/setup/EngineSetup.h"
#include "tests/core/CoreRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CombatTemplateRoundTrip, EveryComponentTypeOfTheFightKeepsEveryFieldThroughTemplateInstanceAndCopy) {
    engine::Time::Reset();
    engine::EngineSetup::RegisterComponents();
    RegisterCombatComponents();
    engine::test::EngineRoundTrip roundTrip;
    testing_support::AddFoundationRoundTripNeeds(roundTrip);
    // the number's fade, and combat's references also point at a text, a slider and a trail
    roundTrip.examples.insert({{"HPChangeLabel.alphaCurve", {{0, 1}, {1, 0}}}});
    // the monster projectiles' flight curve, and the templates a lob explodes into and a burst splits into
    for (const char* type :
         {"EnemyBullet", "StraightBullet", "ZicZacBullet", "CurveBullet", "SeekingBullet", "SplitBullet",
          "MeteorBullet", "FireBreathBullet", "HealingBullet", "ReturnBullet", "VenomBullet", "WebBullet"}) {
        roundTrip.examples.insert({{std::string(type) + ".flyCurve", {{0, 0}, {0.5, 2}, {1, 0.25}}}});
    }
    roundTrip.examples.insert({{"CurveBullet.explosion", "ParticlePrefab/BasicHit"}});
    roundTrip.examples.insert({{"SplitBullet.fragment", "BulletPrefab/Bullet_11"}});
    roundTrip.examples.insert({{"SplitBullet.angleSplit", {0, 120, 240}}});
    roundTrip.examples.insert({{"WebBullet.web", "ParticlePrefab/Web"}});
    // the hero's weapon slots, its clone's template and a drop's flight curve
    roundTrip.examples.insert({{"CharacterControl.listWeaponSlot", {"Child"}}});
    roundTrip.examples.insert({{"CloneAI.listWeaponSlot", {"Child"}}});
    roundTrip.examples.insert({{"CharacterControl.shadowClone", "Abilities/ShadowClone"}});
    // the hero of the hero tests, when they registered it first
    roundTrip.examples.insert({{"TestHero.listWeaponSlot", {"Child"}}});
    roundTrip.examples.insert({{"TestHero.shadowClone", "Abilities/ShadowClone"}});
    roundTrip.examples.insert({{"CollectibleMoveToPlayer.curve", {{0, 0}, {1, 1}}}});
    for (const char* type : {"Text", "UISlider", "TrailRenderer", "ParticleSystem"}) {
        roundTrip.child["components"].push_back({{"type", type}});
    }
    engine::Scene scene;
    for (const std::string& problem : roundTrip.Check(scene)) ADD_FAILURE() << problem;
}

}  // namespace
