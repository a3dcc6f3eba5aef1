/*
 * Puts a two-point line on a renderer it refers to but doesn't own, and blanks it again through a
 * delayed call.
 */
#include "combat/DirectionWarning.h"

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"

DirectionWarning::DirectionWarning(engine::LineRenderer& lineRenderer, engine::Vector3 position0,
                                   engine::Vector3 position1, float width)
    : _lineRenderer(&lineRenderer), _lineWidth(width), _position0(position0), _position1(position1) {}

// The delayed call holds a copy of this object, so the DirectionWarning itself may be gone by
// then; the copy's Dispose still reaches the same line.
void DirectionWarning::DrawLine(int millisecondDelayToDispose) {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    line->SetEnabled(true);
    line->SetPositionCount(2);
    line->SetPosition(0, _position0);
    line->SetPosition(1, _position1);
    line->SetWidth(_lineWidth, _lineWidth);
    // The line is the owner: the delay ends quietly with it.
    engine::RunAfterMs(*line, millisecondDelayToDispose, [warning = *this]() mutable { warning.Dispose(); });
}

void DirectionWarning::Dispose() {
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(0);
        line->SetEnabled(false);
    }
}
