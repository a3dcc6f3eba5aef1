#include "enemies/Monster.h"

#include "enemies/states/IdleState.h"

Monster::Monster() : face(*this), fsm(std::make_unique<FSM>()) {}
Monster::~Monster() = default;

void Monster::Initiallize() {
    EnemyBase::Initiallize();
    // a new machine over new states: what the last life's states started ends with them
    fsm = std::make_unique<FSM>();
    states.clear();
    BuildMachine();
}

void Monster::Update() {
    if (DealsContactDamage()) CollideAttack();
    fsm->OnUpdate();
}

IdleState& Monster::AddIdle(bool moveToPlayer) {
    return Add<IdleState>(timeToNextState, std::function<void()>{}, 0, false, moveToPlayer);
}

void Monster::AddDieAndBackToIdle(IState& die, IState& idle) {
    AddDie(die);
    AddBackToIdle(idle);
}

void Monster::AddDie(IState& die) {
    fsm->AddAnyTransition(die, [this] { return health < 1; });
}

void Monster::AddBackToIdle(IState& idle) {
    fsm->AddAnyTransition(idle, [this] { return IsHeroDead(); });
}

void Monster::AddThreshold(IState& state, bool& flag, std::function<bool()> reached) {
    fsm->AddAnyTransition(state, [&flag, reached = std::move(reached)] {
        if (flag || !reached()) return false;
        flag = true;  // the machine takes the first any-transition that holds: this one, in this frame
        return true;
    });
}

float Monster::HealthFraction() const {
    const int base = stats.hp.baseValue;
    return base > 0 ? health / static_cast<float>(base) : 1.0f;
}
