#pragma once
// Inside the navigation meshes: Detour's mesh and query object for one built surface, and the Recast build.
// Only engine_navigation compiles against this header (Recast/Detour are private dependencies).

#include "engine/physics/Collider.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class NavMeshSurface;
}

namespace engine::detail {

// Every polygon built is area 0 ("Walkable") and carries this flag; area masks select by flag.
inline constexpr unsigned short walkableFlag = 1;

struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float searchExtents[3] = {1, 2, 1};  // half extents of the box in which a path's ends look for the mesh

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// A collected collider's shape and whether it only carves.
struct NavSource {
    ColliderShape shape;
    bool obstacle = false;
};

// Builds the mesh of the sources with the surface's settings; null and a reason when nothing walkable was found
// or the input cannot be built.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavMeshSurface& settings, const std::vector<NavSource>& sources,
                                              const Bounds* volume, std::string& error);

}  // namespace engine::detail
