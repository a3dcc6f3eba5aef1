#include "core/ObjectPool.h"

#include "core/CoreComponents.h"
#include "core/PoolIdentity.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::GameObject;

namespace {

// Marks which template a copy came from.
class PoolProbe : public engine::Behaviour {
public:
    int kind = 0;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        RegisterCoreComponents();
        engine::ComponentRegistry::Register<PoolProbe>("PoolProbe").Field("kind", &PoolProbe::kind);
        engine::Templates::Clear();
        ObjectPool::DestroyAll();
        bullet = &MakeTemplate("Test/Bullet", "Bullet_1", 1);
    }
    void TearDown() override {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    static const GameObject& MakeTemplate(const std::string& path, const std::string& name, int kind) {
        return engine::Templates::Add(
            path, nlohmann::json{{"name", name}, {"components", {{{"type", "PoolProbe"}, {"kind", kind}}}}});
    }

    engine::Scene scene;
    const GameObject* bullet = nullptr;
};

TEST_F(ObjectPoolTest, ParkedCopiesComeBackOldestFirstAndActive) {
    GameObject& a = ObjectPool::Spawn(*bullet);
    GameObject& b = ObjectPool::Spawn(*bullet);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, "Bullet_1");
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &a);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &b);
    GameObject& c = ObjectPool::Spawn(*bullet);
    EXPECT_NE(&c, &a);
    EXPECT_NE(&c, &b);
}

TEST_F(ObjectPoolTest, ParkingTwiceQueuesOnce) {
    GameObject& a = ObjectPool::Spawn(*bullet);
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(a);
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 1u);
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &a);
    EXPECT_NE(&ObjectPool::Spawn(*bullet), &a);  // not handed out a second time
}

TEST_F(ObjectPoolTest, GroupHolderMadeOnFirstUseAndParkingReturnsThere) {
    EXPECT_EQ(ObjectPool::FindGroup("Particles"), nullptr);
    GameObject& a = ObjectPool::Spawn(*bullet, engine::Vector3(1, 2, 3), engine::math::Identity(), "Particles");
    engine::Transform* holder = ObjectPool::FindGroup("Particles");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name, "Particles");
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(a.transform().parent(), holder);
    EXPECT_EQ(a.GetComponent<PoolIdentity>()->group, "Particles");
    EXPECT_EQ(a.transform().position(), engine::Vector3(1, 2, 3));

    // an explicit parent wins; parking still goes back under the group's one holder
    GameObject& card = GameObject::Create("Card List");
    GameObject& b = ObjectPool::Spawn(*bullet, &card.transform(), "Particles");
    EXPECT_EQ(b.transform().parent(), &card.transform());
    EXPECT_EQ(ObjectPool::FindGroup("Particles"), holder);
    ObjectPool::Despawn(b);
    EXPECT_EQ(b.transform().parent(), holder);
}

TEST_F(ObjectPoolTest, CopyWithoutGroupStaysWhereItIsWhenParked) {
    GameObject& room = GameObject::Create("Room");
    GameObject& a = ObjectPool::Spawn(*bullet, engine::Vector3(4, 0, 5), engine::math::Identity(), &room.transform());
    EXPECT_EQ(a.transform().position(), engine::Vector3(4, 0, 5));  // world pose kept under the parent
    ObjectPool::Despawn(a);
    EXPECT_EQ(a.transform().parent(), &room.transform());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(ObjectPool::FindGroup(""), nullptr);
}

TEST_F(ObjectPoolTest, CopyDestroyedWhileParkedIsSkipped) {
    GameObject& a = ObjectPool::Spawn(*bullet, "Bullets");
    GameObject& b = ObjectPool::Spawn(*bullet, "Bullets");
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    scene.Destroy(ObjectPool::FindGroup("Bullets")->gameObject());  // the holder goes, and its parked children
    scene.Frame(1.0f / 60);

    GameObject& fresh = ObjectPool::Spawn(*bullet, "Bullets");
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_TRUE(fresh.activeSelf());
    ASSERT_NE(ObjectPool::FindGroup("Bullets"), nullptr);  // a new holder
    EXPECT_EQ(fresh.transform().parent(), ObjectPool::FindGroup("Bullets"));
}

TEST_F(ObjectPoolTest, TemplatesSharingANameKeepTheirOwnCopies) {
    const GameObject& other = MakeTemplate("Other/Bullet", "Bullet_1", 2);
    GameObject& mine = ObjectPool::Spawn(*bullet);
    ObjectPool::Despawn(mine);

    GameObject& theirs = ObjectPool::Spawn(other);
    EXPECT_NE(&theirs, &mine);
    EXPECT_EQ(theirs.GetComponent<PoolProbe>()->kind, 2);
    EXPECT_EQ(theirs.name, "Bullet_1");
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &mine);
}

TEST_F(ObjectPoolTest, PrespawnParksAndBulkOperationsSelectTheirCopies) {
    ObjectPool::Prespawn(*bullet, 3, "Bullets");
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 3u);
    EXPECT_EQ(ObjectPool::FindGroup("Bullets")->childCount(), 3);

    const GameObject& spark = MakeTemplate("Test/Spark", "Spark", 3);
    GameObject& b1 = ObjectPool::Spawn(*bullet, "Bullets");
    GameObject& s1 = ObjectPool::Spawn(spark, "Particles");

    ObjectPool::DespawnGroup("Particles");
    EXPECT_FALSE(s1.activeSelf());
    EXPECT_TRUE(b1.activeSelf());
    ObjectPool::DespawnPool(*bullet);
    EXPECT_FALSE(b1.activeSelf());
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 3u);

    ObjectPool::DestroyPool(*bullet);
    EXPECT_EQ(ObjectPool::FindPool(*bullet), nullptr);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(ObjectPool::FindGroup("Bullets")->childCount(), 0);
    EXPECT_TRUE(s1.IsAlive());
}

}  // namespace
