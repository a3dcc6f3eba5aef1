#pragma once
// A meteor rain: at the hit frame n meteors (n in [min, max)) fall at the hero (the first exactly where it stands,
// the others within 3 of it), each over a warning mark; complete at the end of the attack. The first landing runs
// `action` with its point, once per visit and only while the summoner still lives; every landing clears its mark.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/AttackRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scope.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SummonMeteorState : public IState {
public:
    using LandingAction = std::function<void(const engine::Vector3&)>;

    SummonMeteorState(IMonster& enemy, int numberOfMeteorMin, int numberOfMeteorMax,
                      const engine::GameObject* meteorTemplate, std::string animName,
                      const engine::GameObject* markTemplate, LandingAction action = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::vector<engine::Vector3> listTargetPosition;            // where this visit's meteors fall, in order
    bool actionDone = false;                                    // the first landing of this visit has happened
    std::vector<engine::LifeRef<engine::GameObject>> listMark;  // their warning marks

private:
    // What a meteor of one visit needs when it lands, after the visit (and even the state) may be gone.
    struct Landing {
        IMonster* enemy;            // read only while `summoner` holds
        engine::Lifetime summoner;  // the summoner's life at the drop
        LandingAction action;
        bool actionDone = false;
    };

    void Drop();
    void Complete() { stateComplete = true; }
    void DespawnMarks();

    IMonster& _enemy;
    int _numberOfMeteorMin;
    int _numberOfMeteorMax;
    engine::Ref<const engine::GameObject> meteorTemplate;
    engine::Ref<const engine::GameObject> markTemplate;
    std::string _animName;
    LandingAction _action;
    int meteorCount = 0;  // drawn at entry
    std::shared_ptr<Landing> landing;
    AttackRequest attack;
    engine::Scope visit;
};
