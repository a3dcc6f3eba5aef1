#pragma once
// A sprite in the world (a drop's icon above the floor): a textured quad at the object's position, `size` world
// units wide and high (times the object's scale), tinted by `color` and the material's colour. It faces the
// camera while faceCamera is set (its own rotation is ignored then); otherwise it lies in the object's x-y plane,
// upright along the object's up. Drawn blended (alpha, or added light with an additive material), unlit.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    SpriteRef sprite;  // null draws nothing
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    bool faceCamera = true;
    bool flipX = false;

    [[nodiscard]] Bounds worldBounds() const override;
    void Collect(PassBuilder& pass) override;

private:
    [[nodiscard]] Vector2 WorldSize() const;
};

}  // namespace engine
