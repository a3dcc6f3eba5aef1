/*
 * Drops a random number of meteors at the hit signal of one attack, the first on the hero and the
 * rest around it. OnEnter prepares a landing record and the count, then Drop spawns a mark and a
 * meteor per target. The landing callbacks write to the shared record, from which OnUpdate copies
 * actionDone. The record is shared because meteors may land after the visit that dropped them.
 */
#include "enemies/states/SummonMeteorState.h"

#include "core/ObjectPool.h"
#include "engine/core/Component.h"

namespace {
constexpr float spread = 3;  // how far from the hero the later meteors may fall
constexpr float markHeight = 0.1f;
constexpr int minDropHeight = 10;
constexpr int maxDropHeight = 20;  // exclusive
}  // namespace

SummonMeteorState::SummonMeteorState(IMonster& enemy, int numberOfMeteorMin, int numberOfMeteorMax,
                                     const engine::GameObject* meteorTemplate, std::string animName,
                                     const engine::GameObject* markTemplate, LandingAction action)
    : _enemy(enemy),
      _numberOfMeteorMin(numberOfMeteorMin),
      _numberOfMeteorMax(numberOfMeteorMax),
      meteorTemplate(meteorTemplate),
      markTemplate(markTemplate),
      _animName(std::move(animName)),
      _action(std::move(action)),
      visit(enemy.Host()) {}

void SummonMeteorState::OnEnter() {
    visit.Begin();
    listTargetPosition.clear();
    listMark.clear();
    actionDone = false;
    // A new record per visit keeps late landings of an earlier visit from setting this visit's
    // actionDone.
    landing = std::make_shared<Landing>(Landing{&_enemy, engine::Lifetime::Of(_enemy.Host()), _action});
    meteorCount = _enemy.RandomRange(_numberOfMeteorMin, _numberOfMeteorMax);
    _enemy.SetAttackCallbacks({this, &SummonMeteorState::Drop, visit}, {this, &SummonMeteorState::Complete, visit});
    attack.Begin(_enemy, _animName);
}

void SummonMeteorState::OnUpdate() {
    attack.Update(_enemy, _animName);
    if (landing) actionDone = landing->actionDone;
}

void SummonMeteorState::Drop() {
    const engine::GameObject* meteor = meteorTemplate.Get();
    // Only the drop is left out without a template or a hero; Complete hangs on its own signal.
    if (!meteor || !_enemy.HasHero()) return;
    const engine::GameObject* mark = markTemplate.Get();
    for (int i = 0; i < meteorCount; ++i) {
        const engine::Vector3 hero = _enemy.HeroPosition();
        const engine::Vector3 target = i == 0 ? hero : _enemy.GetRandomPoint(hero, spread, 0);
        listTargetPosition.push_back(target);
        engine::LifeRef<engine::GameObject> warning;
        if (mark)
            warning =
                _enemy.SpawnObject(*mark, {target.x, markHeight, target.z}, engine::math::Identity(), "Particles");
        listMark.push_back(warning);
        const float height = static_cast<float>(_enemy.RandomRange(minDropHeight, maxDropHeight));

        // The landing outlives the visit (meteors fall on after the attack ends) but acts only for the summoner's
        // life: its mark is always cleared, the species' action runs once while the summoner still lives.
        auto record = landing;
        IMonster::Callback onLanded([record, warning, target] {
            if (engine::GameObject* shown = warning.Get()) ObjectPool::Despawn(*shown);
            // The summoner's lifetime is tested before the raw enemy pointer is used, because that
            // pointer is valid only while the summoner exists; swapping the two tests could read a
            // destroyed monster.
            if (record->actionDone || record->summoner.IsOver() || record->enemy->IsDead()) return;
            // Set before the action runs, so a landing triggered from inside it cannot run it a
            // second time.
            record->actionDone = true;
            if (record->action) record->action(target);
        });
        _enemy.DropMeteor(*meteor, {target.x, height, target.z}, std::move(onLanded));
    }
}

void SummonMeteorState::DespawnMarks() {
    for (const auto& mark : listMark)
        if (engine::GameObject* shown = mark.Get()) ObjectPool::Despawn(*shown);
    listMark.clear();
}

void SummonMeteorState::OnExit() {
    visit.End();
    attack.End();
    stateComplete = false;
    // A living monster leaves its marks for the landings to clear; a dead one has them removed at
    // once.
    if (_enemy.IsDead()) DespawnMarks();
}
