#pragma once
// Debug drawing over the frame (scene.GetSystem<DebugDraw>()): while switched on it is the engine's debug line
// sink (DebugLines), so colliders, triggers, the navigation meshes, paths and sweeps draw their shapes into it;
// the lines of each frame are drawn over everything through the main camera, without depth, as long as the next
// frame is not finished. Off by default; the developer key F3 switches it at run time. Screenshots leave the lines
// out unless showInScreenshots is set.

#include "engine/core/DebugLines.h"
#include "engine/core/Scene.h"

#include <array>
#include <vector>

namespace engine {

class Camera;
class DrawList2D;

class DebugDraw final : public SceneSystem, public DebugLineSink {
public:
    explicit DebugDraw(Scene& scene);
    ~DebugDraw() override;

    // Switching. Every layer is drawn while on unless switched off on its own.
    void SetEnabled(bool on);
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetLayer(DebugLayer layer, bool on);
    [[nodiscard]] bool IsLayerOn(DebugLayer layer) const;
    bool showInScreenshots = false;
    float lineWidth = 2.0f;  // target pixels

    // The sink.
    [[nodiscard]] bool IsDrawing(DebugLayer layer) const override;
    void DrawLine(DebugLayer layer, const Vector3& from, const Vector3& to, const Color& color) override;

    // The lines of the last finished frame, and how many of a layer.
    [[nodiscard]] std::size_t LineCount() const { return shown_.size(); }
    [[nodiscard]] std::size_t LineCount(DebugLayer layer) const;
    // Those lines as seen through a camera, into a list of the camera's target size.
    void BuildDrawList(const Camera& camera, DrawList2D& list) const;

    // The developer key, after the game's updates.
    void AfterUpdate() override;
    // The frame's lines become the ones drawn (before the renderer draws the frame).
    void Render() override;

private:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        DebugLayer layer;
    };
    std::vector<Line> collecting_;
    std::vector<Line> shown_;
    std::array<bool, debugLayerCount> layers_;
    bool enabled_ = false;
};

}  // namespace engine
