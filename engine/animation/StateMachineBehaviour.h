#pragma once
// Hooks placed on animator states by name in the controller data ("behaviours": ["AttackBehaviour"]). Each
// animator makes its own instances when its controller is set; game code finds them with
// Animator::GetBehaviours<T>() and binds them (an attack state's hook to its entity).
//
//   StateMachineBehaviours::Register<AttackBehaviour>("AttackBehaviour");  // once, at start-up

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Entering runs when the state becomes the current one (Play, CrossFade, a transition), leaving when another
    // state takes its place; update runs once per animator step while it is current.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

class StateMachineBehaviours {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    template <class T>
    static void Register(const std::string& name) {
        Add(name, [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
    }
    static void Add(const std::string& name, Factory factory);
    // Null for an unknown name.
    [[nodiscard]] static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace engine
