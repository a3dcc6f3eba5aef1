/*
 * Picks at most one transition per frame by testing conditions in list order, switches the state
 * if one holds, and then updates whichever state is current. SetState also chooses the list that
 * the following frames will test, so it must run before the class transitions of a state can
 * count.
 */
#include "enemies/FSM.h"

const std::vector<FSM::Transition> FSM::EmptyTransitions;

void FSM::AddTransition(IState& from, IState& to, Predicate condition, const Action& action) {
    _transitions[std::type_index(typeid(from))].emplace_back(to, std::move(condition));
    if (action) action();
}

void FSM::AddAnyTransition(IState& state, Predicate condition, const Action& action) {
    if (state.IsDeathState()) {
        // Inserting at the count keeps death entries in front and in their own order: with idle
        // registered first, die goes in at index 0 and gives die, idle; a second death state would
        // go in at index 1.
        _anyTransitions.emplace(_anyTransitions.begin() + static_cast<std::ptrdiff_t>(deathTransitions), state,
                                std::move(condition));
        ++deathTransitions;
    } else {
        _anyTransitions.emplace_back(state, std::move(condition));
    }
    if (action) action();
}

void FSM::SetState(IState& state) {
    if (&state == _currentState) return;
    if (_currentState) _currentState->OnExit();
    _currentState = &state;
    const auto found = _transitions.find(std::type_index(typeid(state)));
    // The pointer stays good when other classes are added, because an unordered_map does not move
    // its elements on a rehash. A class without a list gets the shared empty one, so GetTransition
    // never meets null.
    _currentTransitions = found == _transitions.end() ? &EmptyTransitions : &found->second;
    state.OnEnter();
}

const FSM::Transition* FSM::GetTransition() const {
    for (const Transition& transition : _anyTransitions)
        if (transition.Condition()()) return &transition;
    for (const Transition& transition : *_currentTransitions)
        if (transition.Condition()()) return &transition;
    return nullptr;
}

void FSM::OnUpdate() {
    // An any-transition into the current state still uses up the frame's choice: while health
    // stays below 1, die is picked each frame, SetState returns at once, and the die state's own
    // transitions are not tested.
    if (const Transition* transition = GetTransition()) SetState(transition->To());
    if (_currentState) _currentState->OnUpdate();
}
