#pragma once
// Where debug lines go. The renderer implements the sink and plugs it into physics and navigation
// (Physics::SetDebugLineSink, NavMesh::SetDebugLineSink); with no sink set nothing is drawn or computed.

#include "engine/math/Math.h"

namespace engine {

class DebugLineSink {
public:
    virtual ~DebugLineSink() = default;
    // One segment in world space, for this frame only.
    virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

}  // namespace engine
