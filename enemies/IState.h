#pragma once
// One behaviour of a monster's state machine (FSM). A state object is built once per species set-up with its
// monster and its settings and serves every visit; it never changes the current state itself but reports progress
// through public members (a completion flag, an arrival query, a timer) that the species' conditions read.

class IState {
public:
    virtual ~IState() = default;

    // The state becomes current, stops being current, and runs once per frame while current.
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate() = 0;

    // A death state: the machine examines transitions into it before every other, so a monster whose health has
    // run out always dies, whatever else a species registered first.
    [[nodiscard]] virtual bool IsDeathState() const { return false; }
};
