#pragma once
// A component belongs to exactly one game object, which owns it. Behaviour adds the enabled flag and the hooks.

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] const std::string& GetName() const override;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The registered type name (templates, logs); "" for unregistered types.
    [[nodiscard]] const std::string& TypeName() const;

    // This component as a behaviour, or null: cheaper than a cast where the scene walks every component.
    [[nodiscard]] virtual Behaviour* AsBehaviour() { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
};

// A component with an enabled flag and the frame hooks. All hooks are optional.
class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Lifecycle hooks, in frame order (see Scene).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics and particle contacts, dispatched after each fixed step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

    // Timed routines owned by this behaviour: they stop when it is disabled, deactivated or destroyed, when its
    // current life ends, and when `within` is over (a Scope converts: one visit of a state).
    // Starting one while inactive does nothing (and logs it).
    CoroutineHandle StartCoroutine(Coroutine routine, const Lifetime& within = {});
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Order of the pause and quit hooks among behaviours: lower first, then creation order.
    int lifecycleOrder = 0;

    [[nodiscard]] Behaviour* AsBehaviour() final { return this; }

    [[nodiscard]] bool HasAwoken() const { return awoken_; }
    [[nodiscard]] bool HasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    std::size_t sceneIndex_ = static_cast<std::size_t>(-1);
};

// A routine that runs on while its owner is inactive and ends quietly when the owner's current life ends
// (destroyed, or parked by its pool): millisecond delays that must run through the pause.
CoroutineHandle StartAsync(const Object& owner, Coroutine routine);
// Calls `action` after `milliseconds` of real time, unless the owner's current life ends first.
CoroutineHandle RunAfterMs(const Object& owner, int milliseconds, std::function<void()> action);
// Calls `action` after `seconds` of game time, unless the owner's current life ends first.
CoroutineHandle RunAfterSeconds(const Object& owner, float seconds, std::function<void()> action);
// The same for plain classes: bound to the scope's current visit and its owner's current life, run in the
// owner's scene (a scope of its own: the current scene). Nothing starts on a closed scope.
CoroutineHandle StartAsync(const Scope& scope, Coroutine routine);
CoroutineHandle RunAfterMs(const Scope& scope, int milliseconds, std::function<void()> action);
CoroutineHandle RunAfterSeconds(const Scope& scope, float seconds, std::function<void()> action);

}  // namespace engine
