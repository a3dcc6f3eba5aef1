/*
 * Hands out copies of templates and takes them back for reuse. Every Spawn overload goes through
 * Take, which draws a parked copy from the template's pool or instantiates one, marks it with a
 * PoolIdentity and places it. Despawn reads that mark and the copy's name to find the same pool
 * again, so a copy must keep its template's name while it is out. The bulk calls scan the current
 * scene for marks instead of walking the queues, and so reach active copies as well as parked
 * ones.
 */
#include "core/ObjectPool.h"

#include "core/PoolIdentity.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// The pool's mark on a copy. Looked up by exact type: the hot paths of spawning and parking ask every object of a
// copy's tree, and nothing derives from PoolIdentity.
PoolIdentity* IdentityOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        const engine::Component& held = *component;
        if (typeid(held) == typeid(PoolIdentity)) return static_cast<PoolIdentity*>(component.get());
    }
    return nullptr;
}
PoolIdentity& EnsureIdentity(GameObject& object) {
    if (PoolIdentity* existing = IdentityOf(object)) return *existing;
    return object.AddComponent<PoolIdentity>();
}

// A copy's life ends (or the next begins) for the copy, its components and its children's, except children that
// are pooled copies of their own: their lives are their takers' business.
template <class Step>
void ForCopy(GameObject& object, bool isCopyRoot, Step&& step) {
    // The root is exempt because it carries a PoolIdentity of its own. A marked child ends the
    // descent, so nothing beneath it is touched either.
    if (!isCopyRoot && IdentityOf(object)) return;
    step(object);
    for (const auto& component : object.components()) step(*component);
    for (Transform* child : object.transform().children()) ForCopy(child->gameObject(), false, step);
}
void EndLives(GameObject& copy) {
    ForCopy(copy, true, [](engine::Object& object) { object.EndLife(); });
}
void BeginLives(GameObject& copy) {
    ForCopy(copy, true, [](engine::Object& object) { object.BeginLife(); });
}
}  // namespace

// Pool

ObjectPool::Pool::Pool(const GameObject* source) : source_(source), hadSource_(source != nullptr) {}

// source_ reads null both for a pool made without a template and for one whose template has gone;
// hadSource_ keeps a null request from matching the second kind.
bool ObjectPool::Pool::IsFor(const GameObject* original) const {
    return original ? source_.Get() == original : !hadSource_;
}

GameObject& ObjectPool::Pool::Create() const {
    const GameObject* original = source_.Get();
    assert(original && "only a pool with a live template creates copies");
    engine::Scene* scene = engine::Scene::Current();
    assert(scene && "spawning needs a current scene");
    GameObject& copy = scene->Instantiate(*original);
    // Despawn looks the pool up by the copy's own name, so it has to equal the template's.
    copy.name = original->name;
    return copy;
}

GameObject* ObjectPool::Pool::Dequeue() {
    while (head_ < inactive.size()) {
        // Read out before the clear or erase below can remove the slot. head_ also moves on before
        // the liveness test, so a dead copy is passed over once and the loop tries the next
        // oldest.
        GameObject* copy = inactive[head_].Get();
        inactive[head_].Reset();
        if (++head_ == inactive.size()) {
            inactive.clear();
            head_ = 0;
        } else if (head_ >= 64 && head_ * 2 >= inactive.size()) {
            // the taken half goes: the queue stays in its list's capacity
            inactive.erase(inactive.begin(), inactive.begin() + static_cast<std::ptrdiff_t>(head_));
            // The waiting entries now start at index 0. With 128 slots this happens on the 64th
            // take: 64 * 2 >= 128, so 64 spent slots go and 64 entries move down.
            head_ = 0;
        }
        if (!copy || copy->IsDestroying()) continue;
        BeginLives(*copy);  // a new life, before its OnEnable hooks bind anything
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}

// Does not look for duplicates: the parked flag tested in Despawn is what keeps a copy from being
// queued twice.
void ObjectPool::Pool::Enqueue(GameObject& object) {
    inactive.emplace_back(&object);
    object.SetActive(false);
}

void ObjectPool::Pool::Destroy() {
    source_.Reset();
    inactive.clear();
    head_ = 0;
}

// lookups

ObjectPool::Pool& ObjectPool::GetPool(const GameObject* original, const std::string& name) {
    auto& pools = dictPool[name];
    // pools of templates that have gone (dropped template stores) can never be asked for again
    std::erase_if(pools, [](const std::unique_ptr<Pool>& pool) { return pool->IsOrphaned(); });
    for (auto& pool : pools) {
        if (pool->IsFor(original)) return *pool;
    }
    // The list holds pointers, so a Pool& given out earlier stays valid when another template of
    // the same name adds its pool.
    return *pools.emplace_back(std::make_unique<Pool>(original));
}

ObjectPool::Pool* ObjectPool::FindPool(const GameObject& original) {
    // Uses find rather than the subscript, so asking about an unknown name adds no entry to the
    // map.
    auto it = dictPool.find(original.name);
    if (it == dictPool.end()) return nullptr;
    for (auto& pool : it->second) {
        if (pool->IsFor(&original)) return pool.get();
    }
    return nullptr;
}

Transform& ObjectPool::GetGroup(const std::string& group) {
    // A reference to the map's slot: a holder that is missing, gone or being destroyed is replaced
    // in place, and later calls find the new one.
    engine::Ref<Transform>& holder = dictGroup[group];
    if (Transform* existing = holder.Get(); existing && !existing->gameObject().IsDestroying()) return *existing;
    Transform& created = GameObject::Create(group).transform();
    holder = &created;
    return created;
}

Transform* ObjectPool::FindGroup(const std::string& group) {
    auto it = dictGroup.find(group);
    return it == dictGroup.end() ? nullptr : it->second.Get();
}

// spawning

GameObject& ObjectPool::Spawn(const GameObject& original, const std::string& group) {
    return Take(original, Vector3(0.0f), engine::math::Identity(), nullptr, group);
}

GameObject& ObjectPool::Spawn(const GameObject& original, Transform* parent, const std::string& group) {
    return Take(original, Vector3(0.0f), engine::math::Identity(), parent, group);
}

GameObject& ObjectPool::Spawn(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                              const std::string& group) {
    return Take(original, position, rotation, nullptr, group);
}

GameObject& ObjectPool::Spawn(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                              Transform* parent, const std::string& group) {
    return Take(original, position, rotation, parent, group);
}

GameObject& ObjectPool::Take(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent, const std::string& group) {
    Pool& pool = GetPool(&original, original.name);
    // A reused copy comes back already active, so its OnEnable hooks have run before the pose,
    // parent and group below are set.
    GameObject* copy = pool.Dequeue();
    if (!copy) copy = &pool.Create();

    PoolIdentity& identity = EnsureIdentity(*copy);
    identity.source = &original;
    // Cleared so that the next Despawn parks the copy instead of returning early.
    identity.parked = false;

    copy->transform().SetPositionAndRotation(position, rotation);
    if (!group.empty()) {
        Transform& holder = GetGroup(group);
        identity.group = group;
        // An explicit parent wins over the holder, but the group is recorded either way, so
        // Despawn moves the copy under the holder later.
        if (!parent) parent = &holder;
    }
    // Needed even when parent is null: a reused copy may still hang under the holder it was parked
    // in.
    copy->transform().SetParent(parent, true);
    return *copy;
}

// parking

void ObjectPool::Despawn(GameObject& object) {
    if (!object.IsAlive() || object.IsDestroying()) return;
    PoolIdentity& identity = EnsureIdentity(object);
    // With no source, or one whose template has gone, this is the name's pool without a template.
    // Take never draws from that one, since it asks with a real template.
    Pool& pool = GetPool(identity.source.Get(), object.name);
    if (!identity.group.empty()) object.transform().SetParent(&GetGroup(identity.group), true);
    if (identity.parked) return;
    // Set before the hooks below run: if OnDisable despawns the same object again, that call stops
    // at the check above and queues nothing.
    identity.parked = true;
    EndLives(object);  // the life ends before its OnDisable hooks run
    pool.Enqueue(object);
}

void ObjectPool::Prespawn(const GameObject& original, int quantity, const std::string& group) {
    // Called for their side effect: the pool and the holder exist afterwards even when quantity is
    // 0.
    GetPool(&original, original.name);
    if (!group.empty()) GetGroup(group);
    std::vector<engine::Ref<GameObject>> copies;
    // All copies are taken before any is parked; otherwise each Spawn would get back the copy just
    // parked, and 5 rounds on an empty pool would leave one. Copies already parked count towards
    // the quantity: with 2 waiting, a quantity of 5 creates 3.
    for (int i = 0; i < quantity; ++i) copies.emplace_back(&Spawn(original, group));
    for (auto& copy : copies) {
        if (GameObject* object = copy.Get()) Despawn(*object);
    }
}

namespace {
// Every pooled copy of the current scene (active or not) that `matches`, as handles: parking or destroying one
// must not disturb the walk.
template <class Match>
std::vector<engine::Ref<GameObject>> PooledCopies(Match&& matches) {
    std::vector<engine::Ref<GameObject>> found;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return found;
    for (PoolIdentity* identity : scene->FindObjectsOfType<PoolIdentity>(true)) {
        if (matches(*identity)) found.emplace_back(&identity->gameObject());
    }
    return found;
}

void DespawnEach(const std::vector<engine::Ref<GameObject>>& copies) {
    for (const auto& copy : copies) {
        if (GameObject* object = copy.Get()) ObjectPool::Despawn(*object);
    }
}

void DestroyEach(const std::vector<engine::Ref<GameObject>>& copies) {
    for (const auto& copy : copies) {
        if (GameObject* object = copy.Get()) object->scene().Destroy(*object);
    }
}
}  // namespace

void ObjectPool::DespawnPool(const GameObject& original) {
    if (!FindPool(original)) return;
    // Matched by template rather than by name, so copies of another template with the same name
    // stay out.
    DespawnEach(PooledCopies([&](const PoolIdentity& id) { return id.source.Get() == &original; }));
}

void ObjectPool::DespawnGroup(const std::string& group) {
    if (!dictGroup.contains(group)) return;
    DespawnEach(PooledCopies([&](const PoolIdentity& id) { return id.group == group; }));
}

void ObjectPool::DespawnAll() {
    DespawnEach(PooledCopies([](const PoolIdentity&) { return true; }));
}

void ObjectPool::DestroyPool(const GameObject& original) {
    Pool* pool = FindPool(original);
    if (!pool) return;
    DestroyEach(PooledCopies([&](const PoolIdentity& id) { return id.source.Get() == &original; }));
    pool->Destroy();
    auto& pools = dictPool[original.name];
    // Erased by address because other templates may share the name; the map entry goes only with
    // its last pool.
    std::erase_if(pools, [pool](const std::unique_ptr<Pool>& p) { return p.get() == pool; });
    if (pools.empty()) dictPool.erase(original.name);
}

void ObjectPool::DestroyAll() {
    // Without a current scene the scan finds nothing, and only the two maps are emptied.
    DestroyEach(PooledCopies([](const PoolIdentity&) { return true; }));
    dictPool.clear();
    dictGroup.clear();
}
