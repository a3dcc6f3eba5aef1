// The hero's template and its clone carry what the code looks for: a CharacterControl (a CloneAI) on the root, an
// animator with the states "Idle", "Run", "Attack", "Die" and the parameters "WeaponID" and "AttackSpeed", a
// weapon slot with a model for every weapon the bullet table has a row for (weapon i fires row i + 1), and a fire
// point.
#include "combat/CharacterControl.h"
#include "combat/CloneAI.h"
#include "combat/CombatComponents.h"
#include "core/Config.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/CheckSupport.h"

#include <string>
#include <vector>

namespace {

// Shared by the hero and the clone. The animator may sit on the root or on a child. The return on
// an empty layer list also guards the front() call below.
void CheckAnimator(DataCheckContext& data, const std::string& file, const engine::GameObject& root) {
    const auto* animator = root.GetComponentInChildren<engine::Animator>(true);
    const engine::AnimatorController* controller = animator ? animator->controller() : nullptr;
    if (!controller || controller->layers.empty()) {
        data.Report(file, 0, "has no animator with a controller that reads");
        return;
    }
    // States are looked up by name hash in the first layer only, so a state found just in another
    // layer is still reported. A negative index means not found.
    for (const char* state : {"Idle", "Run", "Attack", "Die"}) {
        if (controller->layers.front().FindState(engine::StringToHash(state)) < 0) {
            data.Report(file, 0, std::string("animator has no state \"") + state + "\"");
        }
    }
    // Parameters belong to the controller as a whole, not to a layer.
    for (const char* parameter : {"WeaponID", "AttackSpeed"}) {
        if (controller->FindParameter(engine::StringToHash(parameter)) < 0) {
            data.Report(file, 0, std::string("animator has no parameter \"") + parameter + "\"");
        }
    }
}

// Takes the EntityBase for the fire point and the slot list separately, so one function serves
// both CharacterControl and CloneAI. With a weapon count of 0 or less only the fire point is
// checked.
void CheckWeapons(DataCheckContext& data, const std::string& file, const EntityBase& entity,
                  const std::vector<engine::Ref<engine::Transform>>& slots, int weapons) {
    if (!entity.bulletPosition) data.Report(file, 0, "names no fire point (bulletPosition)");
    for (int weapon = 1; weapon <= weapons; ++weapon) {
        // Weapons count from 1 and slots from 0, so weapon 3 needs slot 2.
        const std::size_t i = static_cast<std::size_t>(weapon - 1);
        // The order of the tests matters: the index is checked before the slot is read, and the
        // slot before its children are counted. The model is a child of the slot, so a slot
        // without children counts as missing its weapon. Slots beyond the last weapon are not
        // looked at.
        if (i >= slots.size() || !slots[i] || slots[i]->childCount() == 0) {
            data.Report(file, 0, "has no weapon model for weapon " + std::to_string(weapon));
        }
    }
}

void CheckHeroTemplates(DataCheckContext& data) {
    // An empty character list ends the whole check, the clone's part included, although the clone
    // lies in another folder.
    if (engine::Resources::List("Templates/CharacterPrefab").empty()) return;
    RegisterCombatComponents();
    const engine::Debug::ScopedSilence quiet;  // each problem is reported below
    const auto* bullets = data.Table<Config::Bullet>();
    // Weapon i fires row i + 1, so the first row belongs to no weapon: 6 rows mean 5 weapons. The
    // size is cast before the subtraction, so an empty table gives -1 rather than a huge unsigned
    // number, and the weapon loop does not run.
    const int weapons = bullets ? static_cast<int>(bullets->listData.size()) - 1 : 0;

    const std::string heroFile = "Templates/CharacterPrefab/Hero.json";
    if (const engine::GameObject* hero = engine::Templates::Get("CharacterPrefab/Hero")) {
        if (const auto* control = hero->GetComponent<CharacterControl>()) {
            CheckAnimator(data, heroFile, *hero);
            CheckWeapons(data, heroFile, *control, control->listWeaponSlot, weapons);
            // Asks only that the hero's reference reads. The clone's own parts are checked below,
            // under a fixed path.
            if (!control->shadowClone.Get()) data.Report(heroFile, 0, "names no shadow clone template that reads");
        } else {
            data.Report(heroFile, 0, "has no CharacterControl on its root");
        }
    } else {
        data.Report(heroFile, 0, "is missing or does not read as a template");
    }

    const std::string cloneFile = "Templates/Abilities/ShadowClone.json";
    // Runs whatever the hero's result was, and holds the clone to the same animator names and the
    // same weapon count, because it has a slot list of its own.
    if (const engine::GameObject* clone = engine::Templates::Get("Abilities/ShadowClone")) {
        if (const auto* control = clone->GetComponent<CloneAI>()) {
            CheckAnimator(data, cloneFile, *clone);
            CheckWeapons(data, cloneFile, *control, control->listWeaponSlot, weapons);
        } else {
            data.Report(cloneFile, 0, "has no CloneAI on its root");
        }
    } else {
        data.Report(cloneFile, 0, "is missing or does not read as a template");
    }
    // Every path past the early return at the top ends here, and no template pointer is used
    // afterwards.
    engine::Templates::Clear();
}

// Constructing this static object hands the check's name and function over; nothing else in the
// file calls CheckHeroTemplates.
const DataCheckRegistration registration("combat.hero", &CheckHeroTemplates);

}  // namespace
