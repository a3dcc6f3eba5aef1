/*
 * Collects coloured world-space lines through the DebugLines sink and turns them into screen-space
 * quads. DrawLine fills one buffer during the frame, Render swaps it into the shown one, and
 * BuildDrawList projects the shown lines for a camera. Lines last for one frame, so whoever wants
 * them visible has to draw them again each time.
 */
#include "engine/render/DebugDraw.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"

#include <algorithm>

namespace engine {

DebugDraw::DebugDraw(Scene&) {
    layers_.fill(true);
    // After the physics and navigation worlds have drawn, before the renderer draws the frame.
    order = 99;
}

// Unregisters the sink, which would otherwise keep pointing at a destroyed object.
DebugDraw::~DebugDraw() { SetEnabled(false); }

void DebugDraw::SetEnabled(bool on) {
    enabled_ = on;
    if (on) {
        DebugLines::SetSink(this);
        return;
    }
    // Cleared only if it is still this object, so that a sink registered later by another one
    // stays in place.
    if (DebugLines::Sink() == this) DebugLines::SetSink(nullptr);
    collecting_.clear();
    shown_.clear();
}

void DebugDraw::SetLayer(DebugLayer layer, bool on) { layers_[static_cast<std::size_t>(layer)] = on; }
bool DebugDraw::IsLayerOn(DebugLayer layer) const { return layers_[static_cast<std::size_t>(layer)]; }
bool DebugDraw::IsDrawing(DebugLayer layer) const { return enabled_ && IsLayerOn(layer); }

void DebugDraw::DrawLine(DebugLayer layer, const Vector3& from, const Vector3& to, const Color& color) {
    // Layers are checked when a line is added, so switching a layer off leaves lines already
    // collected in place until they are swapped out.
    if (IsDrawing(layer)) collecting_.push_back({from, to, color, layer});
}

std::size_t DebugDraw::LineCount(DebugLayer layer) const {
    return static_cast<std::size_t>(
        std::count_if(shown_.begin(), shown_.end(), [layer](const Line& line) { return line.layer == layer; }));
}

void DebugDraw::AfterUpdate() {
    if (Device::KeyWentDown(Key::F3)) SetEnabled(!enabled_);
}

void DebugDraw::Render() {
    // Swapping instead of copying lets both vectors keep their memory for the next frame.
    shown_.swap(collecting_);
    collecting_.clear();
}

void DebugDraw::BuildDrawList(const Camera& camera, DrawList2D& list) const {
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Rect viewport = camera.pixelRect();
    // Divides by w and maps -1..1 onto the camera's part of the target, so 0 lands at its centre.
    const auto toPixels = [&](const Vector4& clip) {
        return Vector2(viewport.x + (clip.x / clip.w * 0.5f + 0.5f) * viewport.width,
                       viewport.y + (clip.y / clip.w * 0.5f + 0.5f) * viewport.height);
    };
    for (const Line& line : shown_) {
        Vector4 a = viewProjection * Vector4(line.from, 1.0f);
        Vector4 b = viewProjection * Vector4(line.to, 1.0f);
        // Keep the part in front of the near plane (z >= -w in clip space).
        const float da = a.z + a.w;
        const float db = b.z + b.w;
        if (da < 0.0f && db < 0.0f) continue;
        // Moves the hidden end to where the line crosses the near plane. With da = -1 and db = 3
        // the factor is 0.25, and the new distance is -1 + 0.25 * 4 = 0. At most one of these two
        // steps runs, as lines with both ends hidden were skipped.
        if (da < 0.0f) a += (b - a) * (da / (da - db));
        if (db < 0.0f) b += (a - b) * (db / (db - da));
        // toPixels divides by w, so ends with a w near zero or below are dropped.
        if (a.w <= 1e-6f || b.w <= 1e-6f) continue;
        const Vector2 p = toPixels(a);
        const Vector2 q = toPixels(b);
        const Vector2 along = q - p;
        const float length = glm::length(along);
        // Half the line width at right angles to the line. A line shorter than 1e-4 pixels has no
        // usable direction and takes straight up: with lineWidth 2, a point at (10, 10) becomes a
        // quad from (10, 9) to (11, 11).
        const Vector2 side =
            (length > 1e-4f ? Vector2(-along.y, along.x) / length : Vector2(0.0f, 1.0f)) * (lineWidth * 0.5f);
        const Vector2 end = length > 1e-4f ? q : q + Vector2(lineWidth * 0.5f, 0.0f);  // a point stays visible
        const Vertex2D corners[4] = {{p - side, {0, 0}, line.color},
                                     {p + side, {0, 1}, line.color},
                                     {end + side, {1, 1}, line.color},
                                     {end - side, {1, 0}, line.color}};
        list.AddQuad(corners);
    }
}

}  // namespace engine
