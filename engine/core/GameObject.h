/*
 * Stores one object's components and answers typed queries over them. The queries test components_
 * in stored order; child queries descend through the Transform hierarchy and the parent query
 * climbs it. Unless includeInactive is passed, the hierarchy queries consult activeInHierarchy_ on
 * each object they reach. The Component lookups at the end forward to the owning object, and they
 * stand here because their bodies need the complete GameObject.
 */
#pragma once
// A named object in the scene: tag, layer, active flag, a Transform and the components it owns.
// Create objects through Scene (or GameObject::Create on the current scene); destroy them with Object::Destroy.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new empty object in the current scene (optionally under a parent).
    static GameObject& Create(const std::string& name, Transform* parent = nullptr);
    // The same with a special transform type (the UI's RectTransform).
    template <class TransformType>
    static GameObject& CreateWith(const std::string& name, Transform* parent = nullptr);

    [[nodiscard]] const std::string& GetName() const override { return name; }
    std::string name;
    // Tag and layer; the scene indexes objects by both (Scene::FindWithTag, FindGameObjectsInLayer).
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }
    // Takes a view, so comparing with a literal builds no temporary std::string.
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag_ == value; }

    // Activation. A deactivated object (or one under an inactive parent) gets no frame hooks.
    void SetActive(bool value);
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Takes ownership of the component. The typed overload above builds its component and then
    // goes through this one.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marked for destruction at the end of this frame (or destroyed).
    [[nodiscard]] bool IsDestroying() const { return destroying_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;
    GameObject(Scene& scene, std::string name);
    void InstallTransform(std::unique_ptr<Transform> transform);
    void AttachComponent(Component& component);
    void UpdateActiveInHierarchy(bool parentActive);
    void CollectActivation(bool parentActive, std::vector<GameObject*>& changed);

    Scene* scene_;
    // Not an owning pointer. It starts null, and transform() and the hierarchy searches
    // dereference it without a check, so a transform must be installed before any of them runs.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // The stored flag that the hierarchy searches test, so they need not walk up the parents for
    // each object.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::size_t sceneIndex_ = 0;
};

// templates

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves the unique_ptr empty. Moving the pointer does not move
    // the component, so the reference still names the same object.
    T& ref = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        // Matches T itself and anything derived from it, so T may be a base class or an interface.
        // With several matches the earliest in components_ wins.
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    // Appends without clearing, so results already in the vector stay; the recursive child query
    // relies on this.
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, its own components included.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
        // Depth first: with children A and B, a match on a child of A is returned before a match
        // on B itself, though B is nearer.
        if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        // Skips this object but keeps climbing: from an inactive object under an active parent,
        // the parent's components can still be found.
        if (!includeInactive && !object.activeInHierarchy_) continue;
        if (auto* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // The pointer is used unchecked, so the component must already belong to an object when this
    // or the two lookups below are called.
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
