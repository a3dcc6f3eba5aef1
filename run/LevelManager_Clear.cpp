// The run manager's second half: drops, the room clear, experience and the ability choice, the end of a run.

#include "run/LevelManager.h"

#include "combat/CharacterControl.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "combat/EnemyBase.h"
#include "combat/HeroHooks.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/ConfigAbility.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameLanguage.h"
#include "core/GameResource.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "run/RoomControl.h"
#include "run/RoomData.h"
#include "run/RunHud.h"
#include "run/RunScreens.h"
#include "services/Tracking.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace {

// Seconds of game time the clear waits before the drops fly, and again before the payout shows.
constexpr float clearStepSeconds = 0.25f;
// The invulnerability of the clear lasts until the gate opens (or, after the final boss, until the run ends).
constexpr float untilReleased = std::numeric_limits<float>::max();

// The drop's icon: the sprite on its model, named in the asset list "ItemDropIcon".
void SetDropSprite(engine::GameObject& drop, const std::string& spriteName) {
    auto* icon = drop.GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!icon) return;
    // Assigned before the check because drops come from a pool: with an unknown name the drop
    // shows no icon, not one left from an earlier use.
    icon->sprite = GameResource::GetSprite("ItemDropIcon", spriteName);
    if (!icon->sprite)
        engine::Debug::LogError("drop icon " + spriteName + ": no sprite in the asset list ItemDropIcon");
}

// The first item row of that id (item ids are not the table's key).
const Config::ItemBase* FindItem(const Config::Item* items, int itemId) {
    if (!items) return nullptr;
    const auto found = std::find_if(items->listData.begin(), items->listData.end(),
                                    [itemId](const Config::ItemBase& item) { return item.id == itemId; });
    // Points into the table's own list, so the caller copies the row before handing it to a
    // callback. A missing table and an unknown id both come back as nullptr and are reported
    // alike.
    return found == items->listData.end() ? nullptr : &*found;
}

}  // namespace

// drops

void LevelManager::DropOnDeath(EnemyBase& enemyBase) {
    // coins wait where they land for the room's clear
    const int coins = engine::Random::Range(2, 4);
    // The drops fly over several frames while the dying unit can go back to its pool, so the
    // flights hold a LifeRef and not the reference passed in.
    const engine::LifeRef<EntityBase> entity(&enemyBase);
    for (int i = 0; i < coins; ++i) {
        const auto yaw = static_cast<float>(engine::Random::Range(0, 360));
        StartCoroutine(
            SpawnCollectibles(coinTemplate, entity, engine::math::Euler(0, yaw, 0), dropFlightSeconds, nullptr));
    }

    // the room's one roll of an item and a material, at its first eligible death
    if (!grantedReward && enemyBase.unitType != UnitType::Summon && enemyBase.unitType != UnitType::Chest) {
        // Summoned units and chests neither roll nor use up the roll. The flag is set whatever the
        // roll gives, so a roll that yields nothing is not repeated at the next death.
        RollItemAndMaterial(enemyBase);
        grantedReward = true;
    }

    // hearts: bosses and chests always try, other units until the room's first heart
    const UnitType kind = enemyBase.unitType;
    if (kind == UnitType::MiniBoss || kind == UnitType::Boss || kind == UnitType::Chest) {
        // A chance of -1 lies below every dropHp from 0 upwards, so this call passes the check in
        // DropHPOnDeath without a draw.
        DropHPOnDeath(enemyBase, engine::Random::Range(1, 2), -1);
    } else if (!droppedHeart) {
        // The draw is compared with the stage's dropHp: at 30, a draw of 29 drops a heart and 30
        // does not. A failed draw leaves droppedHeart unset, so the next unit tries again.
        DropHPOnDeath(enemyBase, 1, engine::Random::Range(0, 100));
    }

    // the final boss room's last living unit: nothing may lose the run now
    if (IsFinalRoom()) {
        // The dying unit may still be listed, since OnMonsterDeathAction takes it out separately.
        // That is why this looks at IsDead and does not wait for an empty list.
        const bool anyAlive = std::any_of(listMonster.begin(), listMonster.end(), [](const auto& held) {
            const auto* monster = held ? held->template GetComponent<EnemyBase>() : nullptr;
            return monster && !monster->IsDead();
        });
        if (!anyAlive) {
            // From here SetClearInvulnerable(false) does nothing, so no later step can take the
            // invulnerability away before the run ends.
            finalBossDown = true;
            SetClearInvulnerable(true);
        }
    }
}

// Each key of the stage row is rolled separately, and within a key the item and the material are
// drawn independently. A row with three keys can therefore give anything from nothing to three
// items and three materials. A key without a row is logged and skipped, and the others still roll.
void LevelManager::RollItemAndMaterial(EntityBase& entity) {
    if (!stageBase || stageBase->listEquipDropID.empty()) return;
    const auto* drops = GameConfig::Get<Config::EquipDrop>();
    const auto* items = GameConfig::Get<Config::Item>();
    const auto* materials = GameConfig::Get<Config::Material>();
    const engine::LifeRef<EntityBase> from(&entity);
    const engine::Quaternion lying = engine::math::Euler(55, 0, 0);
    for (const int key : stageBase->listEquipDropID) {
        const Config::EquipDropBase* row = drops ? drops->GetData(key) : nullptr;
        if (!row) {
            engine::Debug::LogError("drop " + std::to_string(key) + ": no row in DataCSV/EquipDropConfig");
            continue;
        }

        // an item: its icon, its name on the HUD, its id in the record
        if (engine::Random::Range(0, 100) < row->itemDropRatio && !row->listItemDropID.empty()) {
            GameHooks::PlaySound("sfx_13");
            const int count = static_cast<int>(row->listItemDropID.size());
            // One entry of the list is drawn by position, so an id listed twice has twice the
            // chance. The empty list was ruled out above, which keeps the index in range.
            const int itemId = row->listItemDropID[static_cast<std::size_t>(engine::Random::Range(0, count))];
            if (const Config::ItemBase* found = FindItem(items, itemId)) {
                // The callback takes its own copy of the row, so it does not depend on the table's
                // storage.
                const Config::ItemBase item = *found;
                StartCoroutine(SpawnCollectibles(
                    itemTemplate, from, lying, dropFlightSeconds, [this, item](engine::GameObject& drop) {
                        SetDropSprite(drop, "ItemDrop_" + std::to_string(item.idUnique));
                        EntityBase* hero = mainCharacter.Get();
                        RunHud::CreateItemText(drop.transform(), hero ? &hero->transform() : nullptr,
                                               GameLanguage::LoadText(item.name));
                        // The item enters the record when its drop appears, not when the drop
                        // reaches the hero. Without an item template SpawnCollectibles returns
                        // before the callback, and nothing is recorded.
                        if (battleData) battleData->listItem.push_back(item.id);
                    }));
            } else {
                engine::Debug::LogError("drop " + std::to_string(key) + ": item " + std::to_string(itemId) +
                                        " has no row in DataCSV/ItemConfig");
            }
        }

        // a material, drawn on its own
        if (engine::Random::Range(0, 100) < row->materialDropRatio && !row->listMaterialDropID.empty()) {
            GameHooks::PlaySound("sfx_13");
            const int count = static_cast<int>(row->listMaterialDropID.size());
            const int materialId = row->listMaterialDropID[static_cast<std::size_t>(engine::Random::Range(0, count))];
            const Config::MaterialBase* material = materials ? materials->GetData(materialId) : nullptr;
            if (material) {
                // Only the id and this copied name go into the callback, so it holds no pointer
                // into the material table.
                const std::string nameKey = material->idName;
                StartCoroutine(SpawnCollectibles(materialTemplate, from, lying, dropFlightSeconds,
                                                 [this, materialId, nameKey](engine::GameObject& drop) {
                                                     SetDropSprite(drop, "MaterialDrop_" + std::to_string(materialId));
                                                     EntityBase* hero = mainCharacter.Get();
                                                     RunHud::CreateItemText(drop.transform(),
                                                                            hero ? &hero->transform() : nullptr,
                                                                            GameLanguage::LoadText(nameKey));
                                                     if (battleData) battleData->listMaterial.push_back(materialId);
                                                 }));
            } else {
                engine::Debug::LogError("drop " + std::to_string(key) + ": material " + std::to_string(materialId) +
                                        " has no row in DataCSV/MaterialConfig");
            }
        }
    }
}

void LevelManager::DropHPOnDeath(EntityBase& entity, int count, int dropChance) {
    // A call that fails here returns before droppedHeart is set, so the room's chance of a first
    // heart stays open. Rooms without a stage row drop no hearts.
    if (!heartTemplate || !stageBase || dropChance >= stageBase->dropHp) return;
    const engine::LifeRef<EntityBase> from(&entity);
    for (int i = 0; i < count; ++i) {
        const auto yaw = static_cast<float>(engine::Random::Range(0, 360));
        StartCoroutine(SpawnCollectibles(heartTemplate, from, engine::math::Euler(0, yaw, 0), dropFlightSeconds,
                                         [this](engine::GameObject& drop) {
                                             EntityBase* hero = mainCharacter.Get();
                                             auto* flight = drop.GetComponent<CollectibleMoveToPlayer>();
                                             // The callback runs at spawn, so the wait has to
                                             // include the flight: 0.4 s in the air plus 1 s on
                                             // the ground gives 1.4 s. Without a hero the heart
                                             // stays where it lands, like a coin.
                                             if (hero && flight)
                                                 flight->Init(dropFlightSeconds + 1.0f, hero->transform());
                                         }));
    }
    droppedHeart = true;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's locals would dangle after the first wait.
engine::Coroutine LevelManager::SpawnCollectibles(const engine::GameObject* original,
                                                  engine::LifeRef<EntityBase> entity,
                                                  engine::Quaternion directionFacing, float time,
                                                  std::function<void(engine::GameObject& drop)> callback) {
    if (!original) co_return;
    EntityBase* source = entity.Get();
    engine::Vector3 from = source ? source->transform().position() : engine::Vector3(0.0f);
    engine::GameObject& spawned = ObjectPool::Spawn(*original, from, engine::Quaternion(1, 0, 0, 0), "Collectibles");
    const engine::LifeRef<engine::GameObject> drop(&spawned);
    if (callback) callback(spawned);
    // Listed so that CleanUp can send it to the hero. The callback has already run by now, so a
    // heart has its own timer before CleanUp can give it a new one.
    listCollectable.emplace_back(&spawned);

    // from the unit (as it moves) to a point near where it stood
    const engine::Vector2 disc = engine::Random::insideUnitCircle() * 0.75f;
    // The disc is flat: its y becomes the world z, and the height is fixed at 0.2. The landing
    // point is set once from where the unit stood and does not move with it.
    const engine::Vector3 landing(disc.x + from.x, 0.2f, disc.y + from.z);
    for (float t = 0; t < time; t += engine::Time::deltaTime()) {
        engine::GameObject* flying = drop.Get();
        if (!flying) co_return;
        // The start of the path follows the unit while it exists; once it is gone, the last known
        // position is kept and the flight goes on from there.
        if (EntityBase* now = entity.Get()) from = now->transform().position();
        // The share of the flight done: 0.1 s of 0.4 s gives 0.25, a quarter of the way plus the
        // curve's height at 0.25. With a time of 0 the loop never runs, so nothing is divided by
        // zero.
        const float k = t / time;
        engine::Vector3 at = from + (landing - from) * k;
        at.y += itemFlyCurve.Evaluate(k);
        flying->transform().SetPosition(at);
        co_await engine::NextFrame{};
    }
    // The loop stops before k reaches 1, so the exact landing point is set here. The final
    // rotation is also applied only now.
    if (engine::GameObject* landed = drop.Get()) {
        landed->transform().SetPosition(landing);
        landed->transform().SetRotation(directionFacing);
    }
}

// a monster's end and the room's clear

void LevelManager::OnMonsterDeathAction(engine::GameObject& monster) {
    if (isLose) return;
    ObjectPool::Despawn(monster);
    // The unit must leave the list before UpdateMapStatus looks at it, or the last death would not
    // count as the clear. After the despawn it is only compared by address; entries that have
    // expired go too.
    std::erase_if(listMonster, [&monster](const engine::LifeRef<engine::GameObject>& held) {
        return !held || held.Get() == &monster;
    });
    UpdateMapStatus();
}

bool LevelManager::IsFinalRoom() const {
    // Room 0 is the intro and the numbered rooms start at 1, so the last index equals the row
    // count: with 50 rows the final room is 50. Its row must also be of type Boss, otherwise the
    // chapter has no final room by this test.
    return stageBase && stageConfig && stageBase->roomType == RoomType::Boss &&
           currentRoomIndex == static_cast<int>(stageConfig->listData.size());
}

void LevelManager::UpdateMapStatus() {
    // Units can also vanish without passing through OnMonsterDeathAction; their expired entries
    // would otherwise keep the room from clearing.
    std::erase_if(listMonster, [](const engine::LifeRef<engine::GameObject>& held) { return !held; });
    if (!listMonster.empty() || currentRoomIndex == 0 || cleared) return;
    // Set before anything is paid or started, so a call that arrives while CleanUp is still
    // waiting returns above.
    cleared = true;
    RunHud::SetProgressAlpha(1);
    if (battleData) {
        // The record is paid at once, while the HUD shows the payout only after CleanUp's two
        // waits of 0.25 s.
        battleData->coin += coinPerRoom;
        battleData->userXp += expPerRoomPerGame;
    }
    StartCoroutine(CleanUp());
}

engine::Coroutine LevelManager::CleanUp() {
    co_await engine::WaitForSeconds{clearStepSeconds};

    // the drops come to the hero, who cannot be hurt meanwhile
    SetClearInvulnerable(true);
    EnableSlider(true);
    // The hero is looked up again after each wait, since it may be gone by then. Drops already
    // collected have expired entries and are passed over.
    if (CharacterControl* hero = mainCharacter.Get()) {
        for (const auto& held : listCollectable) {
            auto* flight = held ? held->GetComponent<CollectibleMoveToPlayer>() : nullptr;
            if (flight) flight->Init(clearStepSeconds, hero->transform());
        }
    }
    co_await engine::WaitForSeconds{clearStepSeconds};

    // the payout on the HUD
    UpdateCoinText(coinPerRoom);
    // Comes before the level is read below, so that the bar shows the level and experience after
    // the gain.
    GiveExp();
    if (const CharacterControl* hero = mainCharacter.Get(); hero && hero->maxLevel >= hero->level) {
        const bool top = hero->level >= hero->maxLevel;
        const int next = NextLevelExp(hero->level);
        // With 30 experience and a next threshold of 120 the bar is filled to 0.25. At the top
        // level, or without a positive threshold, it is 0, which also avoids a division by zero.
        const float fill = top || next <= 0 ? 0 : static_cast<float>(hero->exp) / static_cast<float>(next);
        RunHud::SetLevel(hero->level, std::clamp(fill, 0.0f, 1.0f), top);
    }

    // the gate, or after the final boss the magician whose wheel leads to the win
    RoomControl* room = roomControl.Get();
    if (!room) co_return;
    if (IsFinalRoom()) {
        // Must follow GiveExp, which pays nothing once this is set. There is no wait between the
        // two, so a level-up in the final room finds isWin set and its queued ability choice stays
        // closed.
        isWin = true;
        const engine::Vector3 at = roomData ? roomData->MagicianPosition() : engine::Vector3(0, 0.5f, 0);
        const engine::Ref<LevelManager> self(this);
        SummonNPC(openAdvertWheel, "NPC_2", at, [self] {
            LevelManager* run = self.Get();
            RoomControl* gate = run ? run->roomControl.Get() : nullptr;
            if (!gate) return;
            // Bound before the gate opens: otherwise the hero would walk into PassGate, which
            // builds a next room that the chapter does not have.
            gate->SetGateAction([self] {
                if (LevelManager* won = self.Get()) won->OnWinGame();
            });
            gate->OpenGate();
        });
        // Leaves without releasing the invulnerability, which has to last through the magician's
        // wheel and up to the final gate.
        co_return;
    }
    room->OpenGate();
    SetClearInvulnerable(false);
}

void LevelManager::SetClearInvulnerable(bool on) {
    CharacterControl* hero = mainCharacter.Get();
    if (!hero) return;
    if (!on && finalBossDown) return;
    hero->StartInvulnerability(CharacterControl::Invulnerability::RoomClear, on ? untilReleased : 0);
}

// experience and the ability choice

void LevelManager::GiveExp() {
    CharacterControl* hero = mainCharacter.Get();
    if (isLose || isWin || !hero || hero->IsDead() || grantedExp) return;
    // Set before the top-level branch, so a hero who can gain nothing also uses up the room's
    // grant.
    grantedExp = true;
    if (hero->level >= hero->maxLevel) {
        HeroHooks::LabelLevelEnable(false);
        RunHud::SetLevel(hero->level, 0, true);
        return;
    }
    const engine::Ref<LevelManager> self(this);
    // A level-up only queues the choice, because the game may be paused at that moment;
    // QueueAbilityPanelOpen then waits for a frame in which it can open.
    const std::function<void()> onLevelUp = [self] {
        if (LevelManager* run = self.Get()) GameUpdate::AddUpdate({run, &LevelManager::QueueAbilityPanelOpen});
    };
    hero->GainExp(expPerRoomInGame, NextLevelExp(hero->level), onLevelUp);
}

void LevelManager::QueueAbilityPanelOpen(float /*deltaTime*/) {
    if (GameUpdate::isPause || !isPlaying || isWin || isLose) return;
    // Removed before the window opens, so one queued entry opens one window. The pair of object
    // and method must match the one GiveExp added.
    GameUpdate::RemoveUpdate({this, &LevelManager::QueueAbilityPanelOpen});
    ShowAbilityPanelAfterLevelUp();
}

void LevelManager::ShowAbilityPanelAfterLevelUp() {
    // without the choice screen the run goes on unpaused
    if (!RunScreens::abilityUIScreen) return;
    // Released by the Resume in AbilityCallback. The check for the screen comes first because
    // without a window no callback would ever end the pause.
    GameUpdate::Pause();
    RunHud::ResetJoystick();
    OpenAbilityWindow();
}

// Kept apart from the pause so that a reroll can open the window again without pausing a second
// time.
void LevelManager::OpenAbilityWindow() {
    if (!RunScreens::abilityUIScreen) return;
    const engine::Ref<LevelManager> self(this);
    RunScreens::AbilityPicked picked = [self](std::shared_ptr<Config::AbilityBase> ability) {
        if (LevelManager* run = self.Get()) run->AbilityCallback(std::move(ability));
    };
    // Left empty once the run's reroll is spent, which tells the screen that there is none to
    // offer.
    RunScreens::Action reroll;
    if (!isRerolled) {
        // the run's one reroll: spent before the window opens again, so that window offers none
        reroll = [self] {
            LevelManager* run = self.Get();
            // The flag is tested again at the tap, so calling the same window's reroll twice opens
            // only one new window.
            if (!run || run->isRerolled) return;
            run->isRerolled = true;
            run->OpenAbilityWindow();
        };
    }
    RunScreens::abilityUIScreen(chapterId, mainCharacter.Level(), std::move(picked), std::move(reroll));
}

void LevelManager::AbilityCallback(std::shared_ptr<Config::AbilityBase> ability) {
    CharacterControl* hero = mainCharacter.Get();
    if (ability) {
        // Read before the move below, which leaves the pointer empty.
        const int id = ability->id;
        mainCharacter.InstallAbility(std::move(ability));
        if (battleData) {
            battleData->listAbility.push_back(id);
            battleData->listAbilityNPC.push_back(id);
        }
    }
    // Runs even when no ability was passed, since the pause has to end either way.
    GameUpdate::Resume();
    const engine::GameObject* particle =
        GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>("AbilityInstall");
    if (particle && hero) {
        engine::GameObject& shown =
            ObjectPool::Spawn(*particle, hero->transform().position(), engine::Quaternion(1, 0, 0, 0), "Particles");
        shown.transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));
    }
}

// the end of a run

void LevelManager::OnHeroFinalDeath(engine::GameObject& /*hero*/) {
    if (isLose || !isPlaying) return;
    if (revive || !RunScreens::reviveUIPopup) {
        isLose = true;
        OnLoseGame();
        return;
    }
    // The offer itself uses up the revive. It is marked before the popup opens, so a second death
    // goes straight to the loss.
    revive = true;
    const engine::Ref<LevelManager> self(this);
    RunScreens::reviveUIPopup(
        [self] {
            LevelManager* run = self.Get();
            if (CharacterControl* hero = run ? run->mainCharacter.Get() : nullptr) {
                hero->Revive();
                hero->InvincibleAfterRevive(2);
            }
        },
        [self] {
            LevelManager* run = self.Get();
            // The answer comes later, when the run may already be lost; OnLoseGame pays out and
            // must run once.
            if (!run || run->isLose) return;
            run->isLose = true;
            run->OnLoseGame();
        });
}

void LevelManager::ShowResult(bool won) {
    // the labels of the result: the room and chapter, the account's level and progress before the payout
    RunScreens::Result result;
    result.room = currentRoomIndex;
    result.chapter = chapterId;
    if (battleData) {
        battleData->userXp += staticExp;
        // Assigned, not added: it replaces the coins UpdateMapStatus summed room by room, so the
        // two tallies are not counted together.
        battleData->coin = charCoin;
    }
    const UserManager* user = UserManager::Existing();
    result.accountLevel = user ? user->Level() : 1;
    if (const auto* levels = GameConfig::Get<Config::Level>(); levels && !levels->listData.empty()) {
        // The row of the next level holds the experience needed: account level 4 reads row 5. At
        // the last level of a 100-row table the key 101 is held at 100.
        const int key = std::clamp(result.accountLevel + 1, 1, static_cast<int>(levels->listData.size()));
        const Config::LevelBase* row = levels->GetData(key);
        const int need = row ? row->expToLevelUp : 0;
        result.accountFill =
            need > 0 ? std::clamp(static_cast<float>(user ? user->ExpData() : 0) / static_cast<float>(need), 0.0f, 1.0f)
                     : 0;
    }
    GameHooks::PlaySound(won ? "sfx_18" : "sfx_17");
    const auto& screen = won ? RunScreens::inGameWinScreen : RunScreens::inGameLoseScreen;
    if (screen) screen(result);
}

void LevelManager::OnLoseGame() {
    isPlaying = false;
    if (auto* audio = AudioManager::Existing()) audio->StopMusic(0);
    ShowResult(false);
    // Only progress in a chapter not yet cleared counts, and the room of the loss does not:
    // falling in room 8 with a best of 5 records 7. As the current room must exceed the best, the
    // stored value never goes down.
    if (battleData && currentRoomIndex > battleData->highestRoom && chapterId > battleData->highestChapter) {
        battleData->highestRoom = currentRoomIndex - 1;
        Tracking::UserHighestRoom(battleData->highestRoom);
    }

    // the payout and the finished record, in one store transaction
    {
        // Opened after ShowResult and the highest room have changed the record, so the payout and
        // those changes are written together.
        SaveScope together;
        if (RunScreens::applyReward) RunScreens::applyReward();
        SaveScope::Save<Data::Battle>();
        if (!together.Commit()) engine::Debug::LogError("the lost run's record was not written");
    }
    RunHud::Close();
    if (auto* tracking = GameData::Load<Data::Tracking>()) {
        Tracking::InGame(false, chapterId, currentRoomIndex, tracking->GetRecord(chapterId, currentRoomIndex).count);
    }
    Tracking::LogEventML_GameOver();
    // without a result screen to tap, the run goes home at once
    if (!RunScreens::inGameLoseScreen) BacktoHomeScreen();
}

void LevelManager::OnWinGame() {
    // Logged first, because chapterId may move on to the next chapter further down.
    if (auto* tracking = GameData::Load<Data::Tracking>()) {
        Tracking::InGame(true, chapterId, currentRoomIndex, tracking->GetRecord(chapterId, currentRoomIndex).count);
    }
    Tracking::UserHighestRoom(currentRoomIndex);
    isPlaying = false;
    if (auto* audio = AudioManager::Existing()) audio->StopMusic(0);
    // Must come before the unlock, so that the result names the chapter just won.
    ShowResult(true);

    // a first clear of this chapter unlocks the next one, while there is one
    if (battleData && chapterId > battleData->highestChapter) {
        battleData->highestChapter = chapterId;
        // The highest room is counted within the chapter after the highest cleared one, so it
        // starts again from 0.
        battleData->highestRoom = 0;
        const auto* chapters = GameConfig::Get<Config::Chapter>();
        // Clearing chapter 3 of 10 selects chapter 4. After chapter 10 there is no next one: the
        // clear is recorded, but nothing is unlocked and chapterId stays.
        if (chapters && battleData->highestChapter < static_cast<int>(chapters->listData.size())) {
            isUnlockNewChapter = true;
            const int next = battleData->highestChapter + 1;
            if (RunScreens::selectChapter) {
                RunScreens::selectChapter(next);
            } else {
                battleData->selectChapter = next;
            }
            // Read back from the record, so the manager follows what was actually selected on
            // either path above.
            chapterId = battleData->selectChapter;
            Tracking::LogEventML_ClearChapter();
            Tracking::UserHighestChapter(battleData->highestChapter);
            Tracking::UserHighestRoom(0);
        }
    }

    {
        // Comes after the unlock, so the new chapter and the payout reach the store in the same
        // transaction.
        SaveScope together;
        if (RunScreens::applyReward) RunScreens::applyReward();
        SaveScope::Save<Data::Battle>();
        if (!together.Commit()) engine::Debug::LogError("the won run's record was not written");
    }
    RunHud::Close();
    if (!RunScreens::inGameWinScreen) BacktoHomeScreen();
}
