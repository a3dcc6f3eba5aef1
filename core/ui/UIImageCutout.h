#pragma once
// An image drawn everywhere except inside the mask it sits under: a dark panel with a see-through hole (the
// tutorial's spotlight). The stencil state is fixed, so nothing is copied or allocated per draw.

#include "engine/ui/Image.h"

class UIImageCutout : public engine::Image {
public:
    [[nodiscard]] engine::StencilMode2D GetStencilMode() const override { return engine::StencilMode2D::Outside; }
};
