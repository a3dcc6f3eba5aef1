#pragma once
// A timed warning line (the aim line an attack state shows before it fires): drawn between two points at a width,
// then cleared after a delay of real time, which runs on during the pause. Ends quietly when the line is gone.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class LineRenderer;
}

class DirectionWarning {
public:
    DirectionWarning() = default;
    DirectionWarning(engine::LineRenderer& lineRenderer, engine::Vector3 position0, engine::Vector3 position1,
                     float width);

    // Shows the line, and clears it after `millisecondDelayToDispose` ms of real time.
    void DrawLine(int millisecondDelayToDispose);
    // No points, line off.
    void Dispose();

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _lineWidth = 0;
    engine::Vector3 _position0{0.0f};
    engine::Vector3 _position1{0.0f};
};
