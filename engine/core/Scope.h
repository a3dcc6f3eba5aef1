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
// A scope is open from construction until End, and follows its owner through its lives as the owner's own
// callbacks do (skipped while it is parked): right for work a plain class holds as long as it lives (a gun's hub
// callback). Begin ends what the scope held and opens a visit, which also ends with the owner's current life (a
// state visited in one life is never resumed in the next). Routines and delays started in a scope always end with
// the owner's current life, as a component's do. Work is bound to what is current when it is started (Token()).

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

    // What work started now is bound to; over at once when the scope is closed or its owner gone.
    [[nodiscard]] Lifetime Token() const;
    // The same, also ending with the owner's current life (routines and delays).
    [[nodiscard]] Lifetime RoutineToken() const;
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
    detail::LifeStamp ownerStamp_;  // every life of the owner; after Begin, the life the visit began in
};

}  // namespace engine
