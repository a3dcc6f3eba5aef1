#pragma once
// The mesh of one UI graphic in its local space (pivot at the origin): vertices and a triangle list. Graphics
// fill it; mesh effects read and replace it before it is drawn.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UIVertex {
    Vector3 position{0.0f};
    Color color = Color::White();
    Vector2 uv{0.0f};
};

class VertexHelper {
public:
    void Clear();
    [[nodiscard]] int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    [[nodiscard]] int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVert(const Vector3& position, const Color& color, const Vector2& uv) {
        vertices_.push_back({position, color, uv});
    }
    void AddTriangle(int a, int b, int c);
    // A quad from four vertices: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br);

    [[nodiscard]] UIVertex GetVertex(int index) const { return vertices_[static_cast<std::size_t>(index)]; }
    void SetVertex(int index, const UIVertex& vertex) { vertices_[static_cast<std::size_t>(index)] = vertex; }

    // The mesh as a plain triangle list (three vertices per triangle) and back.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices);

    [[nodiscard]] const std::vector<UIVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return indices_; }
    [[nodiscard]] std::vector<UIVertex>& vertices() { return vertices_; }
    [[nodiscard]] std::vector<std::uint32_t>& indices() { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
