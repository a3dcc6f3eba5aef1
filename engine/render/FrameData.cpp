/*
 * Turns what renderers hand over into the flat lists of one CameraPass, ready for a back-end to
 * draw. A mesh goes to the opaque or the transparent list at once, while effect geometry is
 * bracketed by BeginEffect and EndEffect and lands in vertex and index arrays that the effect
 * batches share with the ground shadows. Shadows only collect in the scratch lists until
 * FinishShadows thins them out and appends their quads. The transparent list is filled in call
 * order with a sorting order and a depth; it is not sorted here.
 */
#include "engine/render/FrameData.h"

#include "engine/core/StableSort.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

std::size_t FrameData::MeshCount() const {
    std::size_t count = 0;
    for (const CameraPass& pass : passes) count += pass.meshes.size();
    return count;
}

std::size_t FrameData::EffectTriangleCount() const {
    std::size_t count = 0;
    // Three indices make a triangle, so 12 indices count as 4. Ground shadows use the same index
    // list and are counted too.
    for (const CameraPass& pass : passes) count += pass.effectIndices.size() / 3;
    return count;
}

void PassBuilder::AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, int sortingOrder) {
    MeshDraw draw;
    // Mesh and texture are kept as plain pointers, so both must outlive the drawing of the frame.
    draw.mesh = &mesh;
    draw.model = model;
    draw.color = material.color();
    draw.emission = material.GetColor(Material::emissionProperty);
    draw.texture = material.mainTexture().get();
    draw.shader = material.shader().kind();
    draw.blend = material.shader().blend();
    const auto index = static_cast<std::uint32_t>(pass_.meshes.size());
    pass_.meshes.push_back(draw);
    if (draw.blend == BlendKind::Opaque) {
        pass_.opaque.push_back(index);
        return;
    }
    // The fourth matrix column is the translation, so depth is taken at the mesh's origin and
    // along the view direction: with the camera at zero looking along z, an origin at (3, 0, 4)
    // gets 4, not 5.
    const Vector3 center(model[3]);
    pass_.transparent.push_back({true, index, sortingOrder, glm::dot(center - pass_.cameraPosition, forward_)});
}

void PassBuilder::BeginEffect(const Material& material, const Texture* fallbackTexture, int sortingOrder,
                              const Vector3& sortPoint) {
    EffectBatch batch;
    // The batch starts where the shared index list ends now and EndEffect takes the difference, so
    // batches must not be nested.
    batch.firstIndex = static_cast<std::uint32_t>(pass_.effectIndices.size());
    const Texture* own = material.mainTexture().get();
    batch.texture = own ? own : fallbackTexture;
    // Whatever is not additive becomes transparent, even with an opaque material.
    batch.blend = material.shader().blend() == BlendKind::Additive ? BlendKind::Additive : BlendKind::Transparent;
    pass_.effects.push_back(batch);
    effectTint_ = material.color();
    effectOrder_ = sortingOrder;
    effectDistance_ = glm::dot(sortPoint - pass_.cameraPosition, forward_);
}

std::uint32_t PassBuilder::Vertex(const Vector3& position, const Vector2& uv, const Color& color) {
    pass_.effectVertices.push_back(
        {position,
         uv,
         {color.r * effectTint_.r, color.g * effectTint_.g, color.b * effectTint_.b, color.a * effectTint_.a}});
    // The index counts from the start of the pass's vertex list, not of the batch, so it can go to
    // Triangle as it is.
    return static_cast<std::uint32_t>(pass_.effectVertices.size() - 1);
}

void PassBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    pass_.effectIndices.insert(pass_.effectIndices.end(), {a, b, c});
}

void PassBuilder::EndEffect() {
    EffectBatch& batch = pass_.effects.back();
    batch.indexCount = static_cast<std::uint32_t>(pass_.effectIndices.size()) - batch.firstIndex;
    // A batch without triangles, such as a ribbon of one point, is taken out again so that no
    // empty draw enters the transparent list.
    if (batch.indexCount == 0) {
        pass_.effects.pop_back();
        return;
    }
    pass_.transparent.push_back(
        {false, static_cast<std::uint32_t>(pass_.effects.size() - 1), effectOrder_, effectDistance_});
}

void PassBuilder::AddRibbon(const std::vector<RibbonPoint>& points) {
    if (points.size() < 2) return;
    std::uint32_t previousLeft = 0, previousRight = 0;
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs from the neighbour behind to the one ahead, clamped at the
        // ends. Adjoining quads share the two vertices of their joint, so the band has no gaps at
        // bends.
        const Vector3 ahead = points[std::min(i + 1, points.size() - 1)].position;
        const Vector3 behind = points[i == 0 ? 0 : i - 1].position;
        Vector3 side = glm::cross(ahead - behind, forward_);
        const float length = glm::length(side);
        // The cross product vanishes when both neighbours coincide or the band runs straight along
        // the view; the camera's right then replaces it, which avoids a division by zero.
        side = length > 1e-6f ? side / length : right_;
        if (i > 0) along += glm::distance(points[i].position, points[i - 1].position);
        const Vector3 offset = side * (points[i].width * 0.5f);
        const std::uint32_t left = Vertex(points[i].position - offset, {along, 0}, points[i].color);
        const std::uint32_t right = Vertex(points[i].position + offset, {along, 1}, points[i].color);
        if (i > 0) {
            Triangle(previousLeft, left, right);
            Triangle(previousLeft, right, previousRight);
        }
        previousLeft = left;
        previousRight = right;
    }
}

void PassBuilder::AddShadow(const Vector3& groundPoint, float radiusX, float radiusZ, float alpha, const void* group) {
    // Dropping empty blobs here also keeps zero radii out of the divisions in FinishShadows.
    if (radiusX <= 0.0f || radiusZ <= 0.0f || alpha <= 0.0f) return;
    scratch_.shadows.push_back({groundPoint, radiusX, radiusZ, alpha, group});
}

void PassBuilder::FinishShadows(const Texture& texture, float darkness) {
    // Reset first, so that an early return leaves an index count of 0 and the back-end draws no
    // shadows.
    pass_.shadows = {};
    std::vector<ShadowBlob>& shadows = scratch_.shadows;
    if (shadows.empty() || darkness <= 0.0f) {
        shadows.clear();
        return;
    }
    // Biggest first, so the small parts of a model fall inside its body's blob.
    StableSort(shadows, scratch_.sorting,
               [](const ShadowBlob& a, const ShadowBlob& b) { return a.radiusX * a.radiusZ > b.radiusX * b.radiusZ; });
    // These pointers lead into the shadows list, which must not change until the quads are
    // written.
    std::vector<const ShadowBlob*>& kept = scratch_.kept;
    kept.clear();
    for (const ShadowBlob& blob : shadows) {
        // The centre is tested in the bigger blob's ellipse: with radii 2 and 1, an offset of (1,
        // 0.5) gives 0.25 + 0.25 = 0.5 and is covered, while (0, 1.5) gives 2.25 and is kept. A
        // blob without a group is never dropped.
        const bool covered = blob.group && std::any_of(kept.begin(), kept.end(), [&](const ShadowBlob* big) {
                                 const float dx = (blob.point.x - big->point.x) / big->radiusX;
                                 const float dz = (blob.point.z - big->point.z) / big->radiusZ;
                                 return big->group == blob.group && dx * dx + dz * dz < 1.0f;
                             });
        if (!covered) kept.push_back(&blob);
    }
    pass_.shadows.firstIndex = static_cast<std::uint32_t>(pass_.effectIndices.size());
    pass_.shadows.texture = &texture;
    pass_.shadows.blend = BlendKind::Transparent;
    for (const ShadowBlob* blob : kept) {
        const Color color(0, 0, 0, blob->alpha * darkness);
        // A small lift keeps the quad from fighting with the ground for depth.
        const float y = blob->point.y + 0.015f;
        const float x0 = blob->point.x - blob->radiusX, x1 = blob->point.x + blob->radiusX;
        const float z0 = blob->point.z - blob->radiusZ, z1 = blob->point.z + blob->radiusZ;
        const auto base = static_cast<std::uint32_t>(pass_.effectVertices.size());
        pass_.effectVertices.push_back({{x0, y, z0}, {0, 0}, color});
        pass_.effectVertices.push_back({{x0, y, z1}, {0, 1}, color});
        pass_.effectVertices.push_back({{x1, y, z1}, {1, 1}, color});
        pass_.effectVertices.push_back({{x1, y, z0}, {1, 0}, color});
        pass_.effectIndices.insert(pass_.effectIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    pass_.shadows.indexCount = static_cast<std::uint32_t>(pass_.effectIndices.size()) - pass_.shadows.firstIndex;
    shadows.clear();
    kept.clear();
}

}  // namespace engine
