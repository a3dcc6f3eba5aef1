// The shipped templates of a fight read with the combat components and carry what the code looks for.

#include "CombatTestSupport.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/HPSliderHero.h"
#include "combat/TargetManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"

namespace {

using combat_test::CombatTest;

// Works on the shipped templates instead of objects built by hand. CombatTest's constructor runs
// before this one and registers the combat components, so their types are known by the time a
// template is looked up.
class CombatTemplatesTest : public CombatTest {
protected:
    CombatTemplatesTest() {
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        // The registry is shared by the whole process: whatever an earlier test left in it is
        // dropped before the first lookup here.
        engine::Templates::Clear();
    }
    ~CombatTemplatesTest() override { engine::Templates::Clear(); }
};

TEST_F(CombatTemplatesTest, EveryProjectileHasItsSweepBoxTrailAndModel) {
    for (const std::string& name : engine::Templates::List("BulletPrefab")) {
        const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/" + name);
        // The asserts guard the dereferences after them and end the test at the first bad
        // template; a failed expect lets the loop go on to the next name.
        ASSERT_NE(shot, nullptr) << name;
        const auto* box = shot->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->enabled()) << name << ": the sweep box takes no part in physics";
        EXPECT_NE(shot->GetComponent<engine::TrailRenderer>(), nullptr) << name;
        EXPECT_NE(shot->transform().Find("Model"), nullptr) << name;
    }
}

TEST_F(CombatTemplatesTest, BarsLabelAndMarkerCarryTheirComponents) {
    const engine::GameObject* monsterBar = engine::Templates::Get("WorldUIPrefab/HPSliderMonster");
    ASSERT_NE(monsterBar, nullptr);
    const auto* bar = monsterBar->GetComponent<HPSliderBase>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->fillBarHealth && bar->fillBarBehind);

    const engine::GameObject* heroBar = engine::Templates::Get("WorldUIPrefab/HPSliderHero");
    ASSERT_NE(heroBar, nullptr);
    const auto* hero = heroBar->GetComponent<HPSliderHero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->labelHealth);

    const engine::GameObject* label = engine::Templates::Get("WorldUIPrefab/HPChangeLabel");
    ASSERT_NE(label, nullptr);
    const auto* number = label->GetComponent<HPChangeLabel>();
    ASSERT_NE(number, nullptr);
    // With a lifetime above 0 the curve has time to run: sampled at its two ends, it must start
    // fully opaque at 0 and end fully transparent at 1.
    EXPECT_GT(number->lifetime, 0);
    EXPECT_FLOAT_EQ(number->alphaCurve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(number->alphaCurve.Evaluate(1), 0);

    EXPECT_NE(engine::Templates::Get(TargetManager::aimTemplate), nullptr);
    EXPECT_NE(engine::Templates::Get("ParticlePrefab/BasicHit"), nullptr);
    EXPECT_NE(engine::Templates::Get("ParticlePrefab/Hit_Element"), nullptr);
}

}  // namespace
