/*
 * Runs a sandbox fight in a room built from a JSON map, borrowing the run manager's lists and
 * switches while it lasts. OnClick checks the map, saves what it is about to change, builds the
 * room and spawns hero and monsters. Deaths come back through callbacks: a monster leaves coins,
 * which fly to the hero once the room is empty, and the hero's death ends the sandbox. End puts
 * back the run manager, the HUD and the camera, so whatever OnClick borrows has to be saved there
 * and restored in End.
 */
#include "run/dev/CreativeManager.h"

#include "combat/CameraController.h"
#include "combat/CharacterControl.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "combat/EnemyBase.h"
#include "combat/Target.h"
#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "run/LevelManager.h"
#include "run/RoomControl.h"
#include "run/RunHud.h"
#include "run/ui/InGameMainScreen.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// The pool groups the sandbox fills; emptied when it ends.
constexpr const char* sandboxGroups[] = {"Enemies", "Bullets", "Particles", "Collectibles", "Abilities"};

const engine::GameObject* Asset(std::string_view list, std::string_view name) {
    return GameResource::Get(list).GetResource<engine::GameObject>(name);
}

}  // namespace

// Ends a running sandbox before the singleton base goes, so that the borrowed run state is handed
// back first.
void CreativeManager::OnDestroy() {
    End();
    Singleton<CreativeManager>::OnDestroy();
}

// Ends any sandbox already running, then starts a new one. On failure it returns false with the
// reason in message; those checks all come before running_ is set, so a refused start leaves the
// run manager, screens and camera untouched by the new sandbox.
bool CreativeManager::OnClick() {
    End();
    message.clear();

    // the map, and the room model of chapter 1 for its height
    const nlohmann::json parsed = nlohmann::json::parse(textAsset, nullptr, false);
    // The parse call has exceptions turned off, so broken text arrives as a discarded value and
    // not as a throw.
    if (parsed.is_discarded()) {
        message = "The sandbox's map is not JSON";
        return false;
    }
    // Text can be valid JSON and still not describe a room; that case is reported by an exception.
    try {
        roomData = std::make_shared<RoomData>(RoomData::Read(parsed, "sandbox map"));
    } catch (const engine::JsonError& fault) {
        message = fault.what();
        return false;
    }
    const engine::GameObject* model = GameMaster::GetRoomModel(1, roomData->height);
    if (!model) {
        message = "No room model " + GameMaster::GetRoomModelName(1, roomData->height);
        roomData = nullptr;
        return false;
    }
    LevelManager& run = LevelManager::Instance();
    // The sandbox takes over the run's monster list and hero, which a live run is still using.
    if (run.isPlaying) {
        message = "A run is in progress: the sandbox waits until it ends";
        roomData = nullptr;
        return false;
    }
    // Set before the first change, because End returns at once while this is false and would then
    // undo nothing.
    running_ = true;

    // the screens: home gives way, the HUD opens unseen, the camera stands still over the room's centre
    if (LevelManager::showHomeScreens) LevelManager::showHomeScreens(false);
    RunHud::Open();
    saved_.hudAlpha.clear();
    if (InGameMainScreen* hud = PopupManager::Get<InGameMainScreen>()) {
        std::vector<engine::CanvasGroup*> groups;
        hud->gameObject().GetComponentsInChildren(groups, true);
        for (engine::CanvasGroup* group : groups) {
            // Each group's own alpha is kept, so groups that were partly or fully transparent come
            // back that way instead of all at 1.
            saved_.hudAlpha.emplace_back(group, group->alpha);
            group->alpha = 0;
        }
    }
    if (CameraController* camera = GameMaster::cameraController.Get()) {
        // Has to be read before SpawnHero, whose set-up points the camera at the hero.
        saved_.cameraTarget = camera->target;
        saved_.cameraPosition = camera->transform().position();
    }

    // the run manager's switches and lists are the sandbox's until it ends
    saved_.godMode = run.godMode;
    saved_.mainCharacter = run.mainCharacter;
    saved_.onHitParticle = run.onHitParticle;
    saved_.onHitElement = run.onHitElement;
    // The run's own monsters are parked here. Combat reads its targets from run.listMonster, so
    // from now on it sees the sandbox's monsters alone.
    listMonster = std::move(run.listMonster);
    run.listMonster.clear();
    run.mainCharacter.Forget();
    run.onHitParticle = Asset("ParticlePrefab", "BasicHit");
    run.onHitElement = Asset("ParticlePrefab", "Hit_Element");
    run.godMode = true;

    // the room with its obstacles and navigation
    engine::GameObject& copy = scene().Instantiate(*model);
    room = &copy;
    roomControl = copy.GetComponent<RoomControl>();
    if (RoomControl* control = roomControl.Get()) {
        control->Init(nullptr);
        if (engine::Transform* content = control->mainContent.Get()) {
            for (const RoomData::UnitData& unit : roomData->listObstacle) {
                const engine::GameObject* found = Asset("ElementPrefab", std::to_string(unit.id));
                // An obstacle id without a matching prefab is skipped and the rest of the room is
                // still built.
                if (!found) continue;
                engine::GameObject& prop = scene().Instantiate(*found, content);
                prop.transform().SetLocalScale(engine::Vector3(1.0f));
                prop.transform().SetLocalPosition(RoomData::ObstaclePosition(unit));
            }
        }
        // The obstacles have just been placed; their colliders must be brought up to date before
        // the bake, or it could work from old positions.
        engine::Physics::SyncTransforms();
        control->BakeMap();
    }

    // The hero comes first because SpawnMonsters hands him to each monster's OnInit.
    SpawnHero();
    SpawnMonsters();
    // the hero's set-up makes the camera follow it: the sandbox's camera stands still over the room's centre
    if (CameraController* camera = GameMaster::cameraController.Get()) {
        camera->SetTarget(nullptr);
        // x and y stay as they were before the sandbox; only z is replaced, by the camera's
        // offset.
        engine::Vector3 at = saved_.cameraPosition;
        at.z = camera->offset.z;
        camera->transform().SetPosition(at);
    }
    RunHud::ShowJoystick(true);
    RunHud::ResetJoystick();
    // Comes after SpawnMonsters, since there is nothing to aim at until the monsters stand in the
    // room.
    if (CharacterControl* hero = mainCharacter.Get()) hero->AimNearest();
    return true;
}

void CreativeManager::SpawnHero() {
    // Does nothing when a hero is already held or no template is set, so a repeated call cannot
    // spawn a second one.
    if (mainCharacter.IsSpawned() || !heroTemplate) return;
    engine::GameObject& spawned = ObjectPool::Spawn(*heroTemplate);
    auto* hero = spawned.GetComponent<CharacterControl>();
    if (!hero) {
        // A template without the hero component goes straight back to the pool, and the sandbox
        // carries on without a hero.
        ObjectPool::Despawn(spawned);
        return;
    }
    mainCharacter.entity = hero;
    // The run manager gets the same hero, so code that asks the run for its character finds the
    // sandbox's.
    LevelManager::Instance().mainCharacter = mainCharacter;
    hero->weaponID = 1;
    Stats stats;
    // The hero's row, equipment and talents are not used here; health and damage are the sandbox's
    // own settings. Attack speed is set to 100, the value RunStats::Hero starts from before
    // equipment.
    stats.hp.baseValue = heroHp;
    stats.attackSpeedPercent.baseValue = 100;
    stats.damageBullet.baseValue = playerDamage;
    hero->InitStats(stats);
    hero->OnInit();
    hero->maxExp = 1;
    hero->level = 1;
    hero->maxLevel = 1;
    hero->bulletId = 1;
    hero->abilityStats.ricochetTime = ricochetTime;
    for (const int id : listAbilities) {
        if (auto ability = GameMaster::CreateInstanceAbilityClass(id)) mainCharacter.InstallAbility(std::move(ability));
    }
    hero->resolveDeadCallback.Add({this, &CreativeManager::OnHeroFinalDeath, engine::Lifetime::Of(*hero)});
    // Without a map the hero stands at the origin.
    hero->transform().SetLocalPosition(roomData ? roomData->HeroStart() : engine::Vector3(0.0f));
}

// Spawns the monsters of every wave in one go; the waves are not played one after another. Each
// monster that is set up joins the run's list, and that list going empty later marks the room as
// cleared.
void CreativeManager::SpawnMonsters() {
    if (!roomData) return;
    LevelManager& run = LevelManager::Instance();
    CharacterControl* hero = mainCharacter.Get();
    for (const RoomData::WaveData& wave : roomData->listWaveData) {
        for (const RoomData::UnitData& unit : wave.listMonster) {
            // Prefabs are looked up by the unit's id as text, so id 101 asks for "101"; an id with
            // no prefab is skipped.
            const engine::GameObject* found = Asset("MonsterPrefab", std::to_string(unit.id));
            if (!found) continue;
            engine::GameObject& spawned = ObjectPool::Spawn(*found, "Enemies");
            spawned.transform().SetLocalPosition(RoomData::MonsterPosition(unit));
            auto* monster = spawned.GetComponent<EnemyBase>();
            if (!monster) {
                // Without EnemyBase the object cannot be set up as a monster, so it is returned
                // and never enters the list.
                ObjectPool::Despawn(spawned);
                continue;
            }
            const auto* table = GameConfig::Get<Config::Monster>();
            // Speed is the one value taken from the table; with no table or row, the template's
            // own moveSpeed stays.
            if (const Config::MonsterBase* row = table ? table->GetData(unit.id) : nullptr)
                monster->moveSpeed = row->speed;
            // the same monster whatever its row says
            Stats stats;
            stats.hp.baseValue = monsterHp;
            stats.damageBody.baseValue = monsterBodyDamage;
            monster->InitStats(stats);
            monster->baseAttackSpeed = 1;
            monster->OnInit(hero);
            monster->onDeadCallback.Add({this, &CreativeManager::OnMonsterDeath, engine::Lifetime::Of(*monster)});
            // End reverses this for the monsters still in the list at that point.
            Target::Subscribe(*monster);
            run.listMonster.emplace_back(&spawned);
        }
    }
}

void CreativeManager::OnMonsterDeath(engine::GameObject& monster) {
    // Once End has run, run.listMonster holds the run's own monsters again, so a late death must
    // not touch it.
    if (!running_) return;
    LevelManager& run = LevelManager::Instance();
    // Read before the despawn, after which the pool owns the object and its position can no longer
    // be relied on.
    const engine::Vector3 at = monster.transform().position();
    ObjectPool::Despawn(monster);
    // Also removes entries whose object is already gone; otherwise they would keep the list from
    // going empty and the coins would never be collected.
    std::erase_if(run.listMonster, [&monster](const engine::LifeRef<engine::GameObject>& held) {
        return !held || held.Get() == &monster;
    });

    // two or three coins where it fell, waiting for the room to empty
    if (coinTemplate) {
        const int coins = engine::Random::Range(2, 4);
        for (int i = 0; i < coins; ++i) {
            // Scatters each coin up to 0.75 from the spot, with the disc's y used as z on the
            // floor. A monster at x 1, z 5 and a disc of (0.3, -0.6) put the coin at x 1.3, z 4.4.
            const engine::Vector2 disc = engine::Random::insideUnitCircle() * 0.75f;
            const auto yaw = static_cast<float>(engine::Random::Range(0, 360));
            engine::GameObject& coin = ObjectPool::Spawn(*coinTemplate, {at.x + disc.x, 0.2f, at.z + disc.y},
                                                         engine::math::Euler(0, yaw, 0), "Collectibles");
            listCollectable.emplace_back(&coin);
        }
    }
    // Only the death that empties the list starts the collection.
    if (run.listMonster.empty()) StartCoroutine(CollectCoins());
}

engine::Coroutine CreativeManager::CollectCoins() {
    co_await engine::WaitForSeconds{roomClearWait};
    CharacterControl* hero = mainCharacter.Get();
    // The sandbox may have ended or the hero gone during the wait, so both are checked again
    // before the coins are sent off.
    if (!running_ || !hero) co_return;
    for (const auto& held : listCollectable) {
        // Coins that no longer exist or lack the flight component are passed over.
        if (auto* flight = held ? held->GetComponent<CollectibleMoveToPlayer>() : nullptr)
            flight->Init(coinFlightDelay, hero->transform());
    }
}

void CreativeManager::OnHeroFinalDeath(engine::GameObject&) {
    // the sandbox is over; the run's lose screen would take the run's way home and reset the run record
    End();
    message = "Sandbox over: the hero fell";
}

// The entity is fetched before Forget, which drops the reference needed to destroy it. The hero is
// destroyed here, not despawned like the pooled groups.
void CreativeManager::ReleaseHero() {
    CharacterControl* hero = mainCharacter.Get();
    mainCharacter.Forget();
    if (hero) scene().Destroy(hero->gameObject());
}

// Can be called at any time: without a running sandbox it returns at once. The flag drops before
// the teardown, so callbacks set off by it find the sandbox already over.
void CreativeManager::End() {
    if (!running_) return;
    running_ = false;
    LevelManager* manager = LevelManager::Existing();
    if (!manager) return;  // the scene is going
    LevelManager& run = *manager;

    // the room, its monsters and coins, the hero
    for (const auto& held : run.listMonster) {
        // Has to happen before the groups are despawned and the list is replaced, while the
        // sandbox's monsters can still be reached.
        if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) Target::Unsubscribe(*monster);
    }
    // Empties these pool groups whole, which also takes in bullets, particles and other objects
    // the sandbox keeps no list of.
    for (const char* group : sandboxGroups) ObjectPool::DespawnGroup(group);
    if (engine::GameObject* built = room.Get()) scene().Destroy(*built);
    room = nullptr;
    roomControl = nullptr;
    roomData = nullptr;
    listCollectable.clear();
    ReleaseHero();

    // the run manager as it was
    run.listMonster = std::move(listMonster);
    listMonster.clear();
    // Restores what OnClick saved; a run value newly changed there needs its line here too.
    run.mainCharacter = saved_.mainCharacter;
    run.godMode = saved_.godMode;
    run.onHitParticle = saved_.onHitParticle;
    run.onHitElement = saved_.onHitElement;
    saved_.mainCharacter.Forget();

    // the screens and the camera
    for (const auto& [group, alpha] : saved_.hudAlpha) {
        // A canvas group destroyed in the meantime reads as null and is skipped.
        if (engine::CanvasGroup* shown = group.Get()) shown->alpha = alpha;
    }
    saved_.hudAlpha.clear();
    RunHud::ShowJoystick(false);
    RunHud::Close();
    if (CameraController* camera = GameMaster::cameraController.Get()) {
        // If the earlier target no longer exists, this passes null and the camera is left without
        // one.
        camera->SetTarget(saved_.cameraTarget.Get());
        camera->transform().SetPosition(saved_.cameraPosition);
    }
    if (LevelManager::showHomeScreens) LevelManager::showHomeScreens(true);
}
