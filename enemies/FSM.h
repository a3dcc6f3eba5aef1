#pragma once
// A monster's finite-state machine. The species registers transitions between its state objects, each guarded by
// a condition, grouped by the concrete class of the source state (a transition registered from one object of a
// class is a candidate while any object of that class is current), plus any-transitions that apply whatever the
// current state is. Each frame at most one transition is taken: any-transitions first (those into a death state
// ahead of the rest), then the current class's, each list in registration order; then the current state updates.
// The machine knows nothing of monsters and allocates nothing per step.

#include "enemies/IState.h"

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

class FSM {
public:
    using Predicate = std::function<bool()>;
    using Action = std::function<void()>;

    // A guarded edge: enter `To` when `Condition` holds.
    class Transition {
    public:
        Transition(IState& to, Predicate condition) : to_(&to), condition_(std::move(condition)) {}
        [[nodiscard]] const Predicate& Condition() const { return condition_; }
        [[nodiscard]] IState& To() const { return *to_; }

    private:
        IState* to_;  // a state of the same species set-up, which owns the machine and its states together
        Predicate condition_;
    };

    FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    // Registration (set-up only). `action`, when given, runs once at once, never when the transition is taken.
    void AddTransition(IState& from, IState& to, Predicate condition, const Action& action = {});
    void AddAnyTransition(IState& state, Predicate condition, const Action& action = {});

    // Makes `state` current: nothing when it already is; otherwise the old state's OnExit, then the new one's
    // OnEnter. The new state is first updated by the next OnUpdate.
    void SetState(IState& state);

    // The per-frame step: take at most one transition, then update the current state.
    void OnUpdate();

    [[nodiscard]] IState* CurrentState() const { return _currentState; }

private:
    [[nodiscard]] const Transition* GetTransition() const;

    IState* _currentState = nullptr;
    std::unordered_map<std::type_index, std::vector<Transition>> _transitions;
    const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
    std::vector<Transition> _anyTransitions;
    std::size_t deathTransitions = 0;  // the leading any-transitions that lead into a death state

    static const std::vector<Transition> EmptyTransitions;
};
