/*
 * Drives an Animator through a small controller and checks states, transitions, hooks, events,
 * property tracks and state info. The fixture builds a monster with a child named "Model", starts
 * the default state with one frame and then advances time in steps of 0.01 s. A play request is
 * carried out by the next frame, though the state info already answers with it. Hooks write to a
 * shared journal, animation events go to a log component on the animator's object, and tracks move
 * the child, so each path can be checked separately.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by all hooks because they are created from a registered name, which leaves no place to
// hand them a target. SetUp clears it, so entries from one test do not reach the next.
std::vector<std::string> journal;

// Notes entry and exit in the order they happen, which lets a test compare the whole sequence and
// catch a hook that is missing, doubled or out of turn.
class TestAttackHook : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int) override {
        journal.push_back("enter " + state.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override {
        journal.push_back("exit " + state.name);
    }
};

// Receives animation events as a component. It has to sit on the same object as the animator, as
// the test with the separate model root shows.
class EventLog : public Behaviour, public AnimationEventReceiver {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e.functionName); }
    [[nodiscard]] int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

// Idle loops, and Attack returns to it when its clip ends. Only these two carry the hook, so
// entering Run or Hurt leaves no line in the journal. Hurt has no clip but a length of its own,
// 0.2 s, and is reached from any state by the trigger. Run goes back to Idle with a fade of 0.1 s,
// and AttackSpeed scales Attack alone.
const char* kController = R"({
  "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 }, { "name": "Moving", "type": "bool" },
                  { "name": "Hit", "type": "trigger" } ],
  "clips": [
    { "name": "Idle", "length": 1, "loop": true, "events": [ { "time": 0.5, "function": "Breathe" } ],
      "tracks": [ { "path": "Model", "property": "scale", "y": [[0, 1], [0.5, 1.1], [1, 1]] } ] },
    { "name": "Attack", "length": 0.5, "events": [ { "time": 0.3, "function": "ExecuteEvent" } ],
      "tracks": [ { "path": "Model", "property": "rotation", "x": [[0, 0], [0.2, -30], [0.35, 20], [0.5, 0]] },
                  { "path": "Model", "property": "position", "z": [[0, 0], [0.3, 0.4], [0.5, 0]] } ] },
    { "name": "Run", "length": 0.6, "loop": true } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle", "clip": "Idle", "behaviours": ["TestAttackHook"] },
                { "name": "Attack", "clip": "Attack", "speedParameter": "AttackSpeed", "behaviours": ["TestAttackHook"] },
                { "name": "Run", "clip": "Run" },
                { "name": "Hurt", "length": 0.2 } ],
    "transitions": [ { "from": "Attack", "to": "Idle", "exitTime": 1.0 },
                     { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Moving", "mode": "If" } ] },
                     { "from": "Run", "to": "Idle", "duration": 0.1,
                       "conditions": [ { "parameter": "Moving", "mode": "IfNot" } ] },
                     { "from": "Any", "to": "Hurt", "conditions": [ { "parameter": "Hit", "mode": "If" } ] },
                     { "from": "Hurt", "to": "Idle", "exitTime": 1.0 } ] } ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // The hook type and the controller are registered under their names before the animator is
    // pointed at the controller by its path. The journal is cleared twice: first of leftovers from
    // an earlier test, then of the entry into Idle that the first frame causes.
    void SetUp() override {
        Time::Reset();
        journal.clear();
        RegisterAnimationComponents();
        StateMachineBehaviours::Register<TestAttackHook>("TestAttackHook");
        AnimatorController::Add("Animators/Test", nlohmann::json::parse(kController));
        GameObject& monster = scene.CreateGameObject("Monster");
        // The name has to match the path "Model" in the clips' tracks, which is how a track finds
        // the object it moves.
        model = &scene.CreateGameObject("Model", &monster.transform()).transform();
        log = &monster.AddComponent<EventLog>();
        animator = &monster.AddComponent<Animator>();
        animator->SetControllerPath("Animators/Test");
        scene.Frame(stepSeconds);  // the default state starts
        journal.clear();
    }
    // The controller was added under a fixed path, and each test adds it again, so it is taken out
    // of the shared cache.
    void TearDown() override { AnimatorController::ClearCache(); }
    // Advances in fixed steps. Adding 0.5 rounds to the nearest count: a quotient that comes out
    // as 46.999 instead of 47 would otherwise be cut to 46 frames, and tests close to a clip's end
    // would fail.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / stepSeconds + 0.5f); ++i) scene.Frame(stepSeconds);
    }
    [[nodiscard]] std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    static constexpr float stepSeconds = 0.01f;
    Scene scene;
    Transform* model = nullptr;
    EventLog* log = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HooksOnEnteringAndLeavingAndTheExitTimeAtTheClipEnd) {
    animator->Play("Attack");
    // Play only makes the request; this frame leaves Idle, enters Attack and already plays the
    // first 0.01 s of it.
    scene.Frame(stepSeconds);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "enter Attack"}));
    EXPECT_EQ(State(), "Attack");
    // 0.01 + 0.47 = 0.48 s is just short of the clip's 0.5 s. The 0.03 s that follow bring it to
    // 0.51 s, past the exit time of 1.0, which is a fraction of the clip and not a number of
    // seconds.
    Run(0.47f);
    EXPECT_EQ(State(), "Attack");
    Run(0.03f);
    EXPECT_EQ(State(), "Idle");  // leaves when the clip ends
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Idle", "enter Attack", "exit Attack", "enter Idle"}));
    EXPECT_EQ(log->Count("ExecuteEvent"), 1);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheClipAndSpeedZeroPauses) {
    animator->SetFloat("AttackSpeed", 2.0f);
    animator->Play("Attack");
    scene.Frame(stepSeconds);
    // At double speed the state lasts 0.5 / 2 = 0.25 s, while the clip's own length stays at 0.5
    // s.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f, 1e-6f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).clipLength, 0.5f, 1e-6f);
    // The same bracket at double speed: 0.24 s is still inside the 0.25 s, and 0.27 s is past it.
    Run(0.23f);
    EXPECT_EQ(State(), "Attack");
    Run(0.03f);
    EXPECT_EQ(State(), "Idle");

    animator->Play("Attack");
    Run(0.05f);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The animator's own speed applies on top of the speed parameter. A full second would be
    // enough for four attacks at double speed, yet the normalised time must not move.
    animator->speed = 0;  // frozen
    Run(1.0f);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->speed = 1;
    Run(0.5f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, PlayKeepsAPlayingStateAndPlayAtZeroRestartsIt) {
    animator->Play("Attack");
    // Stops between the event at 0.3 s and the clip's end at 0.5 s, so that a wrong restart would
    // show as time running backwards.
    Run(0.35f);  // past the hit-frame event
    EXPECT_EQ(log->Count("ExecuteEvent"), 1);
    journal.clear();
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->Play("Attack");  // already playing: no restart, no hooks
    scene.Frame(stepSeconds);
    EXPECT_TRUE(journal.empty());
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);

    // An explicit start time is what asks for a restart, even though it names the state that is
    // already playing.
    animator->Play("Attack", 0, 0.0f);  // restart: exit, then enter, once each
    scene.Frame(stepSeconds);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit Attack", "enter Attack"}));
    // The restart and the first step share one frame: 0.01 s of a 0.5 s clip is 0.02 in normalised
    // time.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, stepSeconds / 0.5f, 1e-4f);
    // The restarted clip runs its whole length again, and its event fires again.
    Run(0.45f);
    EXPECT_EQ(State(), "Attack");
    EXPECT_EQ(log->Count("ExecuteEvent"), 2);
}

TEST_F(AnimatorTest, EventsFireOncePerLoopWhateverTheStepSize) {
    Run(2.98f);  // Idle loops: events at 0.5, 1.5 and 2.5 s
    EXPECT_EQ(log->Count("Breathe"), 3);
    // Raises the limit on a single frame's time, so that steps of 0.75 s are not cut down to less.
    Time::SetMaximumDeltaTime(0.75f);
    // From just under 3 s the steps end near 3.7, 4.5, 5.2 and 6 s. The events at 3.5, 4.5 and 5.5
    // s fall inside three of them and between the frames, so they are found by the span covered
    // and not by an exact time.
    for (int i = 0; i < 4; ++i) scene.Frame(0.75f);  // 3 s more in big steps
    EXPECT_EQ(log->Count("Breathe"), 6);
}

TEST_F(AnimatorTest, ClipsMoveTheModelAndTheRestPoseReturns) {
    animator->Play("Attack");
    scene.Frame(stepSeconds);
    Run(0.19f);  // 0.2 s in: wound up
    // Euler angles may come back as 330 instead of -30; the difference from 0 gives the same
    // signed angle for both.
    EXPECT_NEAR(math::DeltaAngle(0, model->localEulerAngles().x), -30.0f, 0.5f);
    Run(0.1f);  // 0.3 s in: lunged
    EXPECT_NEAR(model->localPosition().z, 0.4f, 0.01f);
    // 0.2 + 0.1 + 0.3 = 0.6 s is past the end of Attack, so the properties that only Attack moves
    // must have returned to the rest pose.
    Run(0.3f);  // back in Idle: Idle does not move the position, which is back at rest
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(model->localPosition().z, 0.0f, 1e-5f);
    EXPECT_NEAR(math::DeltaAngle(0, model->localEulerAngles().x), 0.0f, 0.01f);
    // Idle does animate the height, between 1 and 1.1, so the scale is only checked against its
    // lower end.
    EXPECT_GE(model->localScale().y, 1.0f);
}

TEST_F(AnimatorTest, TransitionsByParametersTriggersAndCrossFades) {
    animator->SetBool("Moving", true);
    // The transition has a condition but no exit time, so a single frame is enough to take it.
    scene.Frame(stepSeconds);
    EXPECT_EQ(State(), "Run");
    animator->SetBool("Moving", false);
    scene.Frame(stepSeconds);
    // The target counts as the current state from the start of the fade, not from its end.
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->IsInTransition(0));  // the 0.1 s fade
    Run(0.11f);
    EXPECT_FALSE(animator->IsInTransition(0));

    animator->SetTrigger("Hit");
    scene.Frame(stepSeconds);
    EXPECT_EQ(State(), "Hurt");
    // A trigger reads like a bool, and the transition that used it has set it back. If it stayed
    // set, the transition from any state would fire again.
    EXPECT_FALSE(animator->GetBool("Hit"));  // used up
    // Hurt lasts 0.2 s by its own length, and with the frame that entered it 0.21 s have passed,
    // so its exit time is reached.
    Run(0.2f);
    EXPECT_EQ(State(), "Idle");

    animator->CrossFade("Attack", 0.5f);
    scene.Frame(stepSeconds);
    EXPECT_EQ(State(), "Attack");
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, StateInfoAnswersWithARequestMadeThisFrame) {
    // Shortens Attack to 0.25 s, so the lengths expected below show whether the info takes the
    // speed parameter into account.
    animator->SetFloat("AttackSpeed", 2.0f);
    // The plays are requested one after another in the same frame; the remaining members say what
    // the info must report before that frame runs.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> plays;  // state, normalised start time
        std::string state;
        float normalizedTime;
        float length;
    };
    const std::vector<Case> cases = {
        {"a new state starts at 0", {{"Attack", Animator::KeepTime}}, "Attack", 0.0f, 0.25f},
        {"at a given time", {{"Attack", 0.5f}}, "Attack", 0.5f, 0.25f},
        {"the last request wins", {{"Attack", Animator::KeepTime}, {"Hurt", Animator::KeepTime}}, "Hurt", 0.0f, 0.2f},
        {"the state playing is kept", {{"Idle", Animator::KeepTime}}, "Idle", stepSeconds, 1.0f},
        {"and restarted at 0", {{"Idle", 0.0f}}, "Idle", 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from Idle at 0 plus one step. That is where the expected 0.01 comes
        // from when the playing state is kept: one step of 0.01 s in a clip of 1 s.
        animator->Play("Idle", 0, 0.0f);
        scene.Frame(stepSeconds);
        for (const auto& [state, time] : c.plays) animator->Play(state, 0, time);
        // Asked before the next frame, so the answer has to come from the pending request and not
        // from the state that was last played.
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-5f);
        EXPECT_NEAR(info.length, c.length, 1e-5f);
        EXPECT_NEAR(animator->GetStateLength(c.state), c.length, 1e-5f);
        scene.Frame(stepSeconds);
        EXPECT_EQ(State(), c.state);  // the step takes what the info promised
    }
    Debug::ScopedSilence quiet;
    // An unknown state and a layer that does not exist both answer with a length of 0. The
    // controller has a single layer, so index 3 is out of range.
    EXPECT_EQ(animator->GetStateLength("Fly"), 0.0f);
    EXPECT_EQ(animator->GetStateLength("Attack", 3), 0.0f);
}

TEST_F(AnimatorTest, EventsReachTheModelThatCarriesTheAnimator) {
    // An entity turns its model root and keeps the animator and the event handler on it.
    GameObject& hero = scene.CreateGameObject("Hero");
    // A second receiver on the parent, there to prove that events stop at the animator's own
    // object and do not travel up.
    auto& heroLog = hero.AddComponent<EventLog>();
    GameObject& modelRoot = scene.CreateGameObject("ModelRoot", &hero.transform());
    scene.CreateGameObject("Model", &modelRoot.transform());
    auto& modelLog = modelRoot.AddComponent<EventLog>();
    auto& modelAnimator = modelRoot.AddComponent<Animator>();
    modelAnimator.SetControllerPath("Animators/Test");
    // This animator was added after SetUp, so it needs a frame of its own to start its default
    // state before Attack is played.
    scene.Frame(stepSeconds);
    modelAnimator.Play("Attack");
    Run(0.35f);
    EXPECT_EQ(modelLog.Count("ExecuteEvent"), 1);
    EXPECT_EQ(heroLog.Count("ExecuteEvent"), 0);
}

TEST_F(AnimatorTest, AChildDestroyedUnderARunningAnimatorIsSkippedNeverWritten) {
    std::vector<std::string> warnings;
    // Keeps only warnings. The sink refers to the local list and is therefore removed before the
    // test ends.
    Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Debug::ScopedSilence quiet;
    animator->Play("Attack");
    // Lets the attack run first, so the tracks are already bound to the child when it is
    // destroyed.
    Run(0.1f);
    scene.Destroy(model->gameObject());
    // The object is gone, and the fixture's pointer to it must not be used again.
    model = nullptr;
    Run(0.6f);  // the rest of the attack and back to Idle, whose clip animates the model too
    Debug::SetSink(nullptr);
    EXPECT_EQ(State(), "Idle");
    // Attack accounts for rotation and position, and Idle adds scale later. Dozens of frames run
    // in between, so each property reports its loss once and not per frame.
    ASSERT_EQ(warnings.size(), 3u);  // one line per animated property of the model: rotation, position, scale
    EXPECT_NE(warnings[0].find("\"Model\" of \"Monster\" was destroyed"), std::string::npos) << warnings[0];

    // Bound again, a new model is animated.
    Transform& replacement = scene.CreateGameObject("Model", &animator->transform()).transform();
    // The tracks are still bound to the destroyed child, and a new one of the same name is not
    // picked up by itself. The child has to exist before this call.
    animator->Rebind();
    animator->Play("Attack");
    // 0.3 s is where the position track peaks at 0.4, so a small timing error changes the value
    // very little.
    Run(0.3f);
    EXPECT_NEAR(replacement.localPosition().z, 0.4f, 0.02f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndReenablingStartsOver) {
    EXPECT_TRUE(animator->HasState("Attack"));
    EXPECT_FALSE(animator->HasState("Fly"));
    {
        Debug::ScopedSilence quiet;
        // The counter runs on across the program, so the test compares it with its value from
        // before the calls and not with 0.
        const int errors = Debug::ErrorCount();
        animator->Play("Fly");
        animator->Play("Fly");
        animator->SetFloat("Nope", 1);
        scene.Frame(stepSeconds);
        EXPECT_EQ(Debug::ErrorCount(), errors);  // warnings, not errors
        EXPECT_EQ(State(), "Idle");
    }
    animator->Play("Attack");
    Run(0.1f);
    journal.clear();
    // Switching the object off in the middle of Attack drops the state. Idle is reported as soon
    // as it is on again, but its entry hook runs only in the next frame, and the journal shows no
    // exit from Attack.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(State(), "Idle");
    scene.Frame(stepSeconds);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(AnimatorTest, TemplatesNameTheControllerAndClonesGetTheirOwnHooks) {
    const GameObject& prefab = Templates::Add("Test/Monster", nlohmann::json::parse(R"({
        "name": "M", "components": [ { "type": "Animator", "controller": "Animators/Test", "speed": 1.5 } ],
        "children": [ { "name": "Model" } ] })"));
    GameObject& a = scene.Instantiate(prefab);
    GameObject& b = scene.Instantiate(prefab);
    auto* animatorA = a.GetComponent<Animator>();
    auto* animatorB = b.GetComponent<Animator>();
    ASSERT_TRUE(animatorA && animatorB);
    EXPECT_FLOAT_EQ(animatorA->speed, 1.5f);
    EXPECT_EQ(animatorA->controllerPath(), "Animators/Test");
    // One hook for Idle and one for Attack, the two states whose data names it.
    ASSERT_EQ(animatorA->GetBehaviours<TestAttackHook>().size(), 2u);
    // Each clone creates its own hook objects, so whatever a hook stores for one monster does not
    // leak into another.
    EXPECT_NE(animatorA->GetBehaviours<TestAttackHook>()[0], animatorB->GetBehaviours<TestAttackHook>()[0]);
    // Removes the template from the shared store, so it does not carry over into other tests.
    Templates::Clear();
}

}  // namespace
}  // namespace engine
