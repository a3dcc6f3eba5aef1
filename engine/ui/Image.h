#pragma once
// A picture: a sprite (stretched, nine-sliced or partly filled), a plain colour, or a plain rounded rectangle
// (cornerRadius > 0 and no sprite). Filled images show fillAmount (0..1) of themselves: a horizontal or vertical
// bar from one edge, or a pie around a corner (90), an edge centre (180) or the centre (360) that turns from the
// fill origin, clockwise or not. Radial fills sweep each quarter in that quarter's own proportions, so 0.125 of a
// 360 fill reaches the corner diagonal whatever the image's aspect.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <tuple>

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values by method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // clamped to 0..1 when drawn
    bool fillClockwise = true;
    bool fillCenter = true;       // sliced: draw the middle
    bool preserveAspect = false;  // simple and filled sprites keep the sprite's proportions
    float cornerRadius = 0.0f;    // canvas units; plain images only

    [[nodiscard]] const Texture* mainTexture() const override;
    // Size the rect to the sprite.
    void SetNativeSize();

    [[nodiscard]] float GetMinWidth() const override { return 0; }
    [[nodiscard]] float GetMinHeight() const override { return 0; }
    [[nodiscard]] float GetPreferredWidth() const override;
    [[nodiscard]] float GetPreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    [[nodiscard]] bool SettingsChanged(bool& layoutChanged) override;

private:
    std::optional<std::tuple<const Sprite*, Type>> seenLayout_;
    std::optional<std::tuple<FillMethod, int, float, bool, bool, bool, float>> seenLook_;
};

}  // namespace engine
