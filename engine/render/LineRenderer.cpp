/*
 * Turns a list of points into one ribbon for the render pass. Collect measures the distance along
 * the points, gives each one a width and colour by its share of the total, and hands the result to
 * the PassBuilder as a single effect. WorldPoint is the shared conversion to world space, so the
 * bounds and the ribbon use the same positions.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

LineRenderer::LineRenderer() {
    SetSharedMaterial(Material::Create(Shader::Find("Particle")));
    castShadows = false;
}

// A negative count becomes 0, because casting it to size_t would ask for an enormous vector.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3(0.0f);
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return useWorldSpace ? positions[index] : transform().TransformPoint(positions[index]);
}

Bounds LineRenderer::worldBounds() const {
    if (positions.empty()) return Bounds(transform().position(), Vector3(0.0f));
    // The corners start inverted, so the first point replaces both.
    Vector3 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        lo = glm::min(lo, WorldPoint(i));
        hi = glm::max(hi, WorldPoint(i));
    }
    // Points (0,0,0) and (4,0,0) with both widths 0.1 give centre (2,0,0) and extents
    // (2.1,0.1,0.1).
    return Bounds::FromCenterExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(std::max(startWidth, endWidth)));
}

void LineRenderer::Collect(PassBuilder& pass) {
    if (positions.size() < 2) return;
    // Width and colour follow the distance along the line.
    std::vector<float> along(positions.size(), 0.0f);
    for (std::size_t i = 1; i < positions.size(); ++i)
        along[i] = along[i - 1] + glm::distance(WorldPoint(i), WorldPoint(i - 1));
    // If all points coincide, dividing by 1 keeps t at 0 and avoids 0/0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    std::vector<PassBuilder::RibbonPoint> points;
    points.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Distances 0, 1 and 4 give t = 0, 0.25 and 1.
        const float t = along[i] / total;
        points.push_back({WorldPoint(i), startWidth + (endWidth - startWidth) * t, Mix(startColor, endColor, t)});
    }
    pass.BeginEffect(*sharedMaterial(), nullptr, sortingOrder, worldBounds().center);
    pass.AddRibbon(points);
    pass.EndEffect();
}

}  // namespace engine
