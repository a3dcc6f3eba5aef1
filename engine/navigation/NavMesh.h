#pragma once
// Navigation queries on the current scene's navigation meshes (built by NavMeshSurface::BuildNavMesh).
// Area masks: bit i is area i; every built polygon is area 0 ("Walkable"), so allAreas and 1 find everything.
// Points returned lie on the mesh, which follows the floor to within a few centimetres (one voxel height).
// Debug lines (DebugLines): the meshes' polygons each frame, and every path found as it is calculated.

#include "engine/navigation/NavMeshPath.h"

#include <limits>

namespace engine {

struct NavMeshHit {
    // The nearest walkable point; (inf, inf, inf) when none was found (tests can check `hit` or the coordinates).
    Vector3 position{std::numeric_limits<float>::infinity()};
    Vector3 normal{0, 1, 0};
    float distance = std::numeric_limits<float>::infinity();
    int mask = 0;  // the area bit of the polygon found
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int allAreas = -1;

    // A path between two points, each taken to the nearest walkable point near it. True when a complete or
    // partial path was found; the path's status says which.
    static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                              NavMeshPath& path);
    // The walkable point nearest to `sourcePosition` within `maxDistance` (straight-line distance).
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace engine
