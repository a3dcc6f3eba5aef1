/*
 * Static front for navigation queries: each call looks up the current scene's NavigationWorld and
 * forwards to it. Without a scene, the output argument is reset and the call returns false.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/DebugLines.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
NavigationWorld* CurrentWorld() {
    Scene* scene = Scene::Current();
    return scene ? &scene->GetSystem<NavigationWorld>() : nullptr;
}
}  // namespace

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    NavigationWorld* world = CurrentWorld();
    if (!world) {
        // A caller may reuse its path object, so corners from an earlier query must not survive a
        // failure.
        path.ClearCorners();
        return false;
    }
    const bool found = world->CalculatePath(sourcePosition, targetPosition, areaMask, path);
    if (DebugLineSink* sink = DebugLines::For(DebugLayer::Paths); sink && found) {
        const Color color =
            path.status() == NavMeshPathStatus::PathComplete ? Color(1.0f, 0.4f, 1.0f) : Color(1.0f, 0.6f, 0.2f);
        const auto& corners = path.corners();
        // Starts at 1 to join each corner to the one before; a single corner draws nothing.
        for (std::size_t i = 1; i < corners.size(); ++i)
            sink->DrawLine(DebugLayer::Paths, corners[i - 1], corners[i], color);
    }
    return found;
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationWorld* world = CurrentWorld();
    if (!world) {
        // Restores the defaults: infinite position and distance, hit false.
        hit = NavMeshHit{};
        return false;
    }
    return world->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

}  // namespace engine
