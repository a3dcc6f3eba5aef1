#pragma once
// A mesh effect that skews a UI graphic: each corner of a box moves by its own offset and every vertex in between
// by the bilinear blend of the four (a corner vertex moves by exactly its corner's offset). The box is the
// graphic's vertices' bounding box (TextArea) or the widget's rectangle (FullRect).

#include "engine/render/Rect.h"
#include "engine/ui/BaseMeshEffect.h"

#include <vector>

class UISkew : public engine::BaseMeshEffect {
public:
    enum class SkewMode { TextArea = 0, FullRect = 1 };

    SkewMode skewMode = SkewMode::TextArea;
    // Offsets of the corners, in the graphic's local units.
    engine::Vector2 upperLeftOffset{0.0f};
    engine::Vector2 upperRightOffset{0.0f};
    engine::Vector2 lowerLeftOffset{0.0f};
    engine::Vector2 lowerRightOffset{0.0f};

    // Setting an offset rebuilds the mesh.
    [[nodiscard]] engine::Vector2 UpperLeftOffset() const { return upperLeftOffset; }
    [[nodiscard]] engine::Vector2 UpperRightOffset() const { return upperRightOffset; }
    [[nodiscard]] engine::Vector2 LowerLeftOffset() const { return lowerLeftOffset; }
    [[nodiscard]] engine::Vector2 LowerRightOffset() const { return lowerRightOffset; }
    void SetUpperLeftOffset(engine::Vector2 value);
    void SetUpperRightOffset(engine::Vector2 value);
    void SetLowerLeftOffset(engine::Vector2 value);
    void SetLowerRightOffset(engine::Vector2 value);

    void ModifyMesh(engine::VertexHelper& vh) override;

    // The offset of a point of `box`. Along an axis where the box has no extent the point counts as lying on its
    // left (or bottom) edge.
    [[nodiscard]] engine::Vector2 OffsetAt(engine::Vector2 point, const engine::Rect& box) const;
    // The bounding box of a vertex stream.
    [[nodiscard]] static engine::Rect Bounds(const std::vector<engine::UIVertex>& stream);

private:
    void SetOffset(engine::Vector2& offset, engine::Vector2 value);
};
