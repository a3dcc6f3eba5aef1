#pragma once
// The frame every monster species and breakable prop stands on: the monster base with its own state machine. At
// each set-up (every spawn) the base set-up runs, then the species builds a new machine with new states through
// BuildMachine; the states reach the monster only through its IMonster face. Each frame the monster deals its
// contact blow (unless the species says it deals none), then the machine steps.

#include "combat/EnemyBase.h"
#include "enemies/EnemyBaseMonster.h"
#include "enemies/FSM.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class DieState;
class IdleState;

class Monster : public EnemyBase {
public:
    Monster();
    ~Monster() override;

    [[nodiscard]] FSM& Machine() { return *fsm; }
    [[nodiscard]] const FSM& Machine() const { return *fsm; }
    [[nodiscard]] IMonster& Face() { return face; }

    void Initiallize() override;

    // The animator states its graph plays (besides the death's "Die"), for the data check.
    [[nodiscard]] virtual std::vector<std::string_view> PlayedStates() const { return {"Run"}; }

protected:
    void Update() override;

    // The species' graph: its states (through Add), transitions and any-transitions, and its first state.
    virtual void BuildMachine() = 0;
    // Whether the species hurts the hero on touch.
    [[nodiscard]] virtual bool DealsContactDamage() const { return true; }

    // A state of this set-up, built on the monster's face with the given settings.
    template <class S, class... A>
    S& Add(A&&... args) {
        auto state = std::make_unique<S>(face, std::forward<A>(args)...);
        S& made = *state;
        states.push_back(std::move(state));
        return made;
    }
    // The rest every species starts from: its interval is the template's waiting time.
    IdleState& AddIdle(bool moveToPlayer = false);
    // The any-transitions of a species: die below 1 health, then back to idle while the hero is dead.
    void AddDieAndBackToIdle(IState& die, IState& idle);
    void AddDie(IState& die);
    void AddBackToIdle(IState& idle);
    // A threshold: the any-transition into `state` while `reached` holds and `flag` (the species' own, cleared at
    // set-up) is clear; taking it sets the flag, so it is taken once per life.
    void AddThreshold(IState& state, bool& flag, std::function<bool()> reached);
    // Health as a share of the base health, for the species' health thresholds (1, crossing none, without a base).
    [[nodiscard]] float HealthFraction() const;

private:
    EnemyBaseMonster face;
    std::unique_ptr<FSM> fsm;
    std::vector<std::unique_ptr<IState>> states;  // this set-up's; the machine points into them
};
