/*
 * Runs the life of game objects and their behaviours: creation or cloning, waking, the passes of
 * each frame, and removal. Hooks may create, disable or destroy things while a pass is walking the
 * lists, so most changes are only flagged or queued. Dead behaviours leave null slots, stopped
 * routines wait for RunRoutines, and deferred destroys wait for ProcessDestroys, which ends the
 * frame and closes the gaps. Per-behaviour flags (awoken_, enabledCalled_, started_) keep the
 * hooks paired and in order. Separate tag and layer lists, sorted by instance id, serve the
 * lookups.
 */
#include "engine/core/Scene.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <iterator>

namespace engine {

// The counter is shared by all scenes, so a system type has the same slot in each of them and a
// scene's slot table can hold null gaps. Relaxed order is enough because only the uniqueness of
// the number matters.
std::size_t detail::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {
Scene* currentScene = nullptr;
std::uint64_t nextRoutineId = 1;

// A hook that throws is logged and the frame goes on: one faulty behaviour must not stop the others (nor the
// save-all that follows the quit hooks).
template <class Fn>
void Guarded(Behaviour& behaviour, const char* hook, Fn&& fn) {
    try {
        fn(behaviour);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(hook) + " of " + behaviour.GetName() + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(std::string(hook) + " of " + behaviour.GetName() + " failed");
    }
}
}  // namespace

Scene::Scene() {
    if (!currentScene) currentScene = this;
}

Scene::Scene(TemplateStoreTag) : templateStore_(true) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Tear down like an unload: every root with its hooks, then the systems.
    while (!objects_.empty()) {
        // Climbs to the root, since DestroyNow takes a whole tree. The outer loop tests the list
        // afresh each time, so objects created by an OnDestroy hook are torn down too.
        GameObject* root = objects_.back().get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        DestroyNow(*root);
    }
    routines_.clear();
    // Systems outlive the objects, so hooks run during the teardown can still reach them. The two
    // raw-pointer tables are emptied before systemsByType_, the owner, frees the systems; a system
    // destructor that calls FindSystem therefore gets null instead of a dangling pointer.
    systems_.clear();
    systemsBySlot_.clear();
    systemsByType_.clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }
void Scene::SetCurrent(Scene* scene) { currentScene = scene; }

// objects

GameObject& Scene::CreateGameObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    GameObject& ref = *object;
    object->InstallTransform(transform ? std::move(transform) : std::make_unique<Transform>());
    // The object remembers its place in objects_, which lets DestroyNow take it out without a
    // search. Each later move within the list must update this index.
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    Index(ref);
    if (parent) {
        assert(&parent->scene() == this);
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

// Only queues the work. A game object is marked destroying at once, which makes a second call a
// no-op and hides it from the find functions, yet its hooks keep running until ProcessDestroys.
// The queues hold Refs, so an entry whose target died in the meantime is passed over there.
void Scene::Destroy(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        if (gameObject->destroying_) return;
        gameObject->destroying_ = true;
        destroyQueue_.emplace_back(gameObject);
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Debug::LogError("a Transform cannot be destroyed; destroy its game object");
            return;
        }
        componentDestroyQueue_.emplace_back(component);
    }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The object is not marked destroying yet, so finds still return it until the time is up. With
    // a delay of 2 at time 10, the first ProcessDestroys at time 12 or later queues and destroys
    // it.
    timedDestroys_.push_back({Ref<GameObject>(&object), Time::timeAsDouble() + delaySeconds});
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Removes one object and its subtree at once. The hooks run first, while the object is still
// linked, indexed and owned; then each raw pointer the scene keeps to it or its behaviours is
// cleared, and only then is the memory freed. A new list of raw pointers in Scene needs its own
// cleanup here and in RemoveComponentNow.
void Scene::DestroyNow(GameObject& root) {
    // Children first.
    while (!root.transform().children().empty()) DestroyNow(root.transform().children().back()->gameObject());
    // DestroyImmediate and the recursion arrive here without passing through Destroy, so the mark
    // is set now. From here on OnActivationChanged ignores the object, and a hook can no longer
    // wake it again.
    root.destroying_ = true;
    for (auto& component : root.components_) {
        auto* behaviour = component->AsBehaviour();
        if (!behaviour) continue;
        // OnDisable runs only to match an earlier OnEnable, and OnDestroy only if Awake was run. A
        // behaviour on an object that was never active gets neither.
        if (behaviour->enabledCalled_) DisableBehaviour(*behaviour);
        if (behaviour->awoken_ && !templateStore_)
            Guarded(*behaviour, "OnDestroy", [](Behaviour& b) { b.OnDestroy(); });
    }
    for (auto& component : root.components_) StopRoutinesOf(*component);
    for (auto& component : root.components_) {
        if (auto* behaviour = component->AsBehaviour();
            behaviour && behaviour->sceneIndex_ != static_cast<std::size_t>(-1)) {
            // The slot is nulled, not erased, because ForEachBehaviour may be walking this list by
            // index. The index of -1 means the behaviour holds no slot.
            behaviours_[behaviour->sceneIndex_] = nullptr;
            behaviour->sceneIndex_ = static_cast<std::size_t>(-1);
            behavioursHaveHoles_ = true;
        }
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [&](Behaviour* b) { return &b->gameObject() == &root; }),
                        pendingStart_.end());
    if (Transform* parent = root.transform().parent()) parent->RemoveChild(&root.transform());
    root.transform_->parent_ = nullptr;
    root.MarkDeadFor();
    Unindex(root);
    // Swap-remove from the flat list.
    const std::size_t index = root.sceneIndex_;
    assert(index < objects_.size() && objects_[index].get() == &root);
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap: removing index 1 of 4 moves index 3 to 1 and updates its
    // stored index. If the removed object is itself last, its slot is already null and must not be
    // dereferenced, hence the test. This reorders objects_, so its order is not creation order.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    // Freed last, when objects_ and the stored indexes agree again, so a destructor that looks at
    // the scene finds a consistent list.
    owned.reset();
}

// The single-component counterpart of DestroyNow, with the same order: hooks, slot, pending start,
// routines, then the memory. The owner's other components keep their relative order. The erase
// frees the component, so nothing may touch it afterwards.
void Scene::RemoveComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* behaviour = component.AsBehaviour()) {
        if (behaviour->enabledCalled_) DisableBehaviour(*behaviour);
        if (behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [](Behaviour& b) { b.OnDestroy(); });
        if (behaviour->sceneIndex_ != static_cast<std::size_t>(-1)) {
            behaviours_[behaviour->sceneIndex_] = nullptr;
            behaviour->sceneIndex_ = static_cast<std::size_t>(-1);
            behavioursHaveHoles_ = true;
        }
        pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), behaviour), pendingStart_.end());
    }
    StopRoutinesOf(component);
    auto& list = owner.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            component.MarkDeadFor();
            list.erase(it);
            return;
        }
    }
}

void Scene::ProcessDestroys() {
    for (auto& system : systems_) system->BeforeDestroy();
    if (!timedDestroys_.empty()) {
        const double now = Time::timeAsDouble();
        // Entries still waiting move to the front. The rest are due or have lost their object, and
        // both kinds are erased; the Get below skips the lost ones. Destroy only queues, so the
        // due objects go in the drain that follows, within this same call.
        auto due = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                         [now](const TimedDestroy& d) { return d.object && d.atTime > now; });
        for (auto it = due; it != timedDestroys_.end(); ++it) {
            if (GameObject* object = it->object.Get()) Destroy(*object);
        }
        timedDestroys_.erase(due, timedDestroys_.end());
    }
    // Destroying can queue more (OnDestroy hooks that destroy others): drain until empty.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // The queue is moved out before the walk because hooks may push to the member, which would
        // invalidate the iteration. Newly queued entries are picked up by the next round of the
        // outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* component = ref.Get()) RemoveComponentNow(*component);
        }
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            if (GameObject* object = ref.Get()) DestroyNow(*object);
        }
    }
    if (behavioursHaveHoles_) {
        // Closes the null slots in place, keeping the order: A, null, C becomes A, C, and C's
        // index goes from 2 to 1. This waits until the end of the frame because moving entries
        // during a pass would make it skip or repeat behaviours.
        std::size_t write = 0;
        for (Behaviour* behaviour : behaviours_) {
            if (!behaviour) continue;
            behaviour->sceneIndex_ = write;
            behaviours_[write++] = behaviour;
        }
        behaviours_.resize(write);
        behavioursHaveHoles_ = false;
    }
}

// waking and activation

void Scene::WakeBehaviour(Behaviour& behaviour) {
    if (behaviour.awoken_) return;
    // Set before the hook so that an Awake which toggles its own object cannot be entered twice.
    // An Awake that throws still counts as done and is not retried.
    behaviour.awoken_ = true;
    behaviour.sceneIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    Guarded(behaviour, "Awake", [](Behaviour& b) { b.Awake(); });
}

void Scene::EnableBehaviour(Behaviour& behaviour) {
    if (behaviour.enabledCalled_ || !behaviour.awoken_) return;
    behaviour.enabledCalled_ = true;
    // Enabling, disabling and enabling again before the first Start queues the behaviour twice.
    // RunStarts tolerates that, since started_ is already true at the second entry.
    if (!behaviour.started_) pendingStart_.push_back(&behaviour);
    Guarded(behaviour, "OnEnable", [](Behaviour& b) { b.OnEnable(); });
}

void Scene::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enabledCalled_) return;
    behaviour.enabledCalled_ = false;
    // Routines stop with their owner's activity.
    for (auto& routine : routines_) {
        // Only routines started with this behaviour as stopWhenInactive are ended, and enabling it
        // again does not revive them. They are flagged, not freed, because one of them may be the
        // code that is disabling the behaviour.
        if (routine->activeOwner == &behaviour) routine->stopped = true;
    }
    Guarded(behaviour, "OnDisable", [](Behaviour& b) { b.OnDisable(); });
}

void Scene::OnActivationChanged(GameObject& object, bool active) {
    // While an Instantiate is building a clone, activation changes are ignored here; WakeTree does
    // the waking once the tree is complete.
    if (templateStore_ || suppressWake_ > 0 || object.destroying_) return;
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* behaviour = object.components_[i]->AsBehaviour();
        if (!behaviour) continue;
        if (active) {
            WakeBehaviour(*behaviour);
            // Tested again after Awake, which may have deactivated the object or disabled the
            // behaviour.
            if (behaviour->enabled_ && object.activeInHierarchy_) EnableBehaviour(*behaviour);
        } else {
            DisableBehaviour(*behaviour);
        }
    }
}

// Wakes parents before children. Within an object each component gets Awake and OnEnable before
// the next one's Awake, so Awake cannot count on later siblings being awake. Inactive subtrees are
// left asleep until OnActivationChanged reaches them.
void Scene::WakeTree(GameObject& root) {
    if (templateStore_ || !root.activeInHierarchy_) return;
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        auto* behaviour = root.components_[i]->AsBehaviour();
        if (!behaviour || !root.activeInHierarchy_) continue;
        WakeBehaviour(*behaviour);
        if (behaviour->enabled_ && root.activeInHierarchy_) EnableBehaviour(*behaviour);
    }
    // A copy, because hooks of the children may reparent objects and so change the live list.
    const auto children = root.transform().children();
    for (Transform* child : children) WakeTree(child->gameObject());
}

// frame

template <class Fn>
void Scene::ForEachBehaviour(Fn&& fn) {
    const std::size_t count = behaviours_.size();  // behaviours made during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        // Tested at the moment of the call, so a behaviour disabled or destroyed earlier in the
        // same pass is skipped. The list can grow during a pass but shrinks only in
        // ProcessDestroys, which keeps every index below count valid.
        if (!behaviour || !behaviour->started_ || !behaviour->enabledCalled_) continue;
        fn(*behaviour);
    }
}

void Scene::RunStarts() {
    // Starts may create new behaviours; they start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i];
        // An entry disabled while waiting is passed over and then dropped by the cleanup below. As
        // started_ is still false, EnableBehaviour queues it again the next time it is enabled.
        if (!behaviour || behaviour->started_ || !behaviour->enabledCalled_) continue;
        behaviour->started_ = true;
        Guarded(*behaviour, "Start", [](Behaviour& b) { b.Start(); });
    }
    // Keep the ones that were not enabled yet (they start when they first run enabled).
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Behaviour* b) { return !b || b->started_ || !b->enabledCalled_; }),
                        pendingStart_.end());
}

void Scene::RunFixedSteps() {
    const float step = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // The small tolerance lets a sum that rounding left just under one step still count as a full
    // step, rather than slipping to the next frame.
    while (fixedAccumulator_ + 1e-7 >= step) {
        if (steps == maxFixedStepsPerFrame) {
            // Drops the whole steps beyond the cap but keeps the fraction. With a step of 0.02 and
            // 0.51 to spend, 17 steps use 0.34; of the 0.17 left, eight steps are dropped and 0.01
            // is kept.
            fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(step));
            break;
        }
        fixedAccumulator_ -= step;
        ++steps;
        Time::SetInFixedTimeStep(true);
        ForEachBehaviour([](Behaviour& b) { Guarded(b, "FixedUpdate", [](Behaviour& x) { x.FixedUpdate(); }); });
        // by index: a fixed step may bring the scene a new system (an animator woken by a trigger callback)
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
        Time::SetInFixedTimeStep(false);
    }
}

void Scene::Frame(float unscaledDelta) {
    assert(!templateStore_);
    Time::BeginFrame(unscaledDelta);
    MainThreadQueue::Default().RunPending();
    // Comes before the passes because ForEachBehaviour skips anything not started. A behaviour
    // instantiated active during Update of frame 10 gets Awake and OnEnable at once, but Start,
    // Update and LateUpdate only from frame 11.
    RunStarts();
    RunFixedSteps();
    ForEachBehaviour([](Behaviour& b) { Guarded(b, "Update", [](Behaviour& x) { x.Update(); }); });
    RunRoutines();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    ForEachBehaviour([](Behaviour& b) { Guarded(b, "LateUpdate", [](Behaviour& x) { x.LateUpdate(); }); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    // Last, so an object passed to Destroy during Update still gets its LateUpdate and is still
    // there for Render in this frame.
    ProcessDestroys();
}

namespace {
template <class Fn>
void ForLifecycleOrder(std::vector<Behaviour*> behaviours, Fn&& fn) {
    // Sorts its own copy, so hooks may wake or remove behaviours without disturbing the walk.
    // Equal lifecycleOrder values keep the order of the scene's list.
    std::stable_sort(behaviours.begin(), behaviours.end(),
                     [](const Behaviour* a, const Behaviour* b) { return a->lifecycleOrder < b->lifecycleOrder; });
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsAlive() && behaviour->isActiveAndEnabled()) Guarded(*behaviour, "lifecycle hook", fn);
    }
}
}  // namespace

void Scene::SendApplicationPause(bool paused) {
    std::vector<Behaviour*> list;
    for (Behaviour* b : behaviours_) {
        if (b && b->enabledCalled_) list.push_back(b);
    }
    ForLifecycleOrder(std::move(list), [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    std::vector<Behaviour*> list;
    for (Behaviour* b : behaviours_) {
        if (b && b->enabledCalled_) list.push_back(b);
    }
    ForLifecycleOrder(std::move(list), [](Behaviour& b) { b.OnApplicationQuit(); });
}

// Systems of equal order stay in creation order. GetSystem calls this when it adds a system, so
// changing `order` on an existing one has no effect until the next system is added.
void Scene::SortSystems() {
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const SceneSystem* a, const SceneSystem* b) { return a->order < b->order; });
}

// finding

GameObject* Scene::Find(std::string_view nameOrPath) const {
    // Without a slash the whole text is compared with every object's name. "Canvas/Panel" splits
    // at index 6: only a root named "Canvas" is considered, and "Panel" is looked up below it. If
    // one such root lacks an active match, the search goes on to the next root of that name.
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->destroying_ || !object->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) {
            if (object->name == nameOrPath) return object.get();
            continue;
        }
        if (object->transform().parent() || object->name != first) continue;
        if (Transform* found = object->transform().Find(nameOrPath.substr(slash + 1))) {
            if (found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
    }
    return nullptr;
}

namespace {
bool OlderThan(const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); }

void Insert(std::vector<GameObject*>& list, GameObject& object) {
    list.insert(std::upper_bound(list.begin(), list.end(), &object, OlderThan), &object);
}

void Erase(std::vector<GameObject*>& list, GameObject& object) {
    // Binary search by id, which works only while the list stays sorted; the pointer test makes
    // erasing an absent object a no-op.
    const auto it = std::lower_bound(list.begin(), list.end(), &object, OlderThan);
    if (it != list.end() && *it == &object) list.erase(it);
}

bool IsFindable(const GameObject& object, bool includeInactive) {
    return !object.IsDestroying() && (includeInactive || object.activeInHierarchy());
}
}  // namespace

// Files the object under its present tag and layer, and Unindex looks it up the same way. A change
// of either must therefore call Unindex before and Index after, or a stale pointer stays in the
// old list. The layer must be 0 to 31.
void Scene::Index(GameObject& object) {
    Insert(byTag_[object.tag()], object);
    Insert(byLayer_[static_cast<std::size_t>(object.layer())], object);
}

void Scene::Unindex(GameObject& object) {
    if (auto it = byTag_.find(object.tag()); it != byTag_.end()) {
        Erase(it->second, object);
        if (it->second.empty()) byTag_.erase(it);
    }
    Erase(byLayer_[static_cast<std::size_t>(object.layer())], object);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    const auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* object : it->second) {
        // The list is sorted by id, so the first match is the oldest one.
        if (IsFindable(*object, false)) return object;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (const auto it = byTag_.find(tag); it != byTag_.end()) {
        std::copy_if(it->second.begin(), it->second.end(), std::back_inserter(found),
                     [](const GameObject* object) { return IsFindable(*object, false); });
    }
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsInLayer(int layer, bool includeInactive) const {
    std::vector<GameObject*> found;
    if (layer < 0 || layer >= static_cast<int>(byLayer_.size())) return found;
    const auto& list = byLayer_[static_cast<std::size_t>(layer)];
    std::copy_if(list.begin(), list.end(), std::back_inserter(found),
                 [includeInactive](const GameObject* object) { return IsFindable(*object, includeInactive); });
    return found;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->transform().parent()) roots.push_back(object.get());
    }
    return roots;
}

// instantiation

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Holds back Awake while the tree is cloned and parented, so hooks see the finished tree in
    // its final place. It is a counter, not a flag, so that nested calls do not lift the hold
    // early.
    ++suppressWake_;
    GameObject& clone = ComponentRegistry::CloneTree(original, *this);
    if (parent) clone.transform().SetParent(parent, worldPositionStays);
    --suppressWake_;
    if (suppressWake_ == 0) WakeTree(clone);
    return clone;
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    ++suppressWake_;
    GameObject& clone = ComponentRegistry::CloneTree(original, *this);
    if (parent) clone.transform().SetParent(parent, false);
    // Placed after parenting and before waking, so the given pose is applied under the new parent
    // and Awake already reads it.
    clone.transform().SetPositionAndRotation(position, rotation);
    --suppressWake_;
    if (suppressWake_ == 0) WakeTree(clone);
    return clone;
}

void Destroy(Object& object) {
    // Goes to the scene that owns the object, which need not be the current one. An object that is
    // neither a game object nor a component is ignored.
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        gameObject->scene().Destroy(object);
    else if (auto* component = dynamic_cast<Component*>(&object))
        component->scene().Destroy(object);
}

void Destroy(GameObject& object, float delaySeconds) { object.scene().Destroy(object, delaySeconds); }

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Needs a current scene. The clone is made there even if the original lives in another scene,
    // such as a template store.
    return Scene::Current()->Instantiate(original, parent, worldPositionStays);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}

// Pairs components by position: the third component of the original maps to the third of the
// clone. This relies on CloneTree keeping the component order.
Component& detail::CloneCounterpart(const Component& original, GameObject& clone) {
    const auto& list = original.gameObject().components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &original) {
            assert(i < clone.components().size());
            return *clone.components()[i];
        }
    }
    assert(false && "component not on its object");
    return *clone.components().front();
}

// routines

CoroutineHandle Scene::StartRoutine(Coroutine routine, const Object& owner, const Behaviour* stopWhenInactive,
                                    const Lifetime& within) {
    return StartRoutine(std::move(routine), &owner, stopWhenInactive, within);
}

// Starts a routine and runs it up to its first wait before returning. An invalid routine, a dead
// owner, an ended scope or an inactive stopWhenInactive yields an empty handle, and none of the
// routine's code runs.
CoroutineHandle Scene::StartRoutine(Coroutine routine, const Object* owner, const Behaviour* stopWhenInactive,
                                    const Lifetime& within) {
    if (!routine.IsValid() || (owner && !owner->IsAlive()) || within.IsOver()) return {};
    if (stopWhenInactive && !stopWhenInactive->isActiveAndEnabled()) {
        Debug::LogWarning("routine not started: its owner " + stopWhenInactive->GetName() + " is inactive");
        return {};
    }
    auto state = std::make_unique<detail::RoutineState>();
    state->id = nextRoutineId++;
    if (owner) {
        state->ownerLife = owner->LifeToken();
        state->lifetime = Lifetime::Of(*owner);
    }
    // The routine ends as soon as either the owner's life or the given scope is over.
    state->lifetime = state->lifetime.And(within);
    state->activeOwner = stopWhenInactive;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    // The state lives on the heap, so this reference and the promise's pointer stay valid when
    // routines_ grows, even if the routine starts others during its first run.
    detail::RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    ResumeRoutine(ref);
    return CoroutineHandle{ref.id};
}

void Scene::ResumeRoutine(detail::RoutineState& routine) {
    // Cleared before resuming, because the routine records its next wait while it runs; clearing
    // it afterwards would erase that wait.
    routine.wait = detail::WaitKind::None;
    routine.running = true;
    routine.leaf.resume();
    routine.running = false;
}

void Scene::StopRoutine(CoroutineHandle handle) {
    for (auto& routine : routines_) {
        // Only flagged, so a routine may stop itself; RunRoutines frees it later. An id that
        // matches nothing is ignored.
        if (routine->id == handle.id) routine->stopped = true;
    }
}

void Scene::StopRoutinesOf(const Object& owner) {
    for (auto& routine : routines_) {
        if (routine->ownerLife == owner.LifeToken()) routine->stopped = true;
    }
}

std::size_t Scene::RoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done && !r->stopped; }));
}

bool Scene::RoutineMayRun(const detail::RoutineState& routine) const {
    // The flags come first because activeOwner is a raw pointer. Disabling a behaviour, which also
    // happens on destruction, flags its routines as stopped, so the pointer is not followed
    // afterwards.
    if (routine.done || routine.stopped || routine.lifetime.IsOver()) return false;
    if (routine.activeOwner && !routine.activeOwner->isActiveAndEnabled()) return false;
    return true;
}

void Scene::RunRoutines() {
    const std::int64_t frame = Time::frameCount();
    // Routines started during this pass have already run to their first wait and are not visited
    // until the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState& routine = *routines_[i];
        if (!RoutineMayRun(routine)) {
            routine.stopped = true;
            continue;
        }
        if (routine.waitFrame >= frame) continue;     // a wait begun this frame ends at the earliest next frame
        if (!routine.lifetime.IsCurrent()) continue;  // bound to an owner's every life: it waits while parked
        bool ready = false;
        switch (routine.wait) {
            case detail::WaitKind::None:
            case detail::WaitKind::Frame:
                ready = true;
                break;
            case detail::WaitKind::GameTime:
                ready = Time::timeAsDouble() + 1e-9 >= routine.until;
                break;
            case detail::WaitKind::RealTime:
                ready = Time::realtimeAsDouble() + 1e-9 >= routine.until;
                break;
            case detail::WaitKind::Until:
                // The predicate is asked once per frame; a missing one counts as fulfilled.
                ready = !routine.predicate || routine.predicate();
                break;
        }
        if (ready) ResumeRoutine(routine);
    }
    // Free finished and stopped frames (never from inside a running routine).
    auto finished = std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return !r->running && (r->done || r->stopped); });
    std::vector<std::unique_ptr<detail::RoutineState>> dead(std::make_move_iterator(finished),
                                                            std::make_move_iterator(routines_.end()));
    routines_.erase(finished, routines_.end());
}

}  // namespace engine
