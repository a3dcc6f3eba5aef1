// The data check of the monsters' projectile templates, on a copy of the fixture data with templates of its own.
#include "DataFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::DataFolder;
using testing_support::Describe;
using testing_support::Has;

// A projectile template with a model and the given class component.
std::string Shot(const std::string& name, const std::string& component) {
    // The component text is pasted in as it stands, so an empty string gives "components": [], a
    // template without a class. Model is the only child, so a shot that needs another child lacks
    // it.
    return R"({"name": ")" + name + R"(", "components": [)" + component + R"(], "children": [{"name": "Model"}]})";
}

TEST(MonsterProjectileCheck, ReportsShotsThatCannotFlyOrHitAndMissingStateParticles) {
    DataFolder data;
    // monster 101 fires Bullet_7, which has no bullet-table row
    data.Replace("MonsterConfig", "101|monster_101|false|false|100|20|15|1|",
                 "101|monster_101|false|false|100|20|15|7|");
    data.WriteFile("Templates/BulletPrefab/Bullet_Small.json", Shot("Bullet_Small", ""));
    // The template file exists but holds no component, so bullet 7 fails for want of a class, and
    // the problem is expected on the monster's table row instead of on this file.
    data.WriteFile("Templates/BulletPrefab/Bullet_7.json", Shot("Bullet_7", ""));
    data.WriteFile("Templates/BulletPrefab/Blind.json",
                   Shot("Blind", R"({"type": "StraightBullet", "speed": 6, "layerMask": 0})"));
    data.WriteFile("Templates/BulletPrefab/Still.json",
                   Shot("Still", R"({"type": "StraightBullet", "speed": 0, "layerMask": ["Player"]})"));
    // The mask is filled so that the fragment is the fault looked for: it names a template that
    // this test does not write.
    data.WriteFile("Templates/BulletPrefab/Burst.json",
                   Shot("Burst", R"({"type": "SplitBullet", "layerMask": ["Player"], "angleSplit": [0, 180],
                                     "fragment": "BulletPrefab/Nothing"})"));
    data.WriteFile("Templates/BulletPrefab/Lob.json",
                   Shot("Lob", R"({"type": "CurveBullet", "layerMask": ["Wall"], "explodeOnHit": true})"));
    // Shot gives Model as the only child, which leaves this meteor without its explosion.
    data.WriteFile("Templates/BulletPrefab/Rock.json", Shot("Rock", R"({"type": "MeteorBullet", "speed": 10})"));
    // The counterexample: a speed above 0 and a filled mask, so the last loop allows no problem on
    // it.
    data.WriteFile("Templates/BulletPrefab/Fine.json",
                   Shot("Fine", R"({"type": "ZicZacBullet", "speed": 5, "layerMask": ["Player", "Wall"]})"));
    data.WriteFile("Templates/ParticlePrefab/EnemyDie.json",
                   R"({"name": "EnemyDie", "components": [{"type": "ParticleController"}]})");

    const auto problems = data.Check();
    const struct {
        const char* file;
        const char* part;
    } expected[] = {
        {"DataCSV/MonsterConfig.txt", "fires \"BulletPrefab/Bullet_7\", which has no projectile class"},
        {"Templates/BulletPrefab/Blind.json", "empty layerMask"},
        {"Templates/BulletPrefab/Still.json", "speed of 0"},
        {"Templates/BulletPrefab/Burst.json", "\"BulletPrefab/Nothing\", which is not a projectile template"},
        {"Templates/BulletPrefab/Lob.json", "explodes into \"\""},
        {"Templates/BulletPrefab/Rock.json", "meteor without its explosion child"},
        {"Templates/ParticlePrefab/Cracked_Ground.json", "is missing"},
        {"Templates/ParticlePrefab/Poison_in_Enemy.json", "is missing"},
    };
    for (const auto& e : expected) {
        const int line = std::string(e.file).rfind("DataCSV", 0) == 0 ? 1 : 0;
        EXPECT_TRUE(Has(problems, e.file, line, e.part)) << e.file << ": " << e.part << "\n" << Describe(problems);
    }
    // The loop above shows only that the expected problems are there and tolerates extra ones, so
    // the two good templates need this pass of their own.
    for (const auto& p : problems) {
        EXPECT_NE(p.file, "Templates/BulletPrefab/Fine.json") << p.message;
        EXPECT_NE(p.file, "Templates/ParticlePrefab/EnemyDie.json") << p.message;
    }
}

}  // namespace
