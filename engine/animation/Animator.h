#pragma once
// Runs an AnimatorController on an object: layers of states that play clips, parameters, transitions, hooks on
// states and animation events. The animation system steps every enabled animator once per frame after Update (in
// game time, or unscaled time when told); the pose of the current states is written to the object tree.
//
// Play and CrossFade take effect at the animator's next step, in call order; hooks never run inside them, so a
// hook may call Play without recursion. The state info already answers with the state asked for (at the time it
// will start from), so a caller may read the new state's length right after asking for it. Play(state) on the state
// already playing does nothing; Play(state, layer, t) restarts it at normalised time t: exit hook, then enter hook,
// once each. A transition or cross-fade changes the current state (and runs the exit and enter hooks) when it starts;
// the old pose fades out over its duration. Enabling the animator (activation, a pooled copy reused) starts every layer
// again in its default state, whose enter hook runs at the first step.
//
// Don't let a clip animate a transform that game code also moves (the model root an entity turns): animate a
// child of it instead. The animator owns every property its clips animate and puts back the rest pose where the
// states playing don't animate it.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // whole part = loops completed
    float length = 0.0f;          // seconds one play takes at the current speed (the clip's length at speed 1)
    float clipLength = 0.0f;      // seconds of the clip at speed 1
    float speed = 1.0f;           // the state's speed times its multiplier parameter
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view stateName) const { return StringToHash(stateName) == shortNameHash; }
};

class Animator : public Behaviour {
public:
    // "Keep the time" for Play and CrossFade: do nothing when the state already plays.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    // The controller: a resource path ("Animators/Hero", templates' "controller"), or one set by code.
    [[nodiscard]] const std::string& controllerPath() const { return controllerPath_; }
    void SetControllerPath(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* controller() const { return controller_.get(); }

    float speed = 1.0f;  // 0 pauses every layer
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters. An unknown name is reported once per animator and ignored.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool HasParameter(std::string_view name) const;

    // States. Layer -1 means the first layer that has the state. An unknown state is reported and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = KeepTime);
    // Fade to a state over a share of the current state's length, or over seconds.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = KeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedOffset = KeepTime);
    [[nodiscard]] bool HasState(int layer, int stateHash) const;
    [[nodiscard]] bool HasState(std::string_view state, int layer = 0) const;
    // The current state of a layer, requests made since the last step included.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Seconds one play of a named state takes at its current speed (as AnimatorStateInfo::length); layer -1 means
    // the first layer that has it. 0 for an unknown state (reported once).
    [[nodiscard]] float GetStateLength(std::string_view state, int layer = -1) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }

    // The hooks of every state, of one type (to bind them to their owner).
    template <class T>
    [[nodiscard]] std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& layer : layers_) {
            for (const auto& state : layer.behaviours) {
                for (const auto& b : state) {
                    if (auto* typed = dynamic_cast<T*>(b.get())) found.push_back(typed);
                }
            }
        }
        return found;
    }

    // Advance by seconds (the animation system calls it every frame; tests may call it directly).
    void Step(float seconds);
    // Bind the clips' tracks to the object tree again (after the tree changed).
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;  // seconds into the state at speed 1 (state time)
        bool entered = false;
        bool justEntered = false;  // events at the very start are due
        int previous = -1;         // state fading out, -1 none
        float previousTime = 0.0f;
        float fade = 1.0f;  // 0..1 of the cross-fade
        float fadeDuration = 0.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };
    struct Request {
        int layer;
        int state;
        float normalizedTime;
        float fadeSeconds;  // < 0: Play, else a cross-fade
        bool fadeNormalized;
    };

    int ResolveLayer(int stateHash, int layer, std::string_view what) const;
    void Enqueue(int stateHash, int layer, float normalizedTime, float fade, bool normalized, std::string_view what);
    [[nodiscard]] int Parameter(std::string_view name, bool report) const;
    [[nodiscard]] float StateSpeed(int layer, int state) const;
    [[nodiscard]] AnimatorStateInfo Info(int layer, int state, float time) const;
    // Where a layer will be once the pending requests are taken: state and state time.
    void PendingState(int layer, int& state, float& time) const;
    [[nodiscard]] static bool IsNoOp(const Request& request, int state, bool entered);
    void ResetLayers();
    void SwitchState(int layer, int state, float normalizedTime, float fadeSeconds);
    void RunHooks(int layer, int state, int which);
    void CheckTransitions(int layer, float previousNormalized);
    void ApplyPose();

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> parameters_;
    std::vector<LayerState> layers_;
    std::vector<Request> requests_;
    AnimationBinding binding_;
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace engine
