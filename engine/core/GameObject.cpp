#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <cassert>

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() {
    // Components go first so they never see a half-destroyed object.
    for (auto& component : components_) component->MarkDeadFor();
    components_.clear();
}

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    Scene* scene = Scene::Current();
    assert(scene && "no current scene");
    return scene->CreateGameObject(name, parent);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    scene_->Unindex(*this);
    tag_ = std::move(tag);
    scene_->Index(*this);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (layer == layer_) return;
    scene_->Unindex(*this);
    layer_ = layer;
    scene_->Index(*this);
}

void GameObject::InstallTransform(std::unique_ptr<Transform> transform) {
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.insert(components_.begin(), std::move(transform));
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    AttachComponent(ref);
    return ref;
}

void GameObject::AttachComponent(Component& component) {
    auto* behaviour = component.AsBehaviour();
    if (!behaviour || scene_->IsTemplateStore() || scene_->suppressWake_ > 0 || !activeInHierarchy_) return;
    scene_->WakeBehaviour(*behaviour);
    if (behaviour->enabled_) scene_->EnableBehaviour(*behaviour);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* parent = transform_->parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true);
}

namespace {
// The objects whose state a SetActive changed, shared by every call: a hook that switches another object appends
// its own run after the caller's and trims it off again, so no call allocates once the list has grown.
std::vector<GameObject*>& ActivationChanges() {
    static std::vector<GameObject*> changes;
    return changes;
}
}  // namespace

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // The whole subtree takes its new state first, so every hook sees the hierarchy as it now is.
    std::vector<GameObject*>& changed = ActivationChanges();
    const std::size_t first = changed.size();
    CollectActivation(parentActive, changed);
    const std::size_t end = changed.size();
    struct Trim {
        std::vector<GameObject*>& list;
        std::size_t size;
        ~Trim() { list.resize(size); }
    } trim{changed, first};
    if (end == first) return;
    const bool now = changed[first]->activeInHierarchy_;
    // Activation runs top-down, deactivation bottom-up; a hook that flips an object again wins. Hooks may append
    // (and trim) runs of their own, so the run is read by index.
    if (now) {
        for (std::size_t i = first; i < end; ++i) {
            if (changed[i]->activeInHierarchy_) scene_->OnActivationChanged(*changed[i], true);
        }
    } else {
        for (std::size_t i = end; i-- > first;) {
            if (!changed[i]->activeInHierarchy_) scene_->OnActivationChanged(*changed[i], false);
        }
    }
}

void GameObject::CollectActivation(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* child : transform_->children()) child->gameObject().CollectActivation(now, changed);
}

}  // namespace engine
