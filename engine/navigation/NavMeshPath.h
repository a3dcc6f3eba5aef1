#pragma once
// A path found by NavMesh::CalculatePath: its corners from the start to the end (or to the reachable point nearest
// the target) and whether it reaches the target. Reusable: a new calculation overwrites it without reallocating
// once its corner list has grown.

#include "engine/math/Math.h"

#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path: start or target off the mesh
};

class NavMeshPath {
public:
    [[nodiscard]] const std::vector<Vector3>& corners() const { return corners_; }
    [[nodiscard]] NavMeshPathStatus status() const { return status_; }
    // Sum of the segment lengths.
    [[nodiscard]] float Length() const;
    void ClearCorners();

private:
    friend class NavigationWorld;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
