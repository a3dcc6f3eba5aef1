/*
 * Plans a corner path and walks the transform along it frame by frame. SetDestination fills path_
 * and points nextCorner_ at the first corner to reach; Update advances that index, and
 * RemainingFrom measures from it. Arriving leaves the corners in place, so hasPath stays true
 * until ResetPath or a failed plan.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    velocity_ = Vector3(0.0f);
    nextCorner_ = 1;  // corner 0 is where the agent stands
    if (!NavMesh::CalculatePath(transform().position(), target, areaMask, path_)) {
        path_.ClearCorners();
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    nextCorner_ = 0;
    velocity_ = Vector3(0.0f);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(position, hit, 2.0f, areaMask)) return false;
    // Reached only once a point is found, so a failed warp keeps the current path.
    ResetPath();
    transform().SetPosition(hit.position);
    return true;
}

float NavMeshAgent::RemainingFrom(const Vector3& position) const {
    const auto& corners = path_.corners();
    if (nextCorner_ >= corners.size()) return 0.0f;
    float remaining = glm::distance(position, corners[nextCorner_]);
    for (std::size_t i = nextCorner_ + 1; i < corners.size(); ++i)
        remaining += glm::distance(corners[i - 1], corners[i]);
    return remaining;
}

float NavMeshAgent::remainingDistance() const { return hasPath() ? RemainingFrom(transform().position()) : 0.0f; }

void NavMeshAgent::Update() {
    velocity_ = Vector3(0.0f);
    const float dt = Time::deltaTime();
    // The dt test also protects the division at the end; velocity_ is already zero by now.
    if (isStopped_ || !hasPath() || dt <= 0.0f) return;
    const auto& corners = path_.corners();
    const Vector3 start = transform().position();
    Vector3 position = start;
    float budget = speed * dt;
    while (budget > 0.0f && nextCorner_ < corners.size()) {
        // Distance is measured along the path, so stopping works across corners: with 0.3 left,
        // stoppingDistance 0.2 and budget 0.5, only 0.1 is allowed.
        const float allowed = std::min(budget, RemainingFrom(position) - stoppingDistance);
        if (allowed <= 0.0f) break;
        const Vector3 to = corners[nextCorner_];
        const float gap = glm::distance(position, to);
        if (gap <= allowed) {
            position = to;
            // The leftover budget carries into the next segment, so corners cost no speed.
            budget -= gap;
            ++nextCorner_;
        } else {
            position += (to - position) * (allowed / gap);
            budget = 0.0f;
        }
    }
    if (position != start) transform().SetPosition(position);
    // Net displacement over time, so a frame that rounds a corner reports less than speed.
    velocity_ = (position - start) / dt;
}

}  // namespace engine
