#pragma once
// 2D drawing in screen space: the UI toolkit (and other 2D views such as the skeletal animation player) build a
// DrawList2D of textured, coloured triangles; the renderer draws it after the 3D objects of a camera, or on top of
// everything. Building a list needs no GL, so headless runs lay out and build exactly what a window would draw.
//
// Coordinates are pixels of the render target, origin at the bottom left, y up (the same space as
// Camera::WorldToScreenPoint and pointer positions). Colours are straight alpha and multiply the texture; a null
// texture draws plain colour. Geometry is drawn in the order it is added, with the state current when it was added.
//
//   list.AddRect({10, 10, 200, 50}, Color(0, 0, 0, 0.5f));                 // a translucent panel
//   list.AddRect(glyphRect, textColor, atlas.get(), atlas->UvRect(gx, gy, gw, gh));
//   list.PushClipRect({0, 100, 720, 900});                                 // a scroll view's viewport
//   ...
//   list.PopClipRect();
//   list.BeginMask();  list.AddTriangles(holeShape...);  list.BeginMaskedContent();
//   ...children drawn only inside the shape...
//   list.EndMask();

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Texture;

struct Vertex2D {
    Vector2 position;  // target pixels
    Vector2 uv;        // texture coordinates, (0, 0) at the bottom left of the texture
    Color color;
};

enum class BlendMode2D : std::uint8_t { Alpha, Additive };

// How geometry meets the stencil masks it is drawn inside.
//   Inside: drawn only inside every open mask (the default; outside all masks it draws everywhere).
//   Outside: drawn only where the innermost open mask's shape is absent (a cutout: everything but the hole).
//   Ignore: drawn regardless of masks.
enum class StencilMode2D : std::uint8_t { Inside, Outside, Ignore };

// One batch of triangles with the state it is drawn with. Produced by DrawList2D; read by the back-ends.
struct DrawCommand2D {
    enum class Stencil : std::uint8_t {
        None,       // no stencil test
        Equal,      // draw where stencil == ref
        NotEqual,   // draw where stencil != ref
        Increment,  // mask shape: where stencil == ref, stencil = ref + 1
        Decrement,  // mask removal: where stencil == ref, stencil = ref - 1
    };
    const Texture* texture = nullptr;  // valid while the list is being drawn
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    RectInt clip;  // pixels; only when clipEnabled
    bool clipEnabled = false;
    Stencil stencil = Stencil::None;
    std::uint8_t stencilRef = 0;
    bool colorWrite = true;
    BlendMode2D blend = BlendMode2D::Alpha;
};

class DrawList2D {
public:
    // Empty the list for a target of this pixel size (the renderer does this before asking a source to build).
    void Reset(int targetWidth, int targetHeight);
    [[nodiscard]] int targetWidth() const { return targetWidth_; }
    [[nodiscard]] int targetHeight() const { return targetHeight_; }

    // Geometry. Indices of AddTriangles count from the first of the vertices passed with them.
    void AddRect(const Rect& rect, const Color& color, const Texture* texture = nullptr, const Rect& uv = {0, 0, 1, 1});
    // Corners in order bottom-left, top-left, top-right, bottom-right (any convex quad).
    void AddQuad(const Vertex2D (&corners)[4], const Texture* texture = nullptr);
    void AddTriangles(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                      const Texture* texture = nullptr);

    // State for the geometry added next.
    void SetBlend(BlendMode2D blend) { blend_ = blend; }
    [[nodiscard]] BlendMode2D blend() const { return blend_; }
    void SetStencilMode(StencilMode2D mode) { stencilMode_ = mode; }
    [[nodiscard]] StencilMode2D stencilMode() const { return stencilMode_; }

    // Rectangular clipping (pixels). Each push intersects with the clip already in force.
    void PushClipRect(const RectInt& pixels);
    void PopClipRect();
    [[nodiscard]] bool HasClipRect() const { return !clipStack_.empty(); }
    [[nodiscard]] RectInt CurrentClipRect() const;

    // Stencil masks of any shape (nested masks intersect). Between BeginMask and BeginMaskedContent the geometry
    // added forms the shape (pixels whose alpha is below 0.01 are not part of it), drawn visibly only when
    // showShape is set; then the content follows; EndMask takes the shape away again. Up to 254 levels.
    void BeginMask(bool showShape = false);
    void BeginMaskedContent();
    void EndMask();
    [[nodiscard]] int maskDepth() const { return maskDepth_; }

    // The built list, for the back-ends and for tests.
    [[nodiscard]] const std::vector<Vertex2D>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return indices_; }
    [[nodiscard]] const std::vector<DrawCommand2D>& commands() const { return commands_; }
    [[nodiscard]] bool IsEmpty() const { return commands_.empty(); }

private:
    struct MaskEntry {
        std::size_t firstCommand = 0;  // the shape's commands, replayed by EndMask
        std::size_t endCommand = 0;
        bool inShape = true;
        bool showShape = false;
    };
    DrawCommand2D StateFor(const Texture* texture) const;
    void Append(const DrawCommand2D& state, std::uint32_t firstIndex, std::uint32_t count);

    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<RectInt> clipStack_;
    std::vector<MaskEntry> maskStack_;
    int maskDepth_ = 0;     // completed mask shapes in force
    bool barrier_ = false;  // the next geometry starts a new command (mask boundaries)
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    BlendMode2D blend_ = BlendMode2D::Alpha;
    StencilMode2D stencilMode_ = StencilMode2D::Inside;
};

// Something that draws a 2D list each frame: the UI's canvases. Register it with RenderSystem::AddCanvas and
// remove it before it goes away. Sources with a camera draw after that camera's 3D objects, into its target;
// sources without one draw over everything on the screen. Lower sortingOrder draws first.
class Canvas2DSource {
public:
    virtual ~Canvas2DSource() = default;
    [[nodiscard]] virtual Camera* canvasCamera() const = 0;
    [[nodiscard]] virtual int canvasSortingOrder() const { return 0; }
    // Fill `list` (already Reset to the target size).
    virtual void BuildDrawList(DrawList2D& list) = 0;
};

// A component that a canvas draws among its own graphics, in hierarchy order (the 2D skeletal animation view).
// localToTarget maps the object's local 2D units (its rectangle's space, pivot at the origin, z ignored) to target
// pixels; tint multiplies every colour (the canvas group's alpha, a lock tint).
class Drawable2D {
public:
    virtual ~Drawable2D() = default;
    virtual void Draw2D(DrawList2D& list, const Matrix4x4& localToTarget, const Color& tint) = 0;
};

}  // namespace engine
