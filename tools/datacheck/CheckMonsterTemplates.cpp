// The monster species and the breakable props carry what their code plays and reads: every monster template with a
// species class has an animator whose first layer has "Die" and every state its graph plays, and each attack state
// (one with an AttackBehaviour) raises the hit-frame event; a boss species' template carries the boss flag and the
// name of its bar; every barrel's blast does damage.
#include "combat/CharacterAnimationController.h"
#include "enemies/EnemyComponents.h"
#include "enemies/Monster.h"
#include "enemies/TNT.h"
#include "enemies/monsters/Boss.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "tools/datacheck/CheckSupport.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool RaisesHitFrame(const engine::AnimatorStateDef& state) {
    if (!state.clip) return false;
    return std::any_of(state.clip->events.begin(), state.clip->events.end(), [](const engine::AnimationEvent& event) {
        return event.functionName == CharacterAnimationController::executeEventName;
    });
}

void CheckAnimator(DataCheckContext& data, const std::string& file, const engine::GameObject& root,
                   const Monster& monster) {
    const auto* animator = root.GetComponentInChildren<engine::Animator>(true);
    const engine::AnimatorController* controller = animator ? animator->controller() : nullptr;
    if (!controller || controller->layers.empty()) {
        data.Report(file, 0, "has no animator with a controller that reads");
        return;
    }
    if (!root.GetComponentInChildren<CharacterAnimationController>(true)) {
        data.Report(file, 0, "has no CharacterAnimationController beside its animator");
    }
    const engine::AnimatorLayerDef& layer = controller->layers.front();
    std::vector<std::string_view> needed = monster.PlayedStates();
    needed.push_back("Die");
    for (const std::string_view state : needed) {
        if (layer.FindState(engine::StringToHash(state)) < 0) {
            data.Report(file, 0, "animator has no state \"" + std::string(state) + "\" that its class plays");
        }
    }
    for (const engine::AnimatorStateDef& state : layer.states) {
        const bool attack =
            std::find(state.behaviours.begin(), state.behaviours.end(), "AttackBehaviour") != state.behaviours.end();
        if (attack && !RaisesHitFrame(state)) {
            data.Report(file, 0, "attack state \"" + state.name + "\" raises no \"ExecuteEvent\"");
        }
    }
}

void CheckMonsterTemplates(DataCheckContext& data) {
    if (engine::Resources::List("Templates/MonsterPrefab").empty()) return;
    engine::EngineSetup::RegisterComponents();
    RegisterEnemyComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below

    for (const std::string& name : engine::Templates::List("MonsterPrefab")) {
        const engine::GameObject* root = engine::Templates::Get("MonsterPrefab/" + name);
        const Monster* monster = root ? root->GetComponent<Monster>() : nullptr;
        if (!monster) continue;  // a body without a species yet; its reading is CheckTemplates' to report
        CheckAnimator(data, "Templates/MonsterPrefab/" + name + ".json", *root, *monster);
        if (const auto* boss = dynamic_cast<const Boss*>(monster)) {
            if (!boss->isBoss) data.Report("Templates/MonsterPrefab/" + name + ".json", 0, "boss without isBoss");
            if (boss->bossName.empty()) {
                data.Report("Templates/MonsterPrefab/" + name + ".json", 0, "boss without bossName for its bar");
            }
        }
    }
    for (const std::string& name : engine::Templates::List("ElementPrefab")) {
        const engine::GameObject* root = engine::Templates::Get("ElementPrefab/" + name);
        const auto* barrel = root ? root->GetComponent<TNT>() : nullptr;
        if (barrel && barrel->damage <= 0) {
            data.Report("Templates/ElementPrefab/" + name + ".json", 0, "barrel's blast does no damage");
        }
    }
    engine::Templates::Clear();
}

const DataCheckRegistration registration("enemies.templates", &CheckMonsterTemplates);

}  // namespace
