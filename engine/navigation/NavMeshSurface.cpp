/*
 * Gathers a surface's colliders, has them built into a mesh and lists the surface with the scene's
 * NavigationWorld while it is enabled and has one. The world sets registered_ in Add and Remove,
 * and the code here tests it before calling either. Building and enabling may come in either
 * order, since each adds the surface once the other has happened.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshData_local.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"

#include <glm/common.hpp>

namespace engine {

NavMeshSurface::NavMeshSurface() : obstacleLayers(Layers::GetMask({"Obstacle", "Wall", "Water"})) {}

NavMeshSurface::~NavMeshSurface() {
    // Normally gone through OnDisable; a component freed without its hooks must not stay listed.
    if (registered_) {
        if (auto* world = scene().FindSystem<NavigationWorld>()) world->Remove(*this);
    }
}

namespace {

// The volume's world-space box.
Bounds VolumeBounds(const Transform& transform, const Vector3& center, const Vector3& size) {
    // Grows from the centre over the eight transformed corners, so a turned volume gets the
    // axis-aligned box around it: 10 by 10 turned 45 degrees about y spans about 14.1.
    Bounds box(transform.TransformPoint(center), Vector3(0.0f));
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        box.Encapsulate(transform.TransformPoint(center + sign * size));
    }
    return box;
}

}  // namespace

bool NavMeshSurface::BuildNavMesh() {
    // the static colliders in reach
    std::vector<Collider*> colliders;
    if (collectObjects == CollectObjects::Children)
        gameObject().GetComponentsInChildren(colliders, false);
    else
        colliders = scene().FindObjectsOfType<Collider>();
    const Bounds volume = VolumeBounds(transform(), center, size);
    std::vector<detail::NavSource> sources;
    for (const Collider* collider : colliders) {
        if (!collider->IsInWorld() || collider->isTrigger() || collider->attachedRigidbody()) continue;
        const int layer = collider->gameObject().layer();
        if (!(layerMask & Layers::Bit(layer))) continue;
        const ColliderShape shape = collider->WorldShape();
        // Only a coarse filter: a shape partly inside is kept whole, and the builder clips the
        // grid to the volume.
        if (collectObjects == CollectObjects::Volume && !shape.WorldBounds().Intersects(volume)) continue;
        sources.push_back({shape, (obstacleLayers & Layers::Bit(layer)) != 0});
    }

    std::string error;
    std::unique_ptr<detail::NavMeshData> built =
        detail::BuildNavMeshData(*this, sources, collectObjects == CollectObjects::Volume ? &volume : nullptr, error);
    if (!built) {
        Debug::LogError("NavMeshSurface on " + gameObject().name + ": no navigation mesh: " + error);
        RemoveData();
        return false;
    }
    // A listed surface needs no new Add, because the world reads data_ afresh on each query.
    data_ = std::move(built);
    if (isActiveAndEnabled() && !registered_) scene().GetSystem<NavigationWorld>().Add(*this);
    return true;
}

void NavMeshSurface::RemoveData() {
    // Unlisting comes before the reset, as the world dereferences the data of listed surfaces
    // without a check.
    if (registered_) scene().GetSystem<NavigationWorld>().Remove(*this);
    data_.reset();
}

void NavMeshSurface::OnEnable() {
    if (data_ && !registered_) scene().GetSystem<NavigationWorld>().Add(*this);
}

void NavMeshSurface::OnDisable() {
    if (registered_) scene().GetSystem<NavigationWorld>().Remove(*this);
}

}  // namespace engine
