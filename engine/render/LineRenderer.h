#pragma once
// A band through a list of points, turned to face the camera, with a width and colour that run from the first
// point to the last (aim lines, lightning between monsters, warning lines).

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer();

    // Points, in world space, or in the object's space when useWorldSpace is false.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);                      // new points are at the origin
    void SetPosition(int index, const Vector3& position);  // out of range: ignored
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    [[nodiscard]] Bounds worldBounds() const override;
    void Collect(PassBuilder& pass) override;

private:
    [[nodiscard]] Vector3 WorldPoint(std::size_t index) const;
};

}  // namespace engine
