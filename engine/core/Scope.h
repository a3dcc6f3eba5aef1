#pragma once
// An owner scope for plain classes (not components) that start owner-bound work: a gun, a movement helper, a
// monster state, an ability. Hold one as a member; bind what you start to it, and it all goes silent when the scope
// ends, when its owner's current life ends (the owner is parked or destroyed) or when the scope itself is destroyed:
//
//   class ChaseState {
//       engine::Scope visit;                    // one visit of the state; its owner is the monster
//       explicit ChaseState(EnemyBase& monster) : visit(monster) {}
//       void OnEnter() {
//           visit.Begin();
//           GameUpdate::AddUpdate({this, &ChaseState::Step, visit});
//           engine::RunAfterMs(visit, 250, [this] { dashDone = true; });
//       }
//       void OnExit() { visit.End(); }
//   };
//
// A scope is open from construction (the first visit) until End; Begin ends the current visit and opens the next.
// Work is bound to the visit and the owner's life as they are when it is started (Token()).

#include "engine/core/Lifetime.h"

#include <memory>

namespace engine {

class Scene;

class Scope {
public:
    // A scope of its own (routines it starts run in the current scene).
    Scope();
    // Also ends with each life of `owner`, whose scene runs the routines it starts.
    explicit Scope(const Object& owner);
    ~Scope();
    Scope(Scope&& other) noexcept;
    Scope& operator=(Scope&& other) noexcept;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Visits.
    void Begin();
    void End();
    [[nodiscard]] bool IsOpen() const { return state_ && state_->alive; }

    // The current visit within the owner's current life; over at once when the scope is closed or its owner gone.
    [[nodiscard]] Lifetime Token() const;
    operator Lifetime() const { return Token(); }

    // The owner; null when the scope has none or the owner is destroyed.
    [[nodiscard]] const Object* Owner() const { return ownerLife_ && ownerLife_->alive ? owner_ : nullptr; }
    [[nodiscard]] bool HasOwner() const { return ownerLife_ != nullptr; }
    // The scene that runs this scope's routines: the owner's, else the current one (null when there is none).
    [[nodiscard]] Scene* RoutineScene() const;

private:
    std::shared_ptr<ObjectLife> state_;  // alive = open; life counts Begin and End calls
    const Object* owner_ = nullptr;      // read only while ownerLife_ says it is alive
    std::shared_ptr<const ObjectLife> ownerLife_;
};

}  // namespace engine
