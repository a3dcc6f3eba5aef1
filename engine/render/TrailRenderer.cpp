#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

TrailRenderer::TrailRenderer() {
    SetSharedMaterial(Material::Create(Shader::Find("Particle")));
    castShadows = false;
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Sample(float now) {
    now_ = now;
    while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

Bounds TrailRenderer::worldBounds() const {
    Vector3 lo = transform().position(), hi = lo;
    for (const Point& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return Bounds::FromCenterExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(std::max(startWidth, endWidth)));
}

void TrailRenderer::Collect(PassBuilder& pass) {
    if (points_.empty()) return;
    std::vector<PassBuilder::RibbonPoint> ribbon;
    ribbon.reserve(points_.size() + 1);
    auto add = [&](const Vector3& position, float born) {
        // t = 0 at the object, 1 for a point about to vanish.
        const float t = time > 0.0f ? std::clamp((now_ - born) / time, 0.0f, 1.0f) : 1.0f;
        const Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                      startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        ribbon.push_back({position, startWidth + (endWidth - startWidth) * t, c});
    };
    for (const Point& p : points_) add(p.position, p.born);
    // The head follows the object even between recorded points.
    const Vector3 head = transform().position();
    if (emitting && glm::distance(points_.back().position, head) > 1e-4f) add(head, now_);
    pass.BeginEffect(*sharedMaterial(), nullptr, sortingOrder, head);
    pass.AddRibbon(ribbon);
    pass.EndEffect();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    gameObject().scene().GetSystem<RenderSystem>().AddTrail(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveTrail(*this);
}

}  // namespace engine
