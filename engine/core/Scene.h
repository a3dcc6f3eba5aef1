#pragma once
// The scene owns every game object and drives the frame:
//   time -> calls posted from worker threads (MainThreadQueue) -> Start of new behaviours -> fixed steps
//   (FixedUpdate, then systems: physics and contact events) -> Update -> routines -> systems' AfterUpdate
//   (animation, particles) -> LateUpdate -> systems' AfterLateUpdate (layout) -> systems' Render -> deferred
//   destruction.
// Creation steps (Awake) run when an object is created or instantiated active (a template's whole tree is built
// before any of its Awake runs); Start runs before the object's first Update.

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// A service attached to one scene (physics world, renderer, animation, UI). Hooks run in ascending `order`.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*fixedDelta*/) {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // Before the frame's deferred destruction frees objects.
    virtual void BeforeDestroy() {}
    int order = 0;
};

class Scene {
public:
    Scene();
    // A template store: its objects never wake, get hooks or frames, and it never becomes current.
    struct TemplateStoreTag {};
    explicit Scene(TemplateStoreTag);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that GameObject::Create, Instantiate and the find helpers use. The first scene made becomes
    // current; destroying the current scene clears it.
    [[nodiscard]] static Scene* Current();
    static void SetCurrent(Scene* scene);

    // Objects.
    GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr,
                                 std::unique_ptr<Transform> transform = nullptr);
    // Deferred to the end of the frame: children first, OnDisable and OnDestroy hooks run, then freed.
    void Destroy(Object& object);
    void Destroy(GameObject& object, float delaySeconds);
    // Immediately, hooks included; never call it from inside a hook of the object itself.
    void DestroyImmediate(GameObject& object);

    // Clone a live object or a template tree (keeping component field values; references inside the tree point
    // at the clones). The clone's Awake runs before this returns, if it is active.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Finding.
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first active object with this name (or with this path "Canvas/Panel" from a root).
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
    // By tag and by layer, through indexes kept current by SetTag and SetLayer: active objects only (unless asked),
    // oldest first; none that is being destroyed.
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsInLayer(int layer, bool includeInactive = false) const;
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }

    // Systems: one instance per type, made on first use.
    template <class T>
    T& GetSystem();
    template <class T>
    [[nodiscard]] T* FindSystem() const;

    // The frame.
    void Frame(float unscaledDelta);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Maximum fixed steps in one frame; the rest of a long frame's time is dropped.
    int maxFixedStepsPerFrame = 17;

    // Routines. Each runs while its owner's current life and `within` last (and, with `stopWhenInactive`, while
    // that behaviour is active and enabled); `owner` null: a routine of a scope of its own.
    CoroutineHandle StartRoutine(Coroutine routine, const Object& owner, const Behaviour* stopWhenInactive,
                                 const Lifetime& within = {});
    CoroutineHandle StartRoutine(Coroutine routine, const Object* owner, const Behaviour* stopWhenInactive,
                                 const Lifetime& within);
    void StopRoutine(CoroutineHandle handle);
    void StopRoutinesOf(const Object& owner);
    [[nodiscard]] std::size_t RoutineCount() const;

    // A scene that only stores templates: its objects never wake, get hooks or frames.
    [[nodiscard]] bool IsTemplateStore() const { return templateStore_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend struct SceneAccess;

    void Register(GameObject& object);
    void Index(GameObject& object);
    void Unindex(GameObject& object);
    void WakeTree(GameObject& root);
    void WakeBehaviour(Behaviour& behaviour);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void OnActivationChanged(GameObject& object, bool active);
    void RunStarts();
    void RunFixedSteps();
    void RunRoutines();
    void ResumeRoutine(detail::RoutineState& routine);
    bool RoutineMayRun(const detail::RoutineState& routine) const;
    void ProcessDestroys();
    void DestroyNow(GameObject& root);
    void RemoveComponentNow(Component& component);
    void SortSystems();
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects by tag and by layer, each list in creation order (by instance id).
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> byTag_;
    std::array<std::vector<GameObject*>, 32> byLayer_;
    std::vector<Behaviour*> behaviours_;  // awoken behaviours; null slots are compacted after destruction
    std::vector<Behaviour*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct TimedDestroy {
        Ref<GameObject> object;
        double atTime;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<detail::RoutineState>> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systemsByType_;
    std::vector<SceneSystem*> systems_;
    std::vector<SceneSystem*> systemsBySlot_;  // by detail::SystemSlot<T>(): the lookup of every GetSystem
    double fixedAccumulator_ = 0;
    int suppressWake_ = 0;
    bool templateStore_ = false;
    bool tearingDown_ = false;
    bool behavioursHaveHoles_ = false;
};

// Convenience on the current scene.
void Destroy(Object& object);
void Destroy(GameObject& object, float delaySeconds);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clone the object of a component and return the clone's matching component.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Scene::Current()->FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scene::Current()->FindObjectsOfType<T>(includeInactive);
}

// templates

template <class TransformType>
GameObject& GameObject::CreateWith(const std::string& name, Transform* parent) {
    return Scene::Current()->CreateGameObject(name, parent, std::make_unique<TransformType>());
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->activeInHierarchy())) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->activeInHierarchy())) continue;
        object->GetComponents(found);
    }
    return found;
}

namespace detail {
// A small number per system type, so finding a scene's system is an index (physics queries and renderers ask for
// theirs all the time).
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

template <class T>
T& Scene::GetSystem() {
    const std::size_t slot = detail::SystemSlot<T>();
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) return static_cast<T&>(*systemsBySlot_[slot]);
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    systems_.push_back(system.get());
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systemsByType_.emplace(std::type_index(typeid(T)), std::move(system));
    SortSystems();
    return ref;
}

template <class T>
T* Scene::FindSystem() const {
    const std::size_t slot = detail::SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
}

namespace detail {
// The component at the same place on the clone of the component's object.
Component& CloneCounterpart(const Component& original, GameObject& clone);
}  // namespace detail

template <class T>
T& Instantiate(const T& component, Transform* parent) {
    GameObject& clone = Instantiate(component.gameObject(), parent);
    return static_cast<T&>(detail::CloneCounterpart(component, clone));
}

}  // namespace engine
