#pragma once
// Base of the game's single-instance managers, a scene component: T derives from Singleton<T>. Instance() returns
// the registered instance, else the first active T in the scene, else a new T on a new object named after the type
// ("GameUpdate"); it is never empty. A second T created while one is registered destroys its own object.
// Deriving classes that override Awake, OnDestroy or OnApplicationQuit call the base operation.

#include "core/TypeName.h"
#include "engine/core/Scene.h"

#include <cassert>

template <class T>
class Singleton : public engine::Behaviour {
public:
    [[nodiscard]] static T& Instance() {
        if (T* registered = instance.Get()) return *registered;
        engine::Scene* scene = engine::Scene::Current();
        assert(scene && "Singleton<T>::Instance needs a current scene");
        if (T* found = scene->FindObjectOfType<T>()) {
            instance = found;
            return *found;
        }
        T& created = scene->CreateGameObject(::TypeName<T>()).template AddComponent<T>();
        instance = &created;
        return created;
    }

    // The instance when one is registered or active in the scene; never creates one (for work that only makes
    // sense on an existing manager, such as removing a callback while the scene is torn down).
    [[nodiscard]] static T* Existing() {
        if (T* registered = instance.Get()) return registered;
        engine::Scene* scene = engine::Scene::Current();
        return scene ? scene->FindObjectOfType<T>() : nullptr;
    }

    // Set at creation, before the base creation step, by managers that would survive a scene load. The game has
    // one scene that is never reloaded, so the flag changes nothing here.
    bool dontDestroyOnLoad = false;

protected:
    // Creation step: register, or give way to the instance already registered.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance.Get()) {
            instance = self;
        } else if (instance.Get() != self) {
            scene().Destroy(gameObject());
        }
    }
    // Destruction and quit steps: the registered instance unregisters.
    void OnDestroy() override { Unregister(); }
    void OnApplicationQuit() override { Unregister(); }

private:
    void Unregister() {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

    static inline engine::Ref<T> instance;
};
