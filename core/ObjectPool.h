#pragma once
// Pools of scene objects: copies that come and go in numbers (projectiles, particles, monsters, pickups, cards)
// are parked inactive instead of destroyed and handed out again, one pool per template. Copies are named exactly as
// their template; pools are found by that name, and within a name by the template itself, so two templates that
// share a name never receive each other's copies. Pooled copies spawned into a group live under a holder object
// named after the group ("Bullets", "Particles", "Enemies" ...), made on first use in the current scene.
// Static members only; main thread only.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ObjectPool {
public:
    // The parked copies of one template, oldest first.
    class Pool {
    public:
        // `source` null: the pool of objects parked under this name that no template made.
        explicit Pool(const engine::GameObject* source);
        [[nodiscard]] const engine::GameObject* source() const { return source_.Get(); }
        // Whether this is the pool of `original` (null: of the objects no template made).
        [[nodiscard]] bool IsFor(const engine::GameObject* original) const;
        // Its template is gone: nobody can spawn from this pool again.
        [[nodiscard]] bool IsOrphaned() const { return hadSource_ && !source_.Get(); }

        // A new active copy of the template, named as the template, at the scene root.
        [[nodiscard]] engine::GameObject& Create() const;
        // The oldest parked copy that is still alive, activated; null when none is left. Copies destroyed while
        // parked (with their parent, say) are dropped on the way.
        [[nodiscard]] engine::GameObject* Dequeue();
        // Park a copy: deactivate and queue it (once).
        void Enqueue(engine::GameObject& object);
        // Forget the template and every parked copy (the copies themselves stay in the scene).
        void Destroy();
        [[nodiscard]] std::size_t ParkedCount() const { return inactive.size() - head_; }

    private:
        engine::Ref<const engine::GameObject> source_;
        bool hadSource_;
        // A queue in one list, its oldest at head_: once grown, spawning and parking allocate nothing.
        std::vector<engine::Ref<engine::GameObject>> inactive;
        std::size_t head_ = 0;
    };

    // Spawning: a copy (parked or new) at the world origin or the given pose, under `parent` or, without one,
    // under the group's holder (no group: the scene root). `group` empty means no group.
    static engine::GameObject& Spawn(const engine::GameObject& original, const std::string& group = {});
    static engine::GameObject& Spawn(const engine::GameObject& original, engine::Transform* parent,
                                     const std::string& group = {});
    static engine::GameObject& Spawn(const engine::GameObject& original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, const std::string& group = {});
    static engine::GameObject& Spawn(const engine::GameObject& original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent,
                                     const std::string& group = {});

    // Parking: back under its group's holder, inactive, queued once. Parking twice changes nothing; an object
    // that is being destroyed is left alone. Parking ends the copy's life (its components' and children's too,
    // but not those of children that are pooled copies themselves) and handing it out begins the next: every
    // LifeRef to it, and every routine and delay it started, goes silent for good; its callbacks are skipped until
    // it is handed out again (engine/core/Object.h).
    static void Despawn(engine::GameObject& object);
    // `quantity` new copies, parked at once.
    static void Prespawn(const engine::GameObject& original, int quantity, const std::string& group = {});
    // Park every pooled copy (active or not) of a template, of a group, or all of them.
    static void DespawnPool(const engine::GameObject& original);
    static void DespawnGroup(const std::string& group);
    static void DespawnAll();
    // Destroy every pooled copy of a template and drop its pool; or every pooled copy, pool and group.
    static void DestroyPool(const engine::GameObject& original);
    static void DestroyAll();

    // Inspection (tests, debugging).
    [[nodiscard]] static Pool* FindPool(const engine::GameObject& original);
    [[nodiscard]] static engine::Transform* FindGroup(const std::string& group);

private:
    static Pool& GetPool(const engine::GameObject* original, const std::string& name);
    static engine::Transform& GetGroup(const std::string& group);
    static engine::GameObject& Take(const engine::GameObject& original, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent,
                                    const std::string& group);

    // Template name -> the pools of the templates of that name (nearly always one).
    static inline std::map<std::string, std::vector<std::unique_ptr<Pool>>> dictPool;
    // Group name -> its holder object's transform.
    static inline std::map<std::string, engine::Ref<engine::Transform>> dictGroup;
};
