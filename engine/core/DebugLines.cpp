/*
 * Holds the one sink in use, unowned, and breaks circles, spheres and boxes into line segments for
 * it. Callers get the sink from For, which gives null when the layer is not drawn, and pass it to
 * the shape methods.
 */
#include "engine/core/DebugLines.h"

namespace engine {

namespace {
DebugLineSink* sinkInUse = nullptr;
}

void DebugLines::SetSink(DebugLineSink* sink) { sinkInUse = sink; }
DebugLineSink* DebugLines::Sink() { return sinkInUse; }

DebugLineSink* DebugLines::For(DebugLayer layer) {
    return sinkInUse && sinkInUse->IsDrawing(layer) ? sinkInUse : nullptr;
}

void DebugLines::DrawCircle(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Vector3& u,
                            const Vector3& v, float radius, const Color& color) {
    constexpr int segments = 16;
    Vector3 previous = centre + u * radius;
    for (int i = 1; i <= segments; ++i) {
        // With 16 segments, i = 4 is a quarter turn, at centre + v * radius; i = 16 closes the
        // loop.
        const float angle = 2.0f * math::pi * static_cast<float>(i) / segments;
        const Vector3 next = centre + (u * std::cos(angle) + v * std::sin(angle)) * radius;
        sink.DrawLine(layer, previous, next, color);
        previous = next;
    }
}

void DebugLines::DrawSphere(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Quaternion& rotation,
                            float radius, const Color& color) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    for (int axis = 0; axis < 3; ++axis) {
        // One circle around each rotated axis: axis 0 uses columns 1 and 2, axis 1 uses 2 and 0.
        DrawCircle(sink, layer, centre, basis[(axis + 1) % 3], basis[(axis + 2) % 3], radius, color);
    }
}

void DebugLines::DrawBox(DebugLineSink& sink, DebugLayer layer, const Vector3& centre, const Quaternion& rotation,
                         const Vector3& halfExtents, const Color& color) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z signs: 5 gives (1, -1, 1).
        const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = centre + basis * (sign * halfExtents);
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Corners one bit apart share an edge; drawing only from the clear bit gives each of
            // the 12 edges once.
            if (!(i & bit)) sink.DrawLine(layer, corners[i], corners[i | bit], color);
        }
    }
}

}  // namespace engine
