#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace engine {

namespace {
enum Hook { HookEnter, HookUpdate, HookExit };
}

Animator::Animator() = default;
Animator::~Animator() = default;

// controller

void Animator::SetControllerPath(const std::string& path) {
    controllerPath_ = path;
    SetController(path.empty() ? nullptr : AnimatorController::Load(path));
    controllerPath_ = path;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    controllerPath_ = controller_ ? controller_->name : "";
    parameters_.clear();
    layers_.clear();
    requests_.clear();
    binding_ = AnimationBinding();
    if (!controller_) return;
    for (const AnimatorParameterDef& p : controller_->parameters) parameters_.push_back(p.defaultValue);
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayerDef& def = controller_->layers[i];
        layers_[i].behaviours.resize(def.states.size());
        for (std::size_t s = 0; s < def.states.size(); ++s) {
            for (const std::string& name : def.states[s].behaviours) {
                if (auto behaviour = StateMachineBehaviours::Create(name)) {
                    layers_[i].behaviours[s].push_back(std::move(behaviour));
                } else {
                    Debug::LogError("Animator \"" + controller_->name + "\": state \"" + def.states[s].name +
                                    "\" names an unregistered behaviour \"" + name + "\"");
                }
            }
        }
    }
    ResetLayers();
}

void Animator::ResetLayers() {
    if (!controller_) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerState& layer = layers_[i];
        layer.state = controller_->layers[i].defaultState;
        layer.time = 0.0f;
        layer.entered = false;
        layer.justEntered = false;
        layer.previous = -1;
        layer.fade = 1.0f;
    }
}

void Animator::Rebind() {
    if (!controller_) return;
    std::vector<const AnimationClip*> clips;
    for (const auto& clip : controller_->clips) clips.push_back(clip.get());
    binding_.Bind(gameObject(), clips);
}

void Animator::OnEnable() {
    ResetLayers();
    gameObject().scene().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    requests_.clear();
    if (auto* system = gameObject().scene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// parameters

int Animator::Parameter(std::string_view name, bool report) const {
    const int index = controller_ ? controller_->FindParameter(StringToHash(name)) : -1;
    if (index < 0 && report && reported_.insert(std::string(name)).second) {
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": no parameter \"" + std::string(name) + "\"");
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, true); i >= 0) parameters_[static_cast<std::size_t>(i)] = value;
}

void Animator::SetFloat(int hash, float value) {
    const int i = controller_ ? controller_->FindParameter(hash) : -1;
    if (i >= 0) parameters_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, true);
    return i >= 0 ? parameters_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) > 0.5f; }
void Animator::SetTrigger(std::string_view name) { SetFloat(name, 1.0f); }
void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0.0f); }
bool Animator::HasParameter(std::string_view name) const { return Parameter(name, false) >= 0; }

// states

bool Animator::HasState(int layer, int stateHash) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

bool Animator::HasState(std::string_view state, int layer) const { return HasState(layer, StringToHash(state)); }

int Animator::ResolveLayer(int stateHash, int layer, std::string_view what) const {
    if (controller_) {
        if (layer < 0) {
            for (int i = 0; i < layerCount(); ++i) {
                if (HasState(i, stateHash)) return i;
            }
        } else if (HasState(layer, stateHash)) {
            return layer;
        }
    }
    const std::string key = "state:" + std::string(what);
    if (reported_.insert(key).second) {
        Debug::LogWarning("Animator on \"" + gameObject().name + "\": no state \"" + std::string(what) + "\"" +
                          (controller_ ? "" : " (no controller)"));
    }
    return -1;
}

void Animator::Enqueue(int stateHash, int layer, float normalizedTime, float fade, bool normalized,
                       std::string_view what) {
    const int resolved = ResolveLayer(stateHash, layer, what);
    if (resolved < 0) return;
    const int state = controller_->layers[static_cast<std::size_t>(resolved)].FindState(stateHash);
    requests_.push_back({resolved, state, normalizedTime, fade, normalized});
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Enqueue(StringToHash(state), layer, normalizedTime, -1.0f, false, state);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Enqueue(stateHash, layer, normalizedTime, -1.0f, false, "#" + std::to_string(stateHash));
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
    Enqueue(StringToHash(state), layer, normalizedOffset, std::max(0.0f, normalizedDuration), true, state);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset) {
    Enqueue(StringToHash(state), layer, normalizedOffset, std::max(0.0f, seconds), false, state);
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorStateDef& def =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    const float multiplier = def.speedParameter >= 0 ? parameters_[static_cast<std::size_t>(def.speedParameter)] : 1.0f;
    return def.speed * multiplier;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    const AnimatorStateDef& def =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    AnimatorStateInfo info;
    info.name = def.name;
    info.shortNameHash = def.hash;
    info.normalizedTime = time / def.length;
    info.clipLength = def.length;
    info.speed = StateSpeed(layer, state);
    info.length = std::fabs(info.speed) > 1e-6f ? def.length / std::fabs(info.speed) : def.length;
    info.loop = def.loop;
    return info;
}

bool Animator::IsNoOp(const Request& request, int state, bool entered) {
    return request.state == state && entered && request.normalizedTime == KeepTime;
}

void Animator::PendingState(int layer, int& state, float& time) const {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    state = l.state;
    time = l.time;
    bool entered = l.entered;
    for (const Request& r : requests_) {
        if (r.layer != layer || IsNoOp(r, state, entered)) continue;
        state = r.state;
        const float length =
            controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].length;
        time = (r.normalizedTime == KeepTime ? 0.0f : r.normalizedTime) * length;
        entered = true;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    int state = 0;
    float time = 0.0f;
    PendingState(layer, state, time);
    return Info(layer, state, time);
}

float Animator::GetStateLength(std::string_view state, int layer) const {
    const int hash = StringToHash(state);
    const int resolved = ResolveLayer(hash, layer, state);
    if (resolved < 0) return 0.0f;
    const int index = controller_->layers[static_cast<std::size_t>(resolved)].FindState(hash);
    return Info(resolved, index, 0.0f).length;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].previous >= 0;
}

// stepping

void Animator::RunHooks(int layer, int state, int which) {
    auto& hooks = layers_[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)];
    if (hooks.empty()) return;
    const AnimatorStateInfo info = Info(layer, state, layers_[static_cast<std::size_t>(layer)].time);
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        StateMachineBehaviour& hook = *hooks[i];
        switch (which) {
            case HookEnter:
                hook.OnStateEnter(*this, info, layer);
                break;
            case HookUpdate:
                hook.OnStateUpdate(*this, info, layer);
                break;
            case HookExit:
                hook.OnStateExit(*this, info, layer);
                break;
        }
    }
}

void Animator::SwitchState(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    if (l.entered) RunHooks(layer, l.state, HookExit);
    if (fadeSeconds > 0.0f && l.entered) {
        l.previous = l.state;
        l.previousTime = l.time;
        l.fade = 0.0f;
        l.fadeDuration = fadeSeconds;
    } else {
        l.previous = -1;
        l.fade = 1.0f;
    }
    const AnimatorStateDef& def =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    l.state = state;
    l.time = (normalizedTime == KeepTime ? 0.0f : normalizedTime) * def.length;
    l.entered = true;
    l.justEntered = true;
    RunHooks(layer, state, HookEnter);
}

void Animator::CheckTransitions(int layer, float previousNormalized) {
    const AnimatorLayerDef& def = controller_->layers[static_cast<std::size_t>(layer)];
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorStateDef& current = def.states[static_cast<std::size_t>(l.state)];
    const float n = l.time / current.length;
    for (const AnimatorTransitionDef& t : def.transitions) {
        if (t.from >= 0 ? t.from != l.state : t.to == l.state) continue;
        if (t.exitTime) {
            const float e = *t.exitTime;
            // A looping state reaches an exit time below 1 once per loop.
            const bool reached =
                current.loop && e < 1.0f ? n >= e && std::floor(n - e) > std::floor(previousNormalized - e) : n >= e;
            if (!reached) continue;
        }
        bool pass = true;
        for (const AnimatorCondition& c : t.conditions) {
            const float v = parameters_[static_cast<std::size_t>(c.parameter)];
            switch (c.mode) {
                case ConditionMode::If:
                    pass = v > 0.5f;
                    break;
                case ConditionMode::IfNot:
                    pass = v <= 0.5f;
                    break;
                case ConditionMode::Greater:
                    pass = v > c.threshold;
                    break;
                case ConditionMode::Less:
                    pass = v < c.threshold;
                    break;
                case ConditionMode::Equals:
                    pass = std::lround(v) == std::lround(c.threshold);
                    break;
                case ConditionMode::NotEqual:
                    pass = std::lround(v) != std::lround(c.threshold);
                    break;
            }
            if (!pass) break;
        }
        if (!pass) continue;
        // Triggers are used up by the transition they fire.
        for (const AnimatorCondition& c : t.conditions) {
            if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
                parameters_[static_cast<std::size_t>(c.parameter)] = 0.0f;
            }
        }
        const float seconds = t.durationIsNormalized ? t.duration * current.length : t.duration;
        SwitchState(layer, t.to, t.offset, seconds);
        return;
    }
}

void Animator::Step(float seconds) {
    if (!controller_ || layers_.empty()) return;
    if (!binding_.IsBound()) Rebind();
    const Ref<Animator> self(this);

    // Requests made since the last step, in call order.
    const auto requests = std::move(requests_);
    requests_.clear();
    for (const Request& r : requests) {
        LayerState& l = layers_[static_cast<std::size_t>(r.layer)];
        if (IsNoOp(r, l.state, l.entered)) continue;  // already playing
        float fade = r.fadeSeconds;
        if (fade > 0.0f && r.fadeNormalized) {
            fade *=
                controller_->layers[static_cast<std::size_t>(r.layer)].states[static_cast<std::size_t>(l.state)].length;
        }
        SwitchState(r.layer, r.state, r.normalizedTime, fade);
        if (!self) return;
    }
    // Default states start at the first step.
    for (int i = 0; i < layerCount(); ++i) {
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        if (l.entered) continue;
        l.entered = true;
        l.justEntered = true;
        RunHooks(i, l.state, HookEnter);
        if (!self) return;
    }

    const float dt = seconds * speed;
    std::vector<AnimationEvent> events;
    for (int i = 0; i < layerCount(); ++i) {
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        const AnimatorStateDef& def =
            controller_->layers[static_cast<std::size_t>(i)].states[static_cast<std::size_t>(l.state)];
        const float previousTime = l.time;
        l.time += dt * StateSpeed(i, l.state);
        if (def.clip) {
            const float from = l.justEntered ? (previousTime <= 0.0f ? -1.0f : previousTime - 1e-6f) : previousTime;
            CollectEvents(*def.clip, def.loop, from, l.time, events);
        }
        l.justEntered = false;
        if (l.previous >= 0) {
            l.previousTime += dt * StateSpeed(i, l.previous);
            l.fade += l.fadeDuration > 0.0f ? std::fabs(dt) / l.fadeDuration : 1.0f;
            if (l.fade >= 1.0f) {
                l.previous = -1;
                l.fade = 1.0f;
            }
        }
        RunHooks(i, l.state, HookUpdate);
        if (!self) return;
        CheckTransitions(i, previousTime / def.length);
        if (!self) return;
    }
    for (const AnimationEvent& event : events) {
        if (!self || !gameObject().activeInHierarchy()) return;
        if (!SendAnimationEvent(gameObject(), event)) {
            const std::string key = "event:" + event.functionName;
            if (reported_.insert(key).second) {
                Debug::LogWarning("Animator on \"" + gameObject().name + "\": no receiver for the event \"" +
                                  event.functionName + "\"");
            }
        }
    }
    if (self) ApplyPose();
}

void Animator::ApplyPose() {
    binding_.BeginPose();
    for (int i = 0; i < layerCount(); ++i) {
        const AnimatorLayerDef& def = controller_->layers[static_cast<std::size_t>(i)];
        const LayerState& l = layers_[static_cast<std::size_t>(i)];
        const float weight = i == 0 ? 1.0f : def.weight;
        const AnimatorStateDef& current = def.states[static_cast<std::size_t>(l.state)];
        if (l.previous >= 0) {
            const AnimatorStateDef& previous = def.states[static_cast<std::size_t>(l.previous)];
            if (previous.clip) {
                binding_.AddSample(*previous.clip, previous.clip->ClipTime(l.previousTime, previous.loop),
                                   weight * (1.0f - l.fade));
            }
        }
        if (current.clip) {
            binding_.AddSample(*current.clip, current.clip->ClipTime(l.time, current.loop),
                               l.previous >= 0 ? weight * l.fade : weight);
        }
    }
    binding_.ApplyPose();
}

}  // namespace engine
