/*
 * Drives a Scene by hand and checks hook order, time stepping, destruction, transforms, lookups
 * and the math helpers. Recorders write "label.Hook" lines into one global journal, so the order
 * across several objects can be compared as a single list. Creation and activation fire their
 * hooks at once, while Start and the per-frame hooks need a call to Scene::Frame. The journal and
 * Time outlive a test, so the fixture clears both first.
 */
#include "engine/core/Scene.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name = "") : label(std::move(name)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    // Only counted, not written to the journal, so the expected lists do not depend on how many
    // fixed steps fit into a frame.
    void FixedUpdate() override { ++fixedCount; }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    int fixedCount = 0;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        journal.clear();
    }
    Scene scene;
};

Recorder& AddRecorder(GameObject& object, const std::string& label) { return object.AddComponent<Recorder>(label); }

TEST_F(SceneTest, HookOrderAcrossFrames) {
    GameObject& a = scene.CreateGameObject("a");
    GameObject& b = scene.CreateGameObject("b");
    AddRecorder(a, "a");
    AddRecorder(b, "b");
    // Awake and OnEnable at creation, Start before the first Update.
    scene.Frame(1.0f / 60);
    scene.Frame(1.0f / 60);
    // Each phase passes over all objects in creation order before the next phase begins. The last
    // four entries are the second frame, which has no Start.
    const std::vector<std::string> expected = {"a.Awake",  "a.OnEnable", "b.Awake",      "b.OnEnable",   "a.Start",
                                               "b.Start",  "a.Update",   "b.Update",     "a.LateUpdate", "b.LateUpdate",
                                               "a.Update", "b.Update",   "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, InactiveObjectGetsNoHooksAndWakesOnActivation) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.SetActive(false);
    // The child is not switched off itself, but its parent is, and that holds back even Awake
    // until the parent is activated.
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    AddRecorder(child, "c");
    scene.Frame(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    journal.clear();
    parent.SetActive(false);
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

// Looks at its first child from inside OnEnable, which shows whether activation marks the whole
// subtree before it calls the first hook. Without a child the result stays false, so the test
// fails instead of dereferencing null.
class SeesChild : public Behaviour {
public:
    bool childActiveAtEnable = false;
    void OnEnable() override {
        Transform* child = transform().GetChild(0);
        childActiveAtEnable = child && child->gameObject().activeInHierarchy();
    }
};

TEST_F(SceneTest, ActivationHooksSeeTheWholeHierarchyActive) {
    GameObject& parent = scene.CreateGameObject("parent");
    scene.CreateGameObject("child", &parent.transform());
    parent.SetActive(false);
    // Added while the parent is inactive, so that OnEnable waits for the SetActive(true) below; on
    // an active object it would run right here.
    SeesChild& probe = parent.AddComponent<SeesChild>();
    parent.SetActive(true);
    EXPECT_TRUE(probe.childActiveAtEnable);
}

TEST_F(SceneTest, DisabledBehaviourStopsPerFrameHooks) {
    GameObject& a = scene.CreateGameObject("a");
    Recorder& r = AddRecorder(a, "a");
    scene.Frame(0.1f);
    journal.clear();
    // Switches off the component while its object stays active. OnDisable fires once, and the
    // frame adds neither Update nor LateUpdate.
    r.SetEnabled(false);
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    GameObject& a = scene.CreateGameObject("a");
    Recorder& r = AddRecorder(a, "a");
    scene.Frame(0.1f);  // 5 steps of 0.02
    EXPECT_EQ(r.fixedCount, 5);
    // At scale 0 the frame adds no scaled time, so no fixed step falls due and the count stays at
    // 5.
    Time::SetTimeScale(0.0f);
    scene.Frame(0.1f);
    EXPECT_EQ(r.fixedCount, 5);
    Time::SetTimeScale(1.0f);
    scene.Frame(2.5f);  // the frame counts the maximum frame time, 0.1 s
    EXPECT_EQ(r.fixedCount, 10);
    // With the frame limit raised to 2.5 s, 125 steps of 0.02 s would be due; the scene's own
    // limit stops the count earlier.
    Time::SetMaximumDeltaTime(2.5f);
    scene.Frame(2.5f);  // and the fixed steps keep their own cap
    EXPECT_EQ(r.fixedCount, 10 + scene.maxFixedStepsPerFrame);
}

// A long frame (a hitch, a debugger stop) counts at most the maximum frame time for everything driven by the frame
// time; real time keeps the whole frame, so clocks and real-time delays keep up.
TEST_F(SceneTest, LongFrameIsClampedToTheMaximumFrameTime) {
    struct Case {
        float frame, timeScale, maximum;
        float delta, unscaledDelta;
    };
    // The second row fixes the order of the two operations: 2.5 s is cut to 0.1 and then halved to
    // 0.05. Scaling first would give 1.25, cut to 0.1.
    const Case cases[] = {
        {2.5f, 1.0f, Time::defaultMaximumDeltaTime, 0.1f, 0.1f},
        {2.5f, 0.5f, Time::defaultMaximumDeltaTime, 0.05f, 0.1f},
        {2.5f, 1.0f, 0.25f, 0.25f, 0.25f},
        {0.05f, 1.0f, Time::defaultMaximumDeltaTime, 0.05f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Reset also restores the default maximum and scale, so it has to come before the two
        // setters.
        Time::Reset();
        Time::SetMaximumDeltaTime(c.maximum);
        Time::SetTimeScale(c.timeScale);
        float seenDelta = -1;
        // Stores the delta as Update sees it, to compare with the value read after the frame.
        struct Probe : Behaviour {
            float* seen = nullptr;
            void Update() override { *seen = Time::deltaTime(); }
        };
        GameObject& object = scene.CreateGameObject("probe");
        // The pointer must be set before the first frame, because Update writes through it
        // unchecked.
        object.AddComponent<Probe>().seen = &seenDelta;
        scene.Frame(1.0f / 60);  // Start
        // The clocks are read after the warm-up frame, so the differences below cover the long
        // frame alone.
        const double time = Time::timeAsDouble();
        const double unscaled = Time::unscaledTime();
        const double real = Time::realtimeAsDouble();
        scene.Frame(c.frame);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(seenDelta, c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDelta);
        EXPECT_NEAR(Time::timeAsDouble() - time, c.delta, 1e-6);
        EXPECT_NEAR(Time::unscaledTime() - unscaled, c.unscaledDelta, 1e-6);
        EXPECT_NEAR(Time::realtimeAsDouble() - real, c.frame, 1e-6);
        // Removed at once, because seenDelta ends with this loop pass; a probe left in the scene
        // would write through a dangling pointer in the next pass.
        scene.DestroyImmediate(object);
    }
    Time::Reset();
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.1f);
}

TEST_F(SceneTest, DestroyIsDeferredChildrenFirstAndRefsEmpty) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    scene.Frame(0.1f);
    journal.clear();
    // Only the parent is named; the child goes with it, as the object count of 0 shows.
    Destroy(parent);
    EXPECT_TRUE(parentRef.IsAlive());  // still there until the frame ends
    scene.Frame(0.1f);
    EXPECT_FALSE(parentRef.IsAlive());
    EXPECT_FALSE(childRecorder.IsAlive());
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // This frame's hooks ran, then children before parents.
    const std::vector<std::string> expected = {"p.Update",    "c.Update",    "p.LateUpdate", "c.LateUpdate",
                                               "c.OnDisable", "c.OnDestroy", "p.OnDisable",  "p.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// Fails in a per-frame hook and in the quit hook, which are dispatched by two different scene
// calls.
class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
    void OnApplicationQuit() override { throw std::runtime_error("boom"); }
};

class QuitRecorder : public Behaviour {
public:
    bool quit = false;
    void OnApplicationQuit() override { quit = true; }
};

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheOthersStillRun) {
    scene.CreateGameObject("bad").AddComponent<Thrower>();
    GameObject& good = scene.CreateGameObject("good");
    AddRecorder(good, "g");
    QuitRecorder& last = good.AddComponent<QuitRecorder>();
    last.lifecycleOrder = 100;
    Debug::ScopedSilence quiet;
    // ErrorCount keeps running across tests, so only the difference counts: one failed Update in
    // the single frame and one failed quit hook make 2.
    const int errors = Debug::ErrorCount();
    scene.Frame(0.1f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "g.Update"), journal.end());
    scene.SendApplicationQuit();
    EXPECT_TRUE(last.quit);
    EXPECT_EQ(Debug::ErrorCount(), errors + 2);
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldPosition) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(math::Euler(0, 90, 0));
    GameObject& child = scene.CreateGameObject("child");
    child.transform().SetPosition({10, 0, 5});
    // Passing true keeps the world position and recomputes the local one: the offset from the
    // parent is (0, 0, 5), and undoing the yaw of 90 turns it into (-5, 0, 0).
    child.transform().SetParent(&parent.transform(), true);
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // Forward of the parent (yaw 90) is +x: the child at world +z lies on the parent's left (-x local).
    EXPECT_NEAR(child.transform().localPosition().x, -5, 1e-4);
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    EXPECT_EQ(scene.Find("parent/child"), &child);
    // Passing false keeps the local values instead. With no parent they count as world values, so
    // x jumps from 10 to -5.
    child.transform().SetParent(nullptr, false);
    EXPECT_NEAR(child.transform().position().x, -5, 1e-4);
}

TEST_F(SceneTest, SiblingOrder) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& a = scene.CreateGameObject("a", &parent.transform());
    GameObject& b = scene.CreateGameObject("b", &parent.transform());
    // Moving b to the front shifts a from index 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject& a = scene.CreateGameObject("a");
    AddRecorder(a, "a");
    a.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST(MathTest, EulerAndYaw) {
    // Yaw 90 turns forward to right.
    const Vector3 f = math::Euler(0, 90, 0) * math::Forward;
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // The arguments are x, then z: (1, 0) points right and gives 90, (0, 1) points forward and
    // gives 0.
    EXPECT_NEAR(math::YawOf(1, 0), 90, 1e-4);
    EXPECT_NEAR(math::YawOf(0, 1), 0, 1e-4);
    // The angles can only be recovered where they are unique. A pitch of 30 stays clear of 90,
    // where yaw and roll turn about the same axis.
    const Vector3 e = math::EulerAngles(math::Euler(30, 45, 10));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Rounding away from zero would
    // give 3 and -3 for 2.5 and -2.5.
    const struct {
        float in;
        int out;
    } rounding[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.49f, 0}, {1.51f, 2}};
    for (const auto& c : rounding) EXPECT_EQ(math::RoundToInt(c.in), c.out) << c.in;
}

// Tag and layer lookups follow every change: a new tag, a new layer, activation, destruction and cloning.
TEST_F(SceneTest, TagAndLayerLookupsFollowChanges) {
    GameObject& hero = scene.CreateGameObject("hero");
    GameObject& first = scene.CreateGameObject("first");
    GameObject& second = scene.CreateGameObject("second");
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
    // New objects carry the tag "Untagged", so all three match and the oldest one is returned.
    EXPECT_EQ(scene.FindWithTag("Untagged"), &hero);

    hero.SetTag("Player");
    second.SetTag("Enemy");
    first.SetTag("Enemy");
    EXPECT_EQ(scene.FindWithTag("Player"), &hero);
    EXPECT_EQ(scene.FindWithTag("Enemy"), &first);  // oldest first, whatever the order of tagging
    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&first, &second}));

    // a changed tag leaves its old list
    first.SetTag("Obstacle");
    EXPECT_EQ(scene.FindWithTag("Enemy"), &second);
    EXPECT_EQ(scene.FindWithTag("Obstacle"), &first);
    EXPECT_TRUE(first.CompareTag("Obstacle"));

    // inactive (also under an inactive parent) and dying objects are not found
    second.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
    second.SetActive(true);
    // Now first is active itself but hangs under second, so switching second off must hide it from
    // the lookup too.
    first.transform().SetParent(&second.transform(), false);
    second.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Obstacle"), nullptr);
    second.SetActive(true);
    // Destruction waits for the end of the frame, but the lookup skips the object from this call
    // on.
    scene.Destroy(second);
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
    // This frame carries out the destruction, so first and second are dangling references from
    // here on; the rest uses only hero and clone.
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Obstacle").empty());  // went with its parent

    // a clone carries its tag and layer into the indexes
    hero.SetLayer(8);
    GameObject& clone = scene.Instantiate(hero);
    // The clone is the younger object, so it comes after hero in both lists.
    EXPECT_EQ(scene.FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&hero, &clone}));
    EXPECT_EQ(scene.FindGameObjectsInLayer(8), (std::vector<GameObject*>{&hero, &clone}));

    // layers: a moved object leaves its old layer; inactive ones on request
    clone.SetLayer(9);
    hero.SetActive(false);
    EXPECT_TRUE(scene.FindGameObjectsInLayer(8).empty());
    EXPECT_EQ(scene.FindGameObjectsInLayer(8, true), (std::vector<GameObject*>{&hero}));
    EXPECT_EQ(scene.FindGameObjectsInLayer(9), (std::vector<GameObject*>{&clone}));
    // Layer numbers that no object can have, below and above the range, give an empty list instead
    // of an error.
    EXPECT_TRUE(scene.FindGameObjectsInLayer(-1).empty());
    EXPECT_TRUE(scene.FindGameObjectsInLayer(32).empty());
}

// A system whose fixed step brings the scene more systems (a trigger callback waking the first animator): the
// step goes on over the grown list, and each new system steps from the next fixed step on.
struct GrowingSystem : SceneSystem {
    explicit GrowingSystem(Scene& scene) : scene(scene) {}
    // Defined further down, because its body names AddedSystem, which is declared after this type.
    void FixedStep(float) override;
    Scene& scene;
    int steps = 0;
};
// The scene looks systems up by type, so each N makes a separate system and the number itself is
// not used.
template <int N>
struct AddedSystem : SceneSystem {
    explicit AddedSystem(Scene&) {}
    void FixedStep(float) override { ++steps; }
    int steps = 0;
};
void GrowingSystem::FixedStep(float) {
    // The counter goes up before the return, so every step is counted while the systems are added
    // in the first step only.
    if (steps++ > 0) return;
    (void)scene.GetSystem<AddedSystem<1>>();
    (void)scene.GetSystem<AddedSystem<2>>();
    (void)scene.GetSystem<AddedSystem<3>>();
}

TEST_F(SceneTest, AFixedStepMayAddSystems) {
    auto& growing = scene.GetSystem<GrowingSystem>();
    // A frame exactly one fixed step long runs one step: the first adds the systems, the second
    // has to reach them.
    scene.Frame(Time::fixedDeltaTime());
    scene.Frame(Time::fixedDeltaTime());
    EXPECT_EQ(growing.steps, 2);
    // GetSystem creates a missing system, so one that was never added or never stepped would show
    // 0 here and fail the check.
    EXPECT_GE(scene.GetSystem<AddedSystem<3>>().steps, 1);
}

}  // namespace
}  // namespace engine
