#include "core/Singleton.h"

#include "StartupTestSupport.h"

// Outside the anonymous namespace, so that its full name is plain.
class TestManager : public Singleton<TestManager> {
public:
    int value = 0;
};

namespace {

class SingletonTest : public StartupTest {};

// Asked for while none exists: a new object named after the type carries it, and it stays the one.
TEST_F(SingletonTest, InstanceCreatesAnObjectNamedAfterTheType) {
    TestManager& manager = TestManager::Instance();
    EXPECT_EQ(manager.gameObject().name, "TestManager");
    EXPECT_EQ(&TestManager::Instance(), &manager);
    EXPECT_EQ(scene.FindObjectsOfType<TestManager>().size(), 1u);
    EXPECT_EQ(GameUpdate::Instance().gameObject().name, "GameUpdate");
}

// A manager placed in the scene is found rather than duplicated; a second copy destroys its own object.
TEST_F(SingletonTest, SecondCopyDestroysItsOwnObject) {
    TestManager& first = scene.CreateGameObject("placed").AddComponent<TestManager>();
    engine::GameObject& second = scene.CreateGameObject("second");
    second.AddComponent<TestManager>();
    const engine::Ref<engine::GameObject> secondHandle(&second);
    scene.Frame(0.1f);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(&TestManager::Instance(), &first);
    EXPECT_EQ(scene.Find("TestManager"), nullptr);
}

// The destruction step unregisters, so the next lookup makes a fresh one; the quit step unregisters too, and the
// next lookup finds the same object again.
TEST_F(SingletonTest, DestructionAndQuitUnregister) {
    TestManager& first = TestManager::Instance();
    first.value = 7;
    scene.SendApplicationQuit();
    EXPECT_EQ(TestManager::Instance().value, 7);
    EXPECT_EQ(TestManager::Existing(), &first);

    scene.Destroy(first.gameObject());
    scene.Frame(0.1f);
    EXPECT_EQ(TestManager::Existing(), nullptr);
    EXPECT_EQ(TestManager::Instance().value, 0);
}

}  // namespace
