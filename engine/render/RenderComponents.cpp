/*
 * Ties string keys to member pointers of seven component types, one chain of calls per type, so
 * the registry can reach their settings by name. Renderer's chain holds what the drawable types
 * share; the five chains after it name Renderer as their base and list only what each type adds.
 * Camera stands apart, with no base.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);

    // The key "material" is bound to slot_, the one key in this function that differs from its
    // member's name. Renaming the member leaves the key alone, while changing the key changes what
    // templates have to write.
    ComponentRegistry::Register<Renderer>("Renderer")
        .Field("material", &Renderer::slot_)
        .Field("castShadows", &Renderer::castShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);

    ComponentRegistry::Register<MeshRenderer>("MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh);

    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("faceCamera", &SpriteRenderer::faceCamera)
        .Field("flipX", &SpriteRenderer::flipX);

    ComponentRegistry::Register<LineRenderer>("LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);

    ComponentRegistry::Register<TrailRenderer>("TrailRenderer")
        .Base<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting);

    // Apart from randomSeed, the members bound here are structs with their own Fields() list. A
    // setting added inside one of them, say to main, goes into that struct's Fields(); a line is
    // needed here only for a new member of ParticleSystem itself.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Base<Renderer>()
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("collision", &ParticleSystem::collision)
        .Field("renderer", &ParticleSystem::renderer)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

}  // namespace engine
