#pragma once
// Debug lines: the physics world, the navigation meshes and the queries draw their shapes as world-space segments
// into one sink, for the current frame only. The renderer's DebugDraw is that sink while it is switched on; with no
// sink, or a sink that does not draw a layer, nothing of that layer is computed.
//
//   if (DebugLineSink* sink = DebugLines::For(DebugLayer::Sweeps)) sink->DrawLine(DebugLayer::Sweeps, a, b, red);

#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

enum class DebugLayer : std::uint8_t {
    Colliders,  // solid colliders (scenery and bodies)
    Triggers,   // trigger colliders
    NavMesh,    // the polygons of every navigation mesh
    Paths,      // paths as they are calculated
    Sweeps,     // rays and swept spheres and boxes as they are cast
};
inline constexpr int debugLayerCount = 5;
inline constexpr std::array<std::string_view, debugLayerCount> debugLayerNames{"colliders", "triggers", "navmesh",
                                                                               "paths", "sweeps"};

class DebugLineSink {
public:
    virtual ~DebugLineSink() = default;
    [[nodiscard]] virtual bool IsDrawing(DebugLayer layer) const = 0;
    // One segment in world space, for this frame only.
    virtual void DrawLine(DebugLayer layer, const Vector3& from, const Vector3& to, const Color& color) = 0;
};

class DebugLines {
public:
    static void SetSink(DebugLineSink* sink);
    [[nodiscard]] static DebugLineSink* Sink();
    // The sink when it draws this layer, else null.
    [[nodiscard]] static DebugLineSink* For(DebugLayer layer);

    // Shapes drawn as segments.
    static void DrawCircle(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Vector3& u,
                           const Vector3& v, float radius, const Color& color);
    static void DrawSphere(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Quaternion& rotation,
                           float radius, const Color& color);
    static void DrawBox(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Quaternion& rotation,
                        const Vector3& halfExtents, const Color& color);
};

}  // namespace engine
