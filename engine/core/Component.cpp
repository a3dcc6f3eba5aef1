/*
 * Gives components their shortcuts to the owning object and scene, switches behaviours on and off,
 * and starts timed routines. The shortcuts follow gameObject_, so they need a component that is
 * already attached to an object. Every way of starting a routine ends in Scene::StartRoutine; they
 * differ in the owner, the behaviour and the lifetime token handed to it. The delayed calls wrap
 * their action in a small coroutine and start that.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::GetName() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view value) const { return gameObject_->CompareTag(value); }

const std::string& Component::TypeName() const {
    static const std::string unknown;
    // typeid of the dereferenced object gives its actual class, not Component.
    const ComponentType* type = ComponentRegistry::Find(typeid(*this));
    return type ? type->name : unknown;
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Changed before any hook runs, so a hook sees the new value and a repeated call with it
    // returns at once.
    enabled_ = value;
    Scene& owner = scene();
    // In these cases only the flag changes: templates run no hooks, and neither does an object
    // that is inactive or being destroyed.
    if (owner.IsTemplateStore() || !gameObject().activeInHierarchy() || gameObject().IsDestroying()) return;
    if (value) {
        // Waking comes before enabling, for a behaviour that was disabled when its object came
        // alive.
        owner.WakeBehaviour(*this);
        owner.EnableBehaviour(*this);
    } else {
        owner.DisableBehaviour(*this);
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine, const Lifetime& within) {
    // Passed twice: as the owner whose life bounds the routine, and as the behaviour it belongs
    // to. StartAsync passes null for the second.
    return scene().StartRoutine(std::move(routine), *this, this, within);
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { scene().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { scene().StopRoutinesOf(*this); }

namespace {
// An owner that is neither a component nor a game object falls back to the current scene, which
// must exist then.
Scene& SceneOf(const Object& owner) {
    if (auto* component = dynamic_cast<const Component*>(&owner)) return component->scene();
    if (auto* object = dynamic_cast<const GameObject*>(&owner)) return object->scene();
    return *Scene::Current();
}

// The action is taken by value: the coroutine's frame keeps it until the delay is over, when the
// caller's own copy may be gone.
Coroutine CallAfterRealtime(int milliseconds, std::function<void()> action) {
    co_await DelayMs{milliseconds};
    action();
}

Coroutine CallAfterGameTime(float seconds, std::function<void()> action) {
    co_await WaitForSeconds{seconds};
    action();
}
}  // namespace

CoroutineHandle StartAsync(const Object& owner, Coroutine routine) {
    return SceneOf(owner).StartRoutine(std::move(routine), owner, nullptr);
}

CoroutineHandle RunAfterMs(const Object& owner, int milliseconds, std::function<void()> action) {
    return StartAsync(owner, CallAfterRealtime(milliseconds, std::move(action)));
}

CoroutineHandle RunAfterSeconds(const Object& owner, float seconds, std::function<void()> action) {
    return StartAsync(owner, CallAfterGameTime(seconds, std::move(action)));
}

CoroutineHandle StartAsync(const Scope& scope, Coroutine routine) {
    Scene* scene = scope.RoutineScene();
    // A scope without a scene for routines gives an empty handle, and the routine is discarded
    // unrun.
    if (!scene) return {};
    return scene->StartRoutine(std::move(routine), scope.Owner(), nullptr, scope.RoutineToken());
}

CoroutineHandle RunAfterMs(const Scope& scope, int milliseconds, std::function<void()> action) {
    return StartAsync(scope, CallAfterRealtime(milliseconds, std::move(action)));
}

CoroutineHandle RunAfterSeconds(const Scope& scope, float seconds, std::function<void()> action) {
    return StartAsync(scope, CallAfterGameTime(seconds, std::move(action)));
}

}  // namespace engine
