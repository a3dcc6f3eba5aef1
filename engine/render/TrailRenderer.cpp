/*
 * Turns an object's recorded positions into a tapering, fading ribbon. Sample drops expired points
 * and records new ones, and Collect and worldBounds read the live range that starts at oldest_.
 * Ages are measured against the time of the last Sample, so drawing does not advance the trail.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstddef>

namespace engine {

TrailRenderer::TrailRenderer() {
    SetSharedMaterial(Material::Create(Shader::Find("Particle")));
    castShadows = false;
    // a projectile's trail of a quarter second holds some 15 live points at 60 frames a second
    points_.reserve(initialCapacity);
    ribbon_.reserve(initialCapacity + 1);
}

// The start index must go back to 0 with the points, or Points() would begin past the end. The
// storage is kept for reuse.
void TrailRenderer::Clear() {
    points_.clear();
    oldest_ = 0;
}

void TrailRenderer::Sample(float now) {
    now_ = now;
    while (oldest_ < points_.size() && now - points_[oldest_].born >= time) ++oldest_;
    // Everything has expired, so the list restarts without moving any element.
    if (oldest_ == points_.size()) {
        points_.clear();
        oldest_ = 0;
    } else if (oldest_ > 0 && (oldest_ * 2 >= points_.size() || points_.size() == points_.capacity())) {
        // the vanished points go before the list would grow
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(oldest_));
        oldest_ = 0;
    }
    // Expiry has already run, so a trail that stops emitting still fades away.
    if (!emitting) return;
    const Vector3 here = transform().position();
    // The first test also protects back() from an empty list, because a fully expired list was
    // cleared above.
    if (oldest_ == points_.size() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

Bounds TrailRenderer::worldBounds() const {
    Vector3 lo = transform().position(), hi = lo;
    for (const Point& p : Points()) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // Padded on every side by the larger width, since the points alone describe a line without
    // thickness.
    return Bounds::FromCenterExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(std::max(startWidth, endWidth)));
}

void TrailRenderer::Collect(PassBuilder& pass) {
    const std::span<const Point> points = Points();
    if (points.empty()) return;
    std::vector<PassBuilder::RibbonPoint>& ribbon = ribbon_;
    ribbon.clear();
    ribbon.reserve(points_.capacity() + 1);  // grows with the points' storage, not with each longer trail
    auto add = [&](const Vector3& position, float born) {
        // t = 0 at the object, 1 for a point about to vanish.
        const float t = time > 0.0f ? std::clamp((now_ - born) / time, 0.0f, 1.0f) : 1.0f;
        // With time 0.5, a point 0.125 s old has t = 0.25: a quarter of the way to endColor, and
        // 0.15 wide with the default widths.
        const Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                      startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        ribbon.push_back({position, startWidth + (endWidth - startWidth) * t, c});
    };
    for (const Point& p : points) add(p.position, p.born);
    // The head follows the object even between recorded points.
    const Vector3 head = transform().position();
    // The added head has age zero and so the full start width. It is left out when it would
    // coincide with the last point, and when emission is off, so the old band stays detached from
    // the object.
    if (emitting && glm::distance(points.back().position, head) > 1e-4f) add(head, now_);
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
    // The system is only looked up here, and removal is skipped if the scene has none.
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveTrail(*this);
}

}  // namespace engine
