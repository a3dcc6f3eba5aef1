// The run manager's encounters: the angel and the devil of an Empty room and the magician's wheels. Each touch
// pauses the game for its popup; the popup's end releases that pause.

#include "run/LevelManager.h"

#include "combat/EntityBase.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "run/RunHud.h"
#include "run/ui/AngelsUIPopup.h"
#include "run/ui/DevilUIPopup.h"
#include "run/ui/MagicianUIAdPopup.h"
#include "run/ui/MagicianUIRandomPopup.h"

#include <utility>

void LevelManager::AngelNPCBehaviour() {
    if (npcMet_) return;
    AngelsUIPopup* popup = PopupManager::Get<AngelsUIPopup>();
    if (!popup) return;
    npcMet_ = true;
    ObjectPool::DespawnGroup("NPC");
    GameUpdate::Pause();
    RunHud::ResetJoystick();
    const engine::Ref<LevelManager> self(this);
    popup->InitUI([self](std::shared_ptr<Config::AbilityBase> ability) {
        if (LevelManager* run = self.Get()) run->OnAbilityChooseCallback(std::move(ability));
    });
}

void LevelManager::DevilNPCBehaviour() {
    if (npcMet_) return;
    DevilUIPopup* popup = PopupManager::Get<DevilUIPopup>();
    EntityBase* hero = mainCharacter.Get();
    if (!popup || !hero) return;
    npcMet_ = true;
    ObjectPool::DespawnGroup("NPC");
    GameUpdate::Pause();
    RunHud::ResetJoystick();
    const int healthLost = hero->stats.hp.baseValue * 20 / 100;
    const engine::Ref<LevelManager> self(this);
    popup->InitUI(
        [self, healthLost](std::shared_ptr<Config::AbilityBase> ability) {
            if (LevelManager* run = self.Get()) run->OnDevilDeal(std::move(ability), healthLost);
        },
        healthLost);
}

void LevelManager::OnDevilDeal(std::shared_ptr<Config::AbilityBase> ability, int healthLost) {
    const int id = ability ? ability->id : 0;
    OnAbilityChooseCallback(std::move(ability));
    if (id > 0 && battleData) battleData->listAbilityNPC.push_back(id);
    EntityBase* hero = mainCharacter.Get();
    if (!hero) return;
    hero->stats.hp.baseValue -= healthLost;
    devilHpCost += healthLost;
    // more health before the deal never leaves less after it than the new maximum
    mainCharacter.Recalculate();
}

void LevelManager::OnAbilityChooseCallback(std::shared_ptr<Config::AbilityBase> ability) {
    if (engine::GameObject* out = npc.Get(); out && out->activeSelf()) ObjectPool::Despawn(*out);
    npc = nullptr;
    AbilityCallback(std::move(ability));
}

void LevelManager::MagicianRandomNPCBehaviour() {
    MagicianUIRandomPopup* popup = PopupManager::Get<MagicianUIRandomPopup>();
    if (!popup || popup->IsOpen()) return;
    RunHud::ResetJoystick();
    const engine::Ref<LevelManager> self(this);
    popup->onAbilityWon = [self](std::shared_ptr<Config::AbilityBase> ability) {
        LevelManager* run = self.Get();
        if (!run) return;
        // the install releases the pause of the choice that called it; the wheel keeps its own until its end
        GameUpdate::Pause();
        run->AbilityCallback(std::move(ability));
    };
    popup->Open();
}

void LevelManager::MagicianAdNPCBehaviour() {
    MagicianUIAdPopup* popup = PopupManager::Get<MagicianUIAdPopup>();
    if (!popup || popup->IsOpen()) return;
    RunHud::ResetJoystick();
    popup->Open();
}
