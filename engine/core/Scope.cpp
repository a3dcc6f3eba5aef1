#include "engine/core/Scope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <utility>

namespace engine {

Scope::Scope() : state_(std::make_shared<ObjectLife>()) {}

Scope::Scope(const Object& owner)
    : state_(std::make_shared<ObjectLife>()), owner_(&owner), ownerLife_(owner.LifeToken()) {}

Scope::~Scope() { End(); }

Scope::Scope(Scope&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      ownerLife_(std::exchange(other.ownerLife_, nullptr)) {}

Scope& Scope::operator=(Scope&& other) noexcept {
    if (this != &other) {
        End();
        state_ = std::exchange(other.state_, nullptr);
        owner_ = std::exchange(other.owner_, nullptr);
        ownerLife_ = std::exchange(other.ownerLife_, nullptr);
    }
    return *this;
}

// Both steps move the count on, so a token taken while the scope was closed never becomes current again.
void Scope::Begin() {
    if (!state_) state_ = std::make_shared<ObjectLife>();
    ++state_->life;
    state_->alive = true;
}

void Scope::End() {
    if (!state_ || !state_->alive) return;
    state_->alive = false;
    ++state_->life;
}

Lifetime Scope::Token() const {
    Lifetime token;
    if (!state_) {
        // moved from: whatever is bound to it is over at once
        static const auto closed = std::make_shared<const ObjectLife>(ObjectLife{false, 0});
        token.Add({closed, 0});
        return token;
    }
    token.Add({state_, state_->life});
    if (ownerLife_) token.Add({ownerLife_, ownerLife_->life});
    return token;
}

Scene* Scope::RoutineScene() const {
    if (!ownerLife_) return Scene::Current();
    const Object* owner = Owner();
    if (!owner) return nullptr;
    if (auto* component = dynamic_cast<const Component*>(owner)) return &component->scene();
    if (auto* object = dynamic_cast<const GameObject*>(owner)) return &object->scene();
    return Scene::Current();
}

}  // namespace engine
