/*
 * Picks the mesh to draw, places it in the world and hands it to the pass, followed by a soft
 * ground shadow where one applies. The codec at the end turns a template's mesh name into the enum
 * value.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"

namespace engine {

const Mesh& MeshRenderer::currentMesh() const { return customMesh ? *customMesh : *Mesh::Primitive(mesh); }

Bounds MeshRenderer::worldBounds() const {
    return currentMesh().bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(PassBuilder& pass) {
    const Matrix4x4& model = transform().localToWorldMatrix();
    pass.AddMesh(currentMesh(), model, *sharedMaterial(), sortingOrder);
    if (!castShadows || mesh == PrimitiveType::Plane || mesh == PrimitiveType::Quad) return;
    // The blob sits on the ground (y = 0) under objects standing on or above it; it fades as they rise.
    const Bounds b = worldBounds();
    const float bottom = b.center.y - b.extents.y;
    if (b.center.y < 0.0f || bottom > 3.0f) return;
    // Full strength with the bottom at or below the ground, half at a height of 1.5, nothing at 3.
    const float fade = 1.0f - std::max(0.0f, bottom) / 3.0f;
    pass.AddShadow({b.center.x, 0.0f, b.center.z}, b.extents.x * 1.25f, b.extents.z * 1.25f, fade,
                   transform().parent());
}

void FieldCodec<PrimitiveType>::Read(const nlohmann::json& j, PrimitiveType& value, TemplateReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a mesh name (\"Box\", \"Sphere\", \"Capsule\", ...)");
    const auto type = PrimitiveFromName(j.get<std::string>());
    // The next line dereferences type, so this relies on Fail not returning.
    if (!type) ctx.Fail("unknown mesh \"" + j.get<std::string>() + "\"");
    value = *type;
}

}  // namespace engine
