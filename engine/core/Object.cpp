/*
 * Numbers objects and delegate tokens, and advances the life record that handles check.
 */
#include "engine/core/Object.h"

#include "engine/core/Delegate.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
std::atomic<std::uint64_t> nextDelegateToken{1};
}  // namespace

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<ObjectLife>()), lifeConst_(life_) {}

Object::~Object() { life_->alive = false; }

void Object::EndLife() {
    if (life_->parked) return;
    life_->parked = true;
    // Parking and reissuing both count, 0 to 1 to 2, so a stamp of life 0 stays over.
    ++life_->life;
}

void Object::BeginLife() {
    if (!life_->parked) return;
    life_->parked = false;
    ++life_->life;
}

// Relaxed order suffices for unique numbers.
std::uint64_t detail::NextDelegateToken() { return nextDelegateToken.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
