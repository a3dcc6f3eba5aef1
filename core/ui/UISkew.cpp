/*
 * Distorts a graphic's mesh by pulling the corners of a box. ModifyMesh takes the triangle stream,
 * picks the box, shifts each vertex by what OffsetAt blends for it and writes the stream back. The
 * setters go through SetOffset, which marks the graphic dirty; writing an offset field directly
 * does not.
 */
#include "core/ui/UISkew.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void UISkew::SetOffset(engine::Vector2& offset, engine::Vector2 value) {
    offset = value;
    SetGraphicDirty();
}

void UISkew::SetUpperLeftOffset(engine::Vector2 value) { SetOffset(upperLeftOffset, value); }
void UISkew::SetUpperRightOffset(engine::Vector2 value) { SetOffset(upperRightOffset, value); }
void UISkew::SetLowerLeftOffset(engine::Vector2 value) { SetOffset(lowerLeftOffset, value); }
void UISkew::SetLowerRightOffset(engine::Vector2 value) { SetOffset(lowerRightOffset, value); }

engine::Rect UISkew::Bounds(const std::vector<engine::UIVertex>& stream) {
    if (stream.empty()) return {};
    // Starting from real vertices, not from 0, keeps the box from stretching to the origin when
    // the mesh lies away from it.
    float left = stream.front().position.x, top = stream.front().position.y;
    float right = stream.back().position.x, bottom = stream.back().position.y;
    for (const engine::UIVertex& vertex : stream) {
        left = std::min(left, vertex.position.x);
        top = std::max(top, vertex.position.y);
        right = std::max(right, vertex.position.x);
        bottom = std::min(bottom, vertex.position.y);
    }
    return engine::Rect::MinMax(left, bottom, right, top);
}

engine::Vector2 UISkew::OffsetAt(engine::Vector2 point, const engine::Rect& box) const {
    // u: 1 on the left edge, 0 on the right; t: 1 on the top edge, 0 at the bottom
    const float u = box.width > 0 ? (box.xMax() - point.x) / box.width : 1.0f;
    const float t = box.height > 0 ? (point.y - box.yMin()) / box.height : 0.0f;
    // With an upper left offset of x = 20, the others 0 and a point a quarter of the way along the
    // top edge, u = 0.75 and t = 1, so x = 0.75 * 20 = 15. Neither weight is clamped: a vertex
    // outside the box, possible with FullRect, is extrapolated.
    const float x = (1 - t) * ((1 - u) * lowerRightOffset.x + u * lowerLeftOffset.x) +
                    t * ((1 - u) * upperRightOffset.x + u * upperLeftOffset.x);
    const float y = (1 - u) * ((1 - t) * lowerRightOffset.y + t * upperRightOffset.y) +
                    u * ((1 - t) * lowerLeftOffset.y + t * upperLeftOffset.y);
    return {x, y};
}

void UISkew::ModifyMesh(engine::VertexHelper& vh) {
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.empty()) return;

    // Measured once before any vertex moves, so all of them are blended against the undistorted
    // shape.
    const engine::Rect box = skewMode == SkewMode::FullRect ? graphic()->rectTransform().rect() : Bounds(stream);
    for (engine::UIVertex& vertex : stream) {
        const engine::Vector2 offset = OffsetAt({vertex.position.x, vertex.position.y}, box);
        vertex.position += engine::Vector3(offset, 0.0f);
    }
    // Without the clear, the unskewed triangles would remain beside the new ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}
