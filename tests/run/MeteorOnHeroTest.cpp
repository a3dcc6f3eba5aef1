// A meteor's blast on the run's own hero (the shipped template, as the run spawns it): the hero is not immune to it
// in a room it has just entered, and its health falls at most once a second however many blasts come down, so a
// shower of meteors costs one blast a second.

#include "RunTestSupport.h"
#include "combat/MeteorBullet.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

class MeteorOnHeroTest : public run_test::RunTest {
protected:
    MeteorOnHeroTest() { UseShippedHero(); }

    // The first room of chapter 1, entered just now; its monsters step out (they neither bite nor die), so nothing
    // but the meteors hurts the hero.
    void StartRoom() {
        StartFirstRoom();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(Run().listMonster.empty());
        for (const auto& held : Run().listMonster) {
            if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) {
                if (!summoner) summoner = monster;
                held->SetActive(false);
            }
        }
    }

    // A meteor of the room's monster, dropped from `height` over the hero with the given damage, as a summoning
    // state drops it.
    MeteorBullet& Drop(float height, int damage) {
        const engine::GameObject* shipped = engine::Templates::Get("BulletPrefab/Bullet_Meteor");
        EXPECT_NE(shipped, nullptr);
        const engine::Vector3 at = Run().mainCharacter->transform().position();
        engine::GameObject& object =
            ObjectPool::Spawn(*shipped, {at.x, height, at.z}, engine::math::Identity(), std::string("Bullets"));
        auto& meteor = *object.GetComponent<MeteorBullet>();
        meteor.Init(*summoner, 0, false, false);
        meteor.damage = damage;  // a boss's blast; the room's small monsters hit with their bodies only
        return meteor;
    }

    EnemyBase* summoner = nullptr;
};

TEST_F(MeteorOnHeroTest, EachBlastCostsItsDamageButHealthFallsAtMostOnceASecond) {
    StartRoom();
    CharacterControl& hero = *Run().mainCharacter.Get();
    const float full = hero.health;
    ASSERT_FALSE(hero.invincible) << "no window of safety at room entry";

    // three meteors from different heights come down at about 0.7, 1.0 and 1.9 s after the room began
    const struct {
        float height;
        float lossAfter;  // the hero's total loss once this one has struck
    } blasts[] = {
        {10, 50},   // the first blast strikes in full
        {14, 50},   // 0.3 s later: within the second, it costs nothing
        {27, 100},  // more than a second after the first: it strikes again
    };
    std::vector<MeteorBullet*> meteors;
    for (const auto& blast : blasts) meteors.push_back(&Drop(blast.height, 50));
    for (std::size_t i = 0; i < meteors.size(); ++i) {
        MeteorBullet& meteor = *meteors[i];
        for (int frame = 0; frame < 180 && !meteor.dealtDamage; ++frame) Frames(1);
        ASSERT_TRUE(meteor.dealtDamage) << "blast " << i << " found the hero";
        EXPECT_FLOAT_EQ(full - hero.health, blasts[i].lossAfter) << "blast " << i << " at " << engine::Time::time();
    }
}

}  // namespace
