/*
 * Checks that a cutout image under a mask keeps its outside stencil mode, whatever its public
 * field is set to.
 */
#include "core/ui/UIImageCutout.h"

#include "WidgetTestSupport.h"
#include "engine/ui/Mask.h"

namespace {

using testing_support::WidgetTest;

TEST_F(WidgetTest, CutoutDrawsOutsideTheMaskOnly) {
    engine::RectTransform& hole = Rect("Hole", {360, 640}, {100, 100});
    hole.gameObject().AddComponent<engine::Image>();
    hole.gameObject().AddComponent<engine::Mask>();
    // A child of the mask and far larger than its 100 by 100 hole, so there is an area outside
    // left to draw.
    engine::RectTransform& dim = Rect("Dim", {0, 0}, {720, 1280}, &hole);
    UIImageCutout& cutout = dim.gameObject().AddComponent<UIImageCutout>();
    cutout.stencilMode = engine::StencilMode2D::Inside;  // the field cannot turn it into a plain masked image
    EXPECT_EQ(cutout.GetStencilMode(), engine::StencilMode2D::Outside);
    Frames(2);
    EXPECT_EQ(cutout.GetStencilMode(), engine::StencilMode2D::Outside);
}

}  // namespace
