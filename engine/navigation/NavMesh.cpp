#include "engine/navigation/NavMesh.h"

#include "engine/core/Scene.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
DebugLineSink* debugSink = nullptr;

NavigationWorld* CurrentWorld() {
    Scene* scene = Scene::Current();
    return scene ? &scene->GetSystem<NavigationWorld>() : nullptr;
}
}  // namespace

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
    NavigationWorld* world = CurrentWorld();
    if (!world) {
        path.ClearCorners();
        return false;
    }
    return world->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationWorld* world = CurrentWorld();
    if (!world) {
        hit = NavMeshHit{};
        return false;
    }
    return world->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

void NavMesh::SetDebugLineSink(DebugLineSink* sink) { debugSink = sink; }
DebugLineSink* NavMesh::GetDebugLineSink() { return debugSink; }

}  // namespace engine
