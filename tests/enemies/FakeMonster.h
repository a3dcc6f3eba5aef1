/*
 * Lets a test drive enemy states without a real species. The test sets plain fields and queues of
 * scripted answers; the states built by Add read them through IMonster, and what they ask for is
 * kept in counters, flags and lists. Movement changes the real transform and particles go through
 * the object pool, but hits, random-angle shots and meteor landings wait until the test plays
 * them. A state must therefore have set its attack callbacks before HitFrame or EndAttack can have
 * an effect.
 */
#pragma once
// A small stand-in monster for the state tests: an engine behaviour (so routines, delays and hub callbacks run on
// it as on a real monster) that implements IMonster by plain bookkeeping. It moves in a straight line at the given
// speed, follows a "path" when told one exists, records what the states asked of it, and lets a test play the hit
// frame and the end of an attack. Its own per-frame step runs its machine, as a species does.

#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "core/ObjectPool.h"
#include "enemies/FSM.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records the volleys the states ask for; a random-angle pattern is kept so the test can play its shots.
class FakeWeapon : public IMonsterWeapon {
public:
    // Filled by position from the call's arguments, so the field order matters. The delay is in
    // milliseconds, and the bullet is only pointed to, not owned.
    struct Volley {
        int numberOfBullet = 0;
        int delay = 0;
        std::vector<int> angles;
        engine::Vector3 position{};
        const engine::GameObject* bullet = nullptr;
        bool randomDelay = false;
    };
    struct RandomPattern {
        int count = 0;
        int minAngle = 0;
        int maxAngle = 0;
        int delay = 0;
        Callback afterEachBullet;
        BreakCondition breakCondition;
        int fired = 0;
    };

    void ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond, const std::vector<int>& angles,
                                const engine::Vector3& bulletPos, const engine::GameObject* bulletTemplate,
                                bool randomDelay, int) override {
        volleys.push_back({numberOfBullet, timeDelayInMillisecond, angles, bulletPos, bulletTemplate, randomDelay});
    }
    void CreateBulletFront(int count, int) override { frontShots += count; }
    // Only the lower bound of the delay is stored, and the range becomes a flag: 100 to 300 gives
    // delay 100 with randomDelay true, 200 to 200 gives false. Position and bullet stay empty
    // because this call has none.
    void ShootBulletWithDelay(int count, int minDelay, int maxDelay, const std::vector<int>& angles, int) override {
        delayedVolleys.push_back({count, minDelay, angles, {}, nullptr, maxDelay > minDelay});
    }
    void ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int, Callback afterEachBullet,
                                BreakCondition breakCondition) override {
        // Nothing is fired here. The callbacks move into the record with no shot fired yet, and
        // the test steps through them with FireNextRandomShot.
        randomPatterns.push_back(
            {count, minAngle, maxAngle, delay, std::move(afterEachBullet), std::move(breakCondition), 0});
    }
    // Plays the next shot of a random-angle pattern as the gun would; false when the pattern is over.
    bool FireNextRandomShot(RandomPattern& pattern) {
        // The count is checked first, so a finished pattern does not ask its break condition
        // again; an empty condition means no early end. With a count of 3 and no break, three
        // calls return true and the fourth returns false.
        if (pattern.fired >= pattern.count) return false;
        if (pattern.breakCondition && pattern.breakCondition()) return false;
        ++pattern.fired;
        pattern.afterEachBullet();
        return true;
    }

    std::vector<Volley> volleys;
    std::vector<Volley> delayedVolleys;
    std::vector<RandomPattern> randomPatterns;
    int frontShots = 0;
};

class FakeMonster : public engine::Behaviour, public IMonster {
public:
    // what the test sets
    struct Hero {
        // Without a hero, IsHeroDead is true and HeroPosition falls back to the monster's own
        // place; a dead hero who is present keeps his position.
        bool present = true;
        bool dead = false;
        engine::Vector3 position{0, 0, 6};
    } hero;
    bool frozen = false;
    bool dead = false;
    bool boss = false;
    bool pathExists = true;
    bool hasMeleeDetector = true;
    bool stuck = false;  // pressed against a wall: Move turns and animates but gets nowhere
    float animationLength = 0.5f;
    // Left empty, these two give the easy answers: nothing blocks the way, and a point is walkable
    // as it stands.
    std::function<bool(const engine::Vector3& direction, float range)> blocked;
    std::function<std::optional<engine::Vector3>(const engine::Vector3& point, float maxDistance)> walkable;
    std::deque<engine::Vector3> randomPoints;  // answers of GetRandomPoint, first; then a point at (min+max)/2
    std::deque<int> randomInts;                // answers of RandomRange(int), first; then the engine's Random
    std::deque<float> randomFloats;            // answers of RandomRange(float), first; then the engine's Random
    const engine::GameObject* ownBullet = nullptr;
    const engine::GameObject* namedBullet = nullptr;

    // what the states did
    struct Creep {
        const engine::GameObject* creepTemplate;
        engine::Vector3 point;
        int id;
    };
    struct Meteor {
        const engine::GameObject* meteorTemplate;
        engine::Vector3 position;
        Callback onLanded;
    };
    // Fields follow the argument order of GetRandomPoint, with the maximum before the minimum.
    struct PointQuery {
        engine::Vector3 center;
        float maxDistance;
        float minDistance;
    };
    std::vector<std::string> animations;  // every animation played, by name
    std::vector<std::string> rangeAttacks;
    std::vector<std::string> particles;
    std::vector<Creep> creeps;
    std::vector<Meteor> meteors;
    std::vector<PointQuery> pointQueries;
    std::vector<float> shakes;
    int deaths = 0, idles = 0, aims = 0, bounces = 0, lineDraws = 0, lineDisposals = 0, heroStrikes = 0;
    // Counts the FollowPath calls that found no path or no living hero, whether or not a fallback
    // was given.
    int fallbackFollows = 0;
    // Start values of a living, visible monster. Dead clears `trigger` and `targetable` but leaves
    // `visible` and `hpSlider` alone, so a change in those comes from a state or the test.
    bool invincible = false, visible = true, targetable = true, hpSlider = true, trigger = true, melee = false;
    engine::Vector3 facing{0, 0, 1};
    engine::Vector3 randomDestination{};
    std::string lastMoveAnimation;
    FakeWeapon weapon;
    FSM fsm;

    // Builds a state owned by this monster (as a species keeps its states).
    template <class S, class... A>
    S& Add(A&&... args) {
        // The monster goes in as the first constructor argument, ahead of the forwarded ones. The
        // state lives on the heap, so the returned reference stays valid when later calls make the
        // vector grow.
        auto state = std::make_unique<S>(*this, std::forward<A>(args)...);
        S& made = *state;
        states.push_back(std::move(state));
        return made;
    }
    // The attack animation reaches its hit frame (the hit callback, then the completion), or ends.
    void HitFrame() {
        // A monster killed during its attack delivers no hit. Neither callback is cleared
        // afterwards, so a second HitFrame runs both again unless the state has replaced them.
        if (dead) return;
        onAttack();
        onComplete();
    }
    // Unlike HitFrame, this runs the completion on a dead monster too.
    void EndAttack() { onComplete(); }
    // The hit callback alone (to look between the hit and the completion).
    void RunHitCallback() { onAttack(); }
    // True while at least one of the two is alive, so a test can check that a state let go of
    // both.
    [[nodiscard]] bool HasAttackCallbacks() const { return onAttack.IsAlive() || onComplete.IsAlive(); }

    // the behaviour
    void Update() override { fsm.OnUpdate(); }

    // IMonster
    engine::Behaviour& Host() override { return *this; }
    bool IsDead() const override { return dead; }
    bool IsFreezing() const override { return frozen; }
    bool IsBoss() const override { return boss; }
    void SetInvincible(bool value) override { invincible = value; }
    // A single layer bit. IsPathBlocked and BounceWall ignore the mask they are given, so in this
    // class the value has no effect on the answers.
    std::uint32_t ObstacleMask() const override { return 1u << 3; }
    bool HasHero() const override { return hero.present; }
    bool IsHeroDead() const override { return !hero.present || hero.dead; }
    engine::Vector3 HeroPosition() const override { return hero.present ? hero.position : Position(); }

    engine::Vector3 Position() const override { return transform().position(); }
    void SetPosition(const engine::Vector3& position) override { transform().SetPosition(position); }
    void Translate(const engine::Vector3& delta) override { SetPosition(Position() + delta); }
    // One frame of movement. The step is cut to the distance left, so the target is never
    // overshot: speed 4 over 0.05 s would be 0.2, but with 0.1 left the monster moves 0.1. The
    // step keeps the height part of the direction, while the turn drops it.
    void Move(const engine::Vector3& target, float speed, std::string_view animName) override {
        if (dead) return;
        const engine::Vector3 direction = engine::math::Normalized(target - Position());
        RotateTowardPoint(direction);
        // Frozen or stuck, the monster keeps its place but the animation name is still recorded,
        // so a test can see that the state went on asking. A dead one records nothing.
        if (!frozen && !stuck) {
            const float step = speed * engine::Time::deltaTime();
            const float left = engine::math::Distance(Position(), target);
            SetPosition(Position() + direction * std::min(step, left));
        }
        lastMoveAnimation = animName;
    }
    float CheckDistanceWithTarget(const engine::Vector3& point) const override {
        return engine::math::Distance(Position(), point);
    }
    engine::Vector3 RandomDestination() const override { return randomDestination; }
    void SetRandomDestination(const engine::Vector3& point) override { randomDestination = point; }
    // `time` is the finished share of the jump, not seconds. The base point runs straight from the
    // start to the target at height 0 and the curve adds its height: from the floor at x 0 to x 4,
    // a share of 0.5 with a curve value of 2 gives x 2, height 2.
    void Jump(const engine::AnimationCurve& curve, const engine::Vector3& startPos, const engine::Vector3& targetPos,
              float time, bool, std::string_view particleLanding, const Callback& onLanded) override {
        engine::Vector3 place = engine::math::Lerp(startPos, {targetPos.x, 0, targetPos.z}, time);
        place.y += curve.Evaluate(time);
        SetPosition(place);
        // Each call with a share of 1 or more lands again, so the calling state has to stop after
        // the first; a repeated landing shows up as a second entry in `particles`.
        if (time >= 1) {
            particles.emplace_back(particleLanding);
            onLanded();
        }
    }

    void FollowPath(const engine::Vector3& target, float speed, const Action& fallback,
                    std::string_view animName) override {
        // A missing or dead hero is treated like a missing path: the monster moves only if the
        // fallback moves it. With a path, the route is simply the straight line of Move.
        if (!pathExists || IsHeroDead()) {
            ++fallbackFollows;
            if (fallback) fallback();
            return;
        }
        Move(target, speed, animName);
    }
    bool IsPathBlocked(const engine::Vector3& direction, std::uint32_t, float range) const override {
        return blocked && blocked(direction, range);
    }
    engine::Vector3 GetRandomPoint(const engine::Vector3& center, float maxDistance, float minDistance) override {
        // Recorded before answering, so scripted and default answers both leave a query. The
        // default lies along x, halfway between the limits: centre x 0 with 2 and 4 gives x 3.
        pointQueries.push_back({center, maxDistance, minDistance});
        if (!randomPoints.empty()) {
            const engine::Vector3 point = randomPoints.front();
            randomPoints.pop_front();
            return point;
        }
        return center + engine::Vector3{(minDistance + maxDistance) / 2, 0, 0};
    }
    std::optional<engine::Vector3> NearestWalkablePoint(const engine::Vector3& point,
                                                        float maxDistance) const override {
        // By default the point is accepted whatever `maxDistance` says; a test that wants "none
        // near" returns an empty optional from `walkable`.
        if (walkable) return walkable(point, maxDistance);
        return point;
    }

    engine::Vector3 Forward() const override { return facing; }
    void RotateTowardPoint(const engine::Vector3& direction) override {
        // Only the horizontal part counts, so a higher or lower target does not tilt the facing. A
        // length near zero has no direction to normalize, and the old facing stays.
        const engine::Vector3 flat{direction.x, 0, direction.z};
        if (frozen || engine::math::Magnitude(flat) < 1e-6f) return;
        facing = engine::math::Normalized(flat);
    }
    void SetYaw(float degrees) override {
        const float radians = degrees * engine::math::deg2Rad;
        // Yaw 0 faces +z and 90 faces +x, hence sine for x and cosine for z. This works while
        // frozen, unlike RotateTowardPoint.
        facing = {std::sin(radians), 0, std::cos(radians)};
    }
    void AutoAimAtHero() override {
        // Counts the request itself, even when freezing or a missing hero then prevents the turn.
        ++aims;
        if (hero.present) RotateTowardPoint(hero.position - Position());
    }
    void BounceWall(std::uint32_t, int) override { ++bounces; }

    void PlayAnimation(std::string_view animName) override { animations.emplace_back(animName); }
    float AnimationLength() const override { return animationLength; }
    void Idle() override { ++idles; }

    void SetAttackCallbacks(Callback attack, Callback complete) override {
        // Both are replaced together, so nothing of the previous attack's pair remains.
        onAttack = std::move(attack);
        onComplete = std::move(complete);
    }
    void RangeAttack(std::string_view animName) override {
        // A refused attack leaves no entry in the list, and the callbacks set for it stay as they
        // are.
        if (frozen || dead) return;
        rangeAttacks.emplace_back(animName);
    }
    IMonsterWeapon& Weapon() override { return weapon; }
    const engine::GameObject* GetBullet() const override { return ownBullet; }
    const engine::GameObject* BulletTemplate(std::string_view bulletName) const override {
        return bulletName == "Bullet_Named" ? namedBullet : nullptr;
    }
    engine::Vector3 FirePosition() const override { return Position() + engine::Vector3{0, 0.5f, 0}; }
    bool SetMeleeDetectionEnabled(bool enabled) override {
        // The result tells the state whether there is a detector at all; without one `melee` keeps
        // its value.
        if (!hasMeleeDetector) return false;
        melee = enabled;
        return true;
    }
    void DrawLine(int, float) override { ++lineDraws; }
    void DisposeLine() override { ++lineDisposals; }
    bool StrikeHeroAround(const engine::Vector3& point, float radius) override {
        // The distance includes height, and one exactly equal to the radius still hits. The strike
        // is only counted, as this hero has no health.
        if (!hero.present || hero.dead || engine::math::Distance(point, hero.position) > radius) return false;
        ++heroStrikes;
        return true;
    }
    void ShakeCamera(float amplitude) override { shakes.push_back(amplitude); }

    void SetTriggerColliderEnabled(bool enabled) override { trigger = enabled; }
    void SetVisible(bool value) override { visible = value; }
    void SetTargetable(bool value) override { targetable = value; }
    void SetActiveHpSlider(bool active) override { hpSlider = active; }

    void Dead(bool) override {
        // Set before the callbacks run, so one that asks IsDead already gets true.
        dead = true;
        ++deaths;
        trigger = false;
        targetable = false;
        // Emptying the list first means each callback runs once even if Dead is called again. One
        // that registers another callback does not disturb the loop; the new one waits for the
        // next Dead.
        const auto callbacks = std::exchange(beforeDead, {});
        for (const auto& callback : callbacks) callback();
    }
    void AddBeforeDeadCallback(Callback callback) override { beforeDead.push_back(std::move(callback)); }

    void SpawnCreep(const engine::GameObject& creepTemplate, const engine::Vector3& point, int id,
                    const Action& action) override {
        // The creep is only noted, not created, yet the action runs at once, before this call
        // returns.
        creeps.push_back({&creepTemplate, point, id});
        if (action) action();
    }
    engine::LifeRef<engine::GameObject> SpawnParticle(std::string_view name, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) override {
        particles.emplace_back(name);
        // The template is made on demand, so a state can ask for a particle by any name without
        // shipped assets. The group must stay the one LiveParticles searches.
        return SpawnObject(ParticleTemplate(std::string(name)), position, rotation, "Particles");
    }
    engine::LifeRef<engine::GameObject> SpawnObject(const engine::GameObject& objectTemplate,
                                                    const engine::Vector3& position, const engine::Quaternion& rotation,
                                                    std::string_view group) override {
        return &ObjectPool::Spawn(objectTemplate, position, rotation, std::string(group));
    }
    void DropMeteor(const engine::GameObject& meteorTemplate, const engine::Vector3& position,
                    Callback onLanded) override {
        // No meteor falls here; the landing callback is held until the test runs it from the list.
        meteors.push_back({&meteorTemplate, position, std::move(onLanded)});
    }

    float DeltaTime() const override { return engine::Time::deltaTime(); }
    int RandomRange(int min, int max) override {
        // Scripted values are returned as queued, unchecked against `min` and `max`. Once the
        // queue is empty the engine's generator answers, so a test that needs a fixed result must
        // queue enough; the float version works the same way.
        if (randomInts.empty()) return engine::Random::Range(min, max);
        const int value = randomInts.front();
        randomInts.pop_front();
        return value;
    }
    float RandomRange(float min, float max) override {
        if (randomFloats.empty()) return engine::Random::Range(min, max);
        const float value = randomFloats.front();
        randomFloats.pop_front();
        return value;
    }

    // The live spawned copies of a particle (in the group "Particles").
    [[nodiscard]] int LiveParticles(const std::string& name) const {
        const engine::Transform* group = ObjectPool::FindGroup("Particles");
        if (!group) return 0;
        int live = 0;
        // Inactive children are skipped. The whole name is compared, which relies on spawned
        // copies keeping their template's name.
        for (const engine::Transform* child : group->children())
            if (child->gameObject().name == name && child->gameObject().activeSelf()) ++live;
        return live;
    }

private:
    static const engine::GameObject& ParticleTemplate(const std::string& name) {
        // The map outlives a single test, but the templates in it may not. The check below covers
        // both a new name, whose entry starts empty, and a template that is gone since; either way
        // it is made again.
        static std::map<std::string, engine::Ref<const engine::GameObject>> made;
        if (const engine::GameObject* known = made[name].Get()) return *known;
        const engine::GameObject& created =
            engine::Templates::Add("TestParticles/" + name, nlohmann::json{{"name", name}});
        made[name] = &created;
        return created;
    }

    Callback onAttack;
    Callback onComplete;
    std::vector<Callback> beforeDead;
    // Declared last and so destroyed first, while the machine, the callbacks and the recorded
    // fields still exist.
    std::vector<std::unique_ptr<IState>> states;
};
