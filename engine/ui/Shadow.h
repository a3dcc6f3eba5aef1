#pragma once
// Mesh effects that draw the graphic again behind itself: Shadow once at effectDistance, Outline four times at
// (+-x, +-y), in effectColor (times the graphic's own alpha when useGraphicAlpha).

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/ILayout.h"

#include <optional>
#include <tuple>

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;
    [[nodiscard]] bool ConsumeEffectChange() override;

protected:
    // Copies of the original vertices, moved and recoloured, placed before them.
    void AddCopy(const std::vector<UIVertex>& original, std::vector<UIVertex>& out, const Vector2& offset) const;

private:
    std::optional<std::tuple<float, float, float, float, float, float, bool>> seen_;
};

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
