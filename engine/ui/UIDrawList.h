#pragma once
// What the UI hands to a renderer each frame: screen-space triangles with texture coordinates and colours, cut into
// commands that share a texture, a clip rectangle (scissor) and a stencil state. Built without any GPU; a GL
// renderer, the software rasteriser and tests all read the same list.
//
// Positions are screen pixels with the origin at the bottom-left corner and y growing upward (as pointer
// positions). Texture coordinates have v = 0 at the first row of the texture's bitmap. Colours are straight
// (not premultiplied) RGBA, blended source-over.

#include "engine/ui/Rect.h"
#include "engine/ui/UITextures.h"

#include <cstdint>
#include <vector>

namespace engine {

// Stencil and depth comparisons (the numbers are the ones material settings use: 6 = not equal).
enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp { Keep, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert, IncrementWrap, DecrementWrap };

// A draw passes where (reference & readMask) <compare> (stencil & readMask); then passOp updates the stencil under
// writeMask. compare Disabled switches the stencil test and writes off.
struct StencilState {
    CompareFunction compare = CompareFunction::Disabled;
    int reference = 0;
    StencilOp passOp = StencilOp::Keep;
    std::uint8_t readMask = 0xFF;
    std::uint8_t writeMask = 0xFF;
    bool operator==(const StencilState&) const = default;
};

struct UIDrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIDrawCommand {
    enum class Kind { Draw, ClearStencil };
    Kind kind = Kind::Draw;
    TextureId texture = UITextures::None;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipEnabled = false;
    Rect clipRect;  // screen pixels, when clipEnabled
    StencilState stencil;
    bool colorWrite = true;
    // Fragments with (almost) zero alpha are dropped: stencil shapes follow the visible part of a mask image.
    bool alphaClip = false;
};

struct UIDrawList {
    Vector2 screenSize{0.0f};
    std::vector<UIDrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void Clear();
    // Append triangles (indices relative to `vertices`), merged into the last command when it has the same state.
    void AddTriangles(const UIDrawVertex* vertices, std::size_t vertexCount, const std::uint32_t* indices,
                      std::size_t indexCount, const UIDrawCommand& state);
    void AddClearStencil();
    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
};

// Something that draws a UI draw list (the GL back-end, the software rasteriser).
class UIRenderer {
public:
    virtual ~UIRenderer() = default;
    virtual void Draw(const UIDrawList& list) = 0;
};

}  // namespace engine
