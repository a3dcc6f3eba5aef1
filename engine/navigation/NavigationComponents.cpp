/*
 * Ties field names of the surface and agent components to their members in the component registry.
 * A static flag makes repeated calls return at once, and the physics components are registered
 * first.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine {

void RegisterNavigationComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPhysicsComponents();
    // The strings are the registry's names, separate from the C++ members: renaming a member need
    // not change its string, and a new member stays unknown to the registry until it gets a Field
    // line here.
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("obstacleLayers", &NavMeshSurface::obstacleLayers)
        .Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size)
        .Field("voxelSize", &NavMeshSurface::voxelSize)
        .Field("minRegionArea", &NavMeshSurface::minRegionArea);
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("areaMask", &NavMeshAgent::areaMask);
}

}  // namespace engine
