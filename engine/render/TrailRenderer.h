#pragma once
// A band left behind a moving object: the object's position is recorded after each frame's LateUpdate and each
// point fades out over `time` seconds of game time. Clear() forgets the trail (a pooled projectile reused
// elsewhere must not draw a streak from its old place).

#include "engine/render/FrameData.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.5f;        // seconds a point lasts
    float startWidth = 0.2f;  // at the object
    float endWidth = 0.0f;    // at the oldest point
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;  // world units between recorded points
    bool emitting = true;

    void Clear();
    [[nodiscard]] int positionCount() const { return static_cast<int>(points_.size() - oldest_); }

    // Record the object's position at this game time (the render system calls it after LateUpdate).
    void Sample(float now);

    [[nodiscard]] Bounds worldBounds() const override;
    void Collect(PassBuilder& pass) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    static constexpr std::size_t initialCapacity = 32;  // points
    [[nodiscard]] std::span<const Point> Points() const { return std::span<const Point>(points_).subspan(oldest_); }

    // Oldest first from `oldest_`; the vanished ones before it are dropped in bulk, so sampling each frame
    // allocates nothing once the trail has reached its length.
    std::vector<Point> points_;
    std::size_t oldest_ = 0;
    std::vector<PassBuilder::RibbonPoint> ribbon_;  // drawing scratch
    float now_ = 0.0f;
};

}  // namespace engine
