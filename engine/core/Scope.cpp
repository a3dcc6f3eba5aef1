/*
 * Ties started work to whether a scope is open and, if it has an owner, to that owner's lives.
 * Begin and End move a counter that the scope shares with its tokens; Token notes the count of the
 * moment, so work bound earlier falls behind at the next Begin or End. The owner's address is
 * handed out only while its life record says it is alive.
 */
#include "engine/core/Scope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <utility>

namespace engine {

Scope::Scope() : state_(std::make_shared<ObjectLife>()) {}

Scope::Scope(const Object& owner)
    : state_(std::make_shared<ObjectLife>()),
      owner_(&owner),
      ownerLife_(owner.LifeToken()),
      ownerStamp_(owner.EveryLife()) {}

Scope::~Scope() { End(); }

Scope::Scope(Scope&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      ownerLife_(std::exchange(other.ownerLife_, nullptr)),
      ownerStamp_(std::exchange(other.ownerStamp_, {})) {}

Scope& Scope::operator=(Scope&& other) noexcept {
    if (this != &other) {
        // Work bound to the old state must see it closed before the pointer to it is replaced.
        End();
        state_ = std::exchange(other.state_, nullptr);
        owner_ = std::exchange(other.owner_, nullptr);
        ownerLife_ = std::exchange(other.ownerLife_, nullptr);
        ownerStamp_ = std::exchange(other.ownerStamp_, {});
    }
    return *this;
}

// Both steps move the count on, so a token taken while the scope was closed never becomes current again.
void Scope::Begin() {
    if (!state_) state_ = std::make_shared<ObjectLife>();
    ++state_->life;
    state_->alive = true;
    // Narrows the constructor's stamp to the life running now, so a visit does not carry over into
    // the owner's next life.
    if (ownerLife_) ownerStamp_ = {ownerLife_, ownerLife_->life, false};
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
        static const auto closed = std::make_shared<const ObjectLife>(ObjectLife{false, false, 0});
        token.Add({closed, 0, false});
        return token;
    }
    token.Add({state_, state_->life, false});
    token.Add(ownerStamp_);
    return token;
}

Lifetime Scope::RoutineToken() const {
    Lifetime token = Token();
    if (ownerLife_) token.Add({ownerLife_, ownerLife_->life, false});
    return token;
}

Scene* Scope::RoutineScene() const {
    // Owner() is null both without an owner and with a destroyed one; ownerLife_ tells them apart.
    // The first falls back to the current scene, the second gets none.
    if (!ownerLife_) return Scene::Current();
    const Object* owner = Owner();
    if (!owner) return nullptr;
    if (auto* component = dynamic_cast<const Component*>(owner)) return &component->scene();
    if (auto* object = dynamic_cast<const GameObject*>(owner)) return &object->scene();
    return Scene::Current();
}

}  // namespace engine
