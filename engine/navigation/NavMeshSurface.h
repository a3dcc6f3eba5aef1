#pragma once
// Builds a navigation mesh at run time from the static colliders around it (a room's floor and obstacles) and
// makes it available to NavMesh queries while the surface is enabled and active.
//   - Collected: enabled, non-trigger colliders without a Rigidbody, on `layerMask`, among the surface's children
//     (or inside its volume, or anywhere, per `collectObjects`).
//   - Colliders on `obstacleLayers` only carve: no walking on or under them, and none within the agent radius of
//     them, however low they are (a water strip). The others are walkable where flat enough.
// The mesh is built in world space: moving the surface or its colliders afterwards needs a rebuild.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct NavMeshData;
}

enum class CollectObjects { All = 0, Volume = 1, Children = 2 };

class NavMeshSurface final : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // The agent the mesh is made for (units, degrees).
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // What is collected.
    CollectObjects collectObjects = CollectObjects::Children;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    std::uint32_t obstacleLayers = 0;  // "Obstacle", "Wall" and "Water" unless set
    Vector3 center{0.0f};              // the volume (CollectObjects::Volume), in the surface's local space
    Vector3 size{10.0f, 10.0f, 10.0f};
    // Resolution: voxel width (0: a third of the agent radius), and the smallest island kept (square units).
    float voxelSize = 0.0f;
    float minRegionArea = 2.0f;

    // Builds (or rebuilds) the mesh now. False, with one log line, when nothing walkable was found; any earlier
    // mesh is dropped then.
    bool BuildNavMesh();
    void RemoveData();
    [[nodiscard]] bool HasNavMesh() const { return data_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    std::unique_ptr<detail::NavMeshData> data_;
    bool registered_ = false;
};

}  // namespace engine
