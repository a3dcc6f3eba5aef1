#pragma once
// The sandbox: one room built from a room map with fixed stats (a hero of 1000 health and the developer's damage,
// monsters of 1215 health and 100 contact damage whatever their rows say), an invisible HUD and a still camera, to
// watch monsters and abilities without a run. It borrows the run manager's switches and lists while it runs and
// leaves nothing behind: godMode, the monster list, the hero and the hit effects of the run manager are put back
// when it ends, its hero is released exactly once, and it never takes the run's way home (which would reset the
// run record).

#include "core/Singleton.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "run/RoomData.h"
#include "run/RunHero.h"

#include <memory>
#include <string>
#include <vector>

class EnemyBase;
class RoomControl;

class CreativeManager : public Singleton<CreativeManager> {
public:
    // the sandbox's set-up (the developer menu fills it)
    std::string textAsset;  // the room map's text
    const engine::GameObject* heroTemplate = nullptr;
    const engine::GameObject* coinTemplate = nullptr;
    std::vector<int> listAbilities;  // ability ids the hero gets
    int playerDamage = 100;

    // while it runs
    RunHero mainCharacter;
    std::shared_ptr<RoomData> roomData;
    std::vector<engine::LifeRef<engine::GameObject>> listCollectable;
    // The sandbox's monsters are the run manager's list while the sandbox runs (the hero and its abilities read it
    // there); this is the list the run manager had before.
    std::vector<engine::LifeRef<engine::GameObject>> listMonster;
    engine::Ref<engine::GameObject> room;
    engine::Ref<RoomControl> roomControl;
    // Why the last sandbox ended or did not start, for the developer menu.
    std::string message;

    // fixed stats
    static constexpr int heroHp = 1000;
    static constexpr int monsterHp = 1215;
    static constexpr int monsterBodyDamage = 100;
    static constexpr int ricochetTime = 3;
    static constexpr float coinFlightDelay = 0.25f;  // seconds before each coin flies to the hero
    static constexpr float roomClearWait = 1.0f;     // seconds after the last death before the coins fly

    // Builds the room of textAsset and starts the fight; false (with `message`) for a map that does not read or a
    // room or hero that cannot be made. Starting while running restarts.
    bool OnClick();
    // The sandbox ends: the room, its monsters and coins go, its hero is released, the run manager gets back what it
    // had. Nothing happens when it is not running.
    void End();
    [[nodiscard]] bool IsRunning() const { return running_; }

protected:
    void OnDestroy() override;

private:
    void SpawnHero();
    void SpawnMonsters();
    void OnMonsterDeath(engine::GameObject& monster);
    void OnHeroFinalDeath(engine::GameObject& hero);
    engine::Coroutine CollectCoins();
    void ReleaseHero();

    bool running_ = false;
    // what the run manager and the screens had before the sandbox
    struct Saved {
        bool godMode = false;
        RunHero mainCharacter;
        const engine::GameObject* onHitParticle = nullptr;
        const engine::GameObject* onHitElement = nullptr;
        engine::Ref<engine::Transform> cameraTarget;
        engine::Vector3 cameraPosition{0.0f};
        std::vector<std::pair<engine::Ref<engine::CanvasGroup>, float>> hudAlpha;
    };
    Saved saved_;
};
