#pragma once
// A small path follower: SetDestination plans a path on the navigation mesh, Update walks it at `speed` and stops
// `stoppingDistance` short of its end. No avoidance, acceleration or turning: the object's position follows the
// path (heights included) and callers face the object where they like.

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

#include <cstddef>

namespace engine {

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;  // units per second
    float stoppingDistance = 0.0f;
    int areaMask = NavMesh::allAreas;

    // Plans from where the object stands. False (and no path) when there is no path at all; a partial path is
    // followed to the reachable point nearest the destination.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Onto the walkable point nearest `position` (within 2 units); the path is dropped. False when none.
    bool Warp(const Vector3& position);

    [[nodiscard]] const Vector3& destination() const { return destination_; }
    [[nodiscard]] bool hasPath() const { return !path_.corners().empty(); }
    [[nodiscard]] NavMeshPathStatus pathStatus() const { return path_.status(); }
    [[nodiscard]] const NavMeshPath& path() const { return path_; }
    // Along the rest of the path; 0 without one.
    [[nodiscard]] float remainingDistance() const;
    // Units per second moved in the last frame.
    [[nodiscard]] const Vector3& velocity() const { return velocity_; }
    [[nodiscard]] bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool value) { isStopped_ = value; }

    void Update() override;

private:
    [[nodiscard]] float RemainingFrom(const Vector3& position) const;

    NavMeshPath path_;
    std::size_t nextCorner_ = 0;
    Vector3 destination_{0.0f};
    Vector3 velocity_{0.0f};
    bool isStopped_ = false;
};

}  // namespace engine
