#pragma once
// The late chapters' monsters, the hiding shooters and the phase bosses as real monsters in the rooms of their own
// chapters: the run is started on the chapter and carried into the room through the gate, as a player gets there.
// A scripted hero stands still and strikes the monster at a steady rate; the monster's machine is traced frame by
// frame (one label, the state's class, per change of state).

#include "MonsterRoomTest.h"
#include "combat/HitSource.h"
#include "combat/HitType.h"
#include "core/GameConfig.h"
#include "enemies/IState.h"
#include "run/RoomData.h"

#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

class LateMonsterTest : public MonsterRoomTest {
protected:
    // Room `room` of `chapter` (0: its last, the boss room), its map's monsters killed unless `emptied` is false;
    // the hero stands at `heroAt`.
    void EnterChapterRoom(int chapter, int room, engine::Vector3 heroAt = {0, 0, -2}, bool emptied = true) {
        StartGame();
        if (room <= 0) {
            const Config::Stage* stage = GameConfig::GetStage(chapter);
            ASSERT_NE(stage, nullptr);
            room = static_cast<int>(stage->listData.size());
        }
        Battle().selectChapter = chapter;
        Run().OnClickPlayButton(true, true);
        Run().currentRoomIndex = room - 1;  // the intro room's gate leads there
        ASSERT_TRUE(WalkThroughGate()) << "into room " << room << " of chapter " << chapter;
        if (emptied) {
            KillEveryWave();
            ASSERT_TRUE(Run().listMonster.empty());
            // the clear's pay-out (and the level-ups it brings, which set the hero's health) is over
            ASSERT_TRUE(Within(5, [] { return Run().roomControl && Run().roomControl->IsGateOpen(); }));
            Seconds(1);
        }
        Hero().transform().SetPosition(heroAt);
        Hero().stats.hp.baseValue = 100000;
        Hero().health = 100000;
    }

    // Where the current room's map puts the first unit of monster `id` (the room's centre when it has none).
    [[nodiscard]] engine::Vector3 MapPlaceOf(int id) const {
        for (const RoomData::UnitData& unit : MapMonsters()) {
            if (unit.id == id) return RoomData::MonsterPosition(unit);
        }
        return engine::Vector3(0.0f);
    }

    // The class of a state, as the trace names it.
    [[nodiscard]] static std::string Label(const IState* state) {
        if (!state) return "none";
        std::string name = typeid(*state).name();
        std::size_t digits = 0;
        while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
        return name.substr(digits);
    }
    [[nodiscard]] static const IState* Current(EnemyBase& monster) {
        auto* species = dynamic_cast<Monster*>(&monster);
        return species ? species->Machine().CurrentState() : nullptr;
    }

    // The states a monster runs through: a label for every change of the current state object.
    struct Trace {
        std::vector<std::string> labels;
        const IState* last = nullptr;
        void Record(EnemyBase& monster) {
            const IState* now = Current(monster);
            if (now == last) return;
            last = now;
            labels.push_back(Label(now));
        }
        [[nodiscard]] int Count(const std::string& label) const {
            int n = 0;
            for (const std::string& seen : labels) n += seen == label;
            return n;
        }
        [[nodiscard]] std::string Text() const {
            std::string text;
            for (const std::string& seen : labels) text += (text.empty() ? "" : " > ") + seen;
            return text;
        }
    };

    // The scripted hero: a blow of `damage` every `every` seconds of game time (none lands while the monster is
    // invincible), while the monster's states are traced; until the run has taken the body back or `seconds` pass.
    Trace Fight(EnemyBase& monster, int damage, float every, float seconds) {
        Trace trace;
        trace.Record(monster);
        float nextBlow = engine::Time::time() + every;
        Within(seconds, [&] {
            trace.Record(monster);
            if (!monster.IsDead() && engine::Time::time() >= nextBlow) {
                monster.TakeDamage(damage, HitSource::Bullet, HitType::Normal, &Hero(), true);
                nextBlow = engine::Time::time() + every;
            }
            return !InRoom(monster);
        });
        return trace;
    }
    // A blow that brings the monster to `fraction` of its base health (a real hit: it counts as taken damage).
    static void StrikeTo(EnemyBase& monster, float fraction) {
        const float target = fraction * static_cast<float>(monster.stats.hp.baseValue);
        const int blow = static_cast<int>(monster.health - target);
        if (blow > 0) monster.TakeDamage(blow, HitSource::Bullet, HitType::Normal, &Hero(), false);
        monster.health = target;  // exactly there, whatever the blow's rounding
    }

    // The states of the next three frames after a blow to `fraction`.
    Trace StrikeAndWatch(EnemyBase& monster, float fraction) {
        Trace trace;
        trace.Record(monster);
        StrikeTo(monster, fraction);
        for (int i = 0; i < 3; ++i) {
            scene.Frame(frame);
            trace.Record(monster);
        }
        return trace;
    }

    // The objects placed in the pool group "Particles" named `name` that are out now.
    [[nodiscard]] static std::vector<engine::GameObject*> Placed(const std::string& name) {
        std::vector<engine::GameObject*> placed;
        if (const engine::Transform* holder = ObjectPool::FindGroup("Particles")) {
            for (const engine::Transform* child : holder->children()) {
                engine::GameObject& object = child->gameObject();
                if (object.activeSelf() && object.name == name) placed.push_back(&object);
            }
        }
        return placed;
    }

    // The room's other monsters: the summons of `monster`.
    [[nodiscard]] static int Others(const EnemyBase& monster) {
        int count = 0;
        for (const auto& held : Run().listMonster) count += held && held.Get() != &monster.gameObject();
        return count;
    }
    // The projectiles fired since it was made, named `name` (all when empty): each new life of a bullet copy seen
    // active counts once, so bullets that have already landed count too. Look once a frame.
    class ShotCounter {
    public:
        explicit ShotCounter(std::string name = {}) : name_(std::move(name)) {}
        void Look() {
            const engine::Transform* bullets = ObjectPool::FindGroup("Bullets");
            if (!bullets) return;
            for (const engine::Transform* child : bullets->children()) {
                engine::GameObject& bullet = child->gameObject();
                if (!bullet.activeSelf() || (!name_.empty() && bullet.name != name_)) continue;
                bool known = false;
                for (const auto& held : seen_) known = known || held.Get() == &bullet;
                if (!known) seen_.emplace_back(&bullet);
            }
        }
        [[nodiscard]] int Count() const { return static_cast<int>(seen_.size()); }

    private:
        std::string name_;
        std::vector<engine::LifeRef<engine::GameObject>> seen_;
    };
};
