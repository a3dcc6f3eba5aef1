/*
 * Draws a sprite as a flat quad in the world, turned to the camera or lying in the object's own
 * right/up plane. Collect runs once per camera pass and rebuilds the corners from the current
 * transform, so nothing is cached between frames. Drawing and bounds share WorldSize, which keeps
 * the two in step when the size or scale changes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(Material::Create(Shader::Find("Unlit/Transparent")));
    castShadows = false;
}

Vector2 SpriteRenderer::WorldSize() const {
    const Vector3 scale = transform().lossyScale();
    // Absolute values, so a negative scale cannot give a negative width or height.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Bounds SpriteRenderer::worldBounds() const {
    // Whichever way it faces, the quad stays within its half diagonal of the centre.
    const float reach = glm::length(WorldSize()) * 0.5f;
    // A 3 x 4 quad has a diagonal of 5, so the box reaches 2.5 from the centre along each axis.
    return Bounds::FromCenterExtents(transform().position(), Vector3(reach));
}

void SpriteRenderer::Collect(PassBuilder& pass) {
    if (!sprite || !sprite->texture()) return;
    const Vector2 half = WorldSize() * 0.5f;
    const Vector3 centre = transform().position();
    // The quad's axes: right and up on the screen, or the object's own.
    Vector3 right = faceCamera ? pass.cameraRight() : transform().right();
    const Vector3 up = faceCamera ? pass.cameraUp() : transform().up();
    // Swaps the left and right corners while their texture coordinates stay put, which mirrors the
    // picture; it also reverses the winding of both triangles.
    if (flipX) right = -right;
    const Rect uv = sprite->Uv();
    const Color tint = color;
    // Uses sharedMaterial() because material() would give every sprite its own copy; the tint
    // travels in the vertices instead.
    pass.BeginEffect(*sharedMaterial(), sprite->texture(), sortingOrder, centre);
    const std::uint32_t a = pass.Vertex(centre - right * half.x - up * half.y, {uv.xMin(), uv.yMin()}, tint);
    const std::uint32_t b = pass.Vertex(centre - right * half.x + up * half.y, {uv.xMin(), uv.yMax()}, tint);
    const std::uint32_t c = pass.Vertex(centre + right * half.x + up * half.y, {uv.xMax(), uv.yMax()}, tint);
    const std::uint32_t d = pass.Vertex(centre + right * half.x - up * half.y, {uv.xMax(), uv.yMin()}, tint);
    // Corners run bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal a-c.
    pass.Triangle(a, b, c);
    pass.Triangle(a, c, d);
    pass.EndEffect();
}

}  // namespace engine
