// The data check of the abilities' objects, on a copy of the fixture data with templates of its own: a ring whose
// orb sets no element or has no trigger, a missing ring or hit effect, a web shot that leaves no web, a web that
// would vanish at once.
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::DataFolder;
using testing_support::Describe;
using testing_support::Has;

TEST(AbilityTemplatesCheck, ReportsRingsHitEffectsAndWebsTheAbilitiesCannotUse) {
    DataFolder data;
    data.WriteFile("Templates/ParticlePrefab/BoltCircle.json", R"({"name": "BoltCircle", "children": [
        {"name": "OrbA", "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "CollideTrigger"}]},
        {"name": "OrbB", "components": [{"type": "SphereCollider"}, {"type": "CollideTrigger", "bolt": true}]}]})");
    data.WriteFile("Templates/ParticlePrefab/FireCircle.json", R"({"name": "FireCircle"})");
    data.WriteFile("Templates/ParticlePrefab/Sticky.json", R"({"name": "Sticky",
        "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "Web", "liveTime": 0}]})");
    data.WriteFile("Templates/BulletPrefab/Bullet_Web.json", R"({"name": "Bullet_Web",
        "components": [{"type": "WebBullet", "speed": 1, "layerMask": ["Player"], "web": "ParticlePrefab/FireCircle"}]})");
    data.WriteFile("Templates/BulletPrefab/Bullet_Sticky.json", R"({"name": "Bullet_Sticky",
        "components": [{"type": "WebBullet", "speed": 1, "layerMask": ["Player"], "web": "ParticlePrefab/Sticky"}]})");
    const auto problems = data.Check();
    const struct {
        const char* file;
        const char* message;
    } expected[] = {
        {"Templates/ParticlePrefab/BoltCircle.json", "object \"OrbA\" sets no element and no shield"},
        {"Templates/ParticlePrefab/BoltCircle.json", "object \"OrbB\" has no trigger collider"},
        {"Templates/ParticlePrefab/FireCircle.json", "has no CollideTrigger"},
        {"Templates/ParticlePrefab/IceCircle.json", "is missing"},
        {"Templates/ParticlePrefab/ShieldCircle.json", "is missing"},
        {"Templates/ParticlePrefab/LightningHit.json", "is missing"},
        {"Templates/ParticlePrefab/DeathNova.json", "is missing"},
        {"Templates/BulletPrefab/Bullet_Web.json", "leaves \"ParticlePrefab/FireCircle\", which is not a web"},
        {"Templates/ParticlePrefab/Sticky.json", "has a liveTime of 0"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(Has(problems, e.file, 0, e.message)) << e.message << "\n" << Describe(problems);
}

}  // namespace
