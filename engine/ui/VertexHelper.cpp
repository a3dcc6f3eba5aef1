/*
 * Builds an indexed triangle mesh from two arrays, vertices and the indices into them, and
 * converts it to and from a flat stream. The quad and stream calls append, offsetting their
 * indices by the vertices already there, while AddTriangle takes its indices as given. To replace
 * a mesh through the stream, read it, call Clear, then add it back.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<std::uint32_t>(a));
    indices_.push_back(static_cast<std::uint32_t>(b));
    indices_.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
    const int start = currentVertCount();
    vertices_.push_back(bl);
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    // Both triangles share the bottom-left to top-right diagonal and wind the same way; with 4
    // vertices present they are 4, 5, 6 and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (std::uint32_t index : indices_) stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // Drops an incomplete last triangle: 8 vertices give 8 / 3 * 3 = 6.
    const std::size_t whole = stream.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; ++i) {
        indices_.push_back(static_cast<std::uint32_t>(vertices_.size()));
        vertices_.push_back(stream[i]);
    }
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    // Taken before the insert: with 10 vertices present, incoming index 2 becomes 12.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Triangles that name a missing vertex are dropped whole.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        for (std::size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    }
}

}  // namespace engine
