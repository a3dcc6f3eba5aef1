#pragma once
// Registers the render components with the component registry (templates and cloning). Idempotent; the
// executable and tests call it once at start.
//
//   Camera: orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask,
//           clearFlags (0 colour, 1 depth, 2 nothing), backgroundColor
//   Renderer (base of the others): material, castShadows, sortingOrder
//   MeshRenderer: mesh ("Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad")
//   LineRenderer: positions, useWorldSpace, startWidth, endWidth, startColor, endColor
//   TrailRenderer: time, startWidth, endWidth, startColor, endColor, minVertexDistance, emitting
//   ParticleSystem: main, emission, shape, colorOverLifetime, sizeOverLifetime, collision, renderer, randomSeed

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
