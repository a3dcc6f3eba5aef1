/*
 * Records 2D geometry as shared vertex and index arrays plus a list of commands, each covering a
 * run of indices with one draw state. Added geometry ends up in AddTriangles, which takes the
 * current state from StateFor and lets Append merge it into the previous command where possible.
 * Clips and masks are stacks, so pushes and pops must pair up. Masks count nesting depth in the
 * stencil: a shape raises it by one, content tests against it, and EndMask replays the shape to
 * lower it again.
 */
#include "engine/render/Canvas2D.h"

#include "engine/core/Debug.h"

#include <cassert>

namespace engine {

void DrawList2D::Reset(int targetWidth, int targetHeight) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    maskStack_.clear();
    maskDepth_ = 0;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    blend_ = BlendMode2D::Alpha;
    stencilMode_ = StencilMode2D::Inside;
    barrier_ = false;
}

void DrawList2D::AddRect(const Rect& rect, const Color& color, const Texture* texture, const Rect& uv) {
    const Vertex2D corners[4] = {
        {{rect.xMin(), rect.yMin()}, {uv.xMin(), uv.yMin()}, color},
        {{rect.xMin(), rect.yMax()}, {uv.xMin(), uv.yMax()}, color},
        {{rect.xMax(), rect.yMax()}, {uv.xMax(), uv.yMax()}, color},
        {{rect.xMax(), rect.yMin()}, {uv.xMax(), uv.yMin()}, color},
    };
    AddQuad(corners, texture);
}

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const Texture* texture) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(corners, quad, texture);
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices,
                              const Texture* texture) {
    if (indices.empty()) return;
    // Indices arrive relative to the passed vertices and are shifted by what is already stored:
    // with 4 vertices in the list, index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            Debug::LogError("DrawList2D: triangle index " + std::to_string(index) + " past " +
                            std::to_string(vertices.size()) + " vertices; geometry dropped");
            // Both arrays return to their old size, so a bad index leaves no partial geometry and
            // later offsets stay right.
            vertices_.resize(base);
            indices_.resize(firstIndex);
            return;
        }
        indices_.push_back(base + index);
    }
    Append(StateFor(texture), firstIndex, static_cast<std::uint32_t>(indices.size()));
}

// Snapshots the current state for one piece of geometry. An open shape takes precedence over
// stencilMode_, which therefore affects only content.
DrawCommand2D DrawList2D::StateFor(const Texture* texture) const {
    DrawCommand2D state;
    state.texture = texture;
    state.blend = blend_;
    if (!clipStack_.empty()) {
        state.clipEnabled = true;
        state.clip = clipStack_.back();
    }
    if (!maskStack_.empty() && maskStack_.back().inShape) {
        state.stencil = DrawCommand2D::Stencil::Increment;
        // While a shape is being drawn, maskDepth_ still counts only the completed masks around
        // it. A shape nested in one mask has ref 1 and raises 1 to 2, so it marks only pixels
        // inside the outer mask.
        state.stencilRef = static_cast<std::uint8_t>(maskDepth_);
        state.colorWrite = maskStack_.back().showShape;
    } else if (maskDepth_ > 0) {
        state.stencilRef = static_cast<std::uint8_t>(maskDepth_);
        switch (stencilMode_) {
            case StencilMode2D::Inside:
                state.stencil = DrawCommand2D::Stencil::Equal;
                break;
            case StencilMode2D::Outside:
                state.stencil = DrawCommand2D::Stencil::NotEqual;
                break;
            case StencilMode2D::Ignore:
                state.stencil = DrawCommand2D::Stencil::None;
                break;
        }
    } else if (stencilMode_ == StencilMode2D::Outside) {
        // Outside of no mask: every pixel is outside.
        state.stencil = DrawCommand2D::Stencil::None;
    }
    return state;
}

// Extends the last command when the state matches and the indices follow on directly: 6 indices at
// 0 and then 6 at 6 become one command of 12. The contiguity test matters after EndMask, whose
// replayed commands point back at older indices.
void DrawList2D::Append(const DrawCommand2D& state, std::uint32_t firstIndex, std::uint32_t count) {
    if (!commands_.empty() && !barrier_) {
        DrawCommand2D& last = commands_.back();
        const bool sameState = last.texture == state.texture && last.clipEnabled == state.clipEnabled &&
                               (!state.clipEnabled || last.clip == state.clip) && last.stencil == state.stencil &&
                               last.stencilRef == state.stencilRef && last.colorWrite == state.colorWrite &&
                               last.blend == state.blend;
        if (sameState && last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += count;
            return;
        }
    }
    barrier_ = false;
    DrawCommand2D command = state;
    command.firstIndex = firstIndex;
    command.indexCount = count;
    commands_.push_back(command);
}

void DrawList2D::PushClipRect(const RectInt& pixels) {
    // The intersection itself is stored, so a pop brings back the outer clip without recomputing
    // it.
    clipStack_.push_back(clipStack_.empty() ? pixels : clipStack_.back().Intersect(pixels));
}

void DrawList2D::PopClipRect() {
    assert(!clipStack_.empty() && "PopClipRect without PushClipRect");
    if (!clipStack_.empty()) clipStack_.pop_back();
}

RectInt DrawList2D::CurrentClipRect() const {
    return clipStack_.empty() ? RectInt{0, 0, targetWidth_, targetHeight_} : clipStack_.back();
}

void DrawList2D::BeginMask(bool showShape) {
    assert((maskStack_.empty() || !maskStack_.back().inShape) && "BeginMask inside a mask shape");
    if (maskDepth_ >= 254) {
        Debug::LogError("DrawList2D: masks nested deeper than 254 levels do not clip correctly");
    }
    MaskEntry entry;
    // Together with the barrier, this makes the shape start at a command of its own. Geometry
    // merged into an earlier command would be missed by the replay in EndMask.
    entry.firstCommand = commands_.size();
    entry.showShape = showShape;
    maskStack_.push_back(entry);
    barrier_ = true;
}

void DrawList2D::BeginMaskedContent() {
    assert(!maskStack_.empty() && maskStack_.back().inShape && "BeginMaskedContent without BeginMask");
    if (maskStack_.empty() || !maskStack_.back().inShape) return;
    maskStack_.back().inShape = false;
    maskStack_.back().endCommand = commands_.size();
    // Raised only now, so the shape was tested against the outer depth and the content is tested
    // against the new one.
    ++maskDepth_;
    barrier_ = true;
}

void DrawList2D::EndMask() {
    assert(!maskStack_.empty() && "EndMask without BeginMask");
    if (maskStack_.empty()) return;
    // A mask ended without content still needs its end index and depth set, or the replay and the
    // decrement below would not balance.
    if (maskStack_.back().inShape) BeginMaskedContent();
    const MaskEntry entry = maskStack_.back();
    maskStack_.pop_back();
    // Take the shape away again by drawing it once more, decrementing where it raised the stencil.
    barrier_ = true;
    // endCommand was fixed when the shape closed, so the loop does not reach the commands it
    // appends. Each copy keeps the clip and texture of the shape, so it covers the same pixels
    // even if the clip has changed since.
    for (std::size_t i = entry.firstCommand; i < entry.endCommand; ++i) {
        // Copied by value, because push_back may reallocate commands_ and invalidate a reference
        // into it.
        DrawCommand2D command = commands_[i];
        command.stencil = DrawCommand2D::Stencil::Decrement;
        command.stencilRef = static_cast<std::uint8_t>(maskDepth_);
        command.colorWrite = false;
        commands_.push_back(command);
    }
    // Lowered after the replay, which needs the inner depth as its ref: at depth 2 it turns 2 back
    // into 1, and the outer content is then tested against 1 again.
    --maskDepth_;
    barrier_ = true;
}

}  // namespace engine
