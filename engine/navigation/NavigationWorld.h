#pragma once
// One scene's navigation meshes (scene.GetSystem<NavigationWorld>()): every enabled surface with a built mesh.
// Queries use the mesh nearest to their start point; NavMesh forwards to the current scene's world.

#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"

#include <memory>
#include <vector>

namespace engine {

class DebugLineSink;
class NavMeshSurface;

class NavigationWorld final : public SceneSystem {
public:
    explicit NavigationWorld(Scene& scene);
    ~NavigationWorld() override;

    bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask, NavMeshPath& path);
    bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    void Render() override;
    // Draws the edges of every mesh's polygons.
    void DrawDebug(DebugLineSink& sink) const;
    [[nodiscard]] std::size_t SurfaceCount() const { return surfaces_.size(); }

    struct Scratch;

private:
    friend class NavMeshSurface;
    void Add(NavMeshSurface& surface);
    void Remove(NavMeshSurface& surface);

    std::vector<NavMeshSurface*> surfaces_;
    std::unique_ptr<Scratch> scratch_;  // query buffers, reused
};

}  // namespace engine
