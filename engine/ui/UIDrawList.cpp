/*
 * Collects UI geometry into one vertex list, one index list and a sequence of commands.
 * Consecutive triangles with equal state are merged into one draw command, so the order of calls
 * is the drawing order and also decides how many commands result.
 */
#include "engine/ui/UIDrawList.h"

namespace engine {

void UIDrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

namespace {
// Clip rects count only while clipping is on. A stencil clear never matches, so draws on either
// side of it stay separate.
bool SameState(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.kind == UIDrawCommand::Kind::Draw && b.kind == UIDrawCommand::Kind::Draw && a.texture == b.texture &&
           a.clipEnabled == b.clipEnabled && (!a.clipEnabled || a.clipRect == b.clipRect) && a.stencil == b.stencil &&
           a.colorWrite == b.colorWrite && a.alphaClip == b.alphaClip;
}
}  // namespace

void UIDrawList::AddTriangles(const UIDrawVertex* newVertices, std::size_t vertexCount, const std::uint32_t* newIndices,
                              std::size_t indexCount, const UIDrawCommand& state) {
    if (vertexCount == 0 || indexCount == 0) return;
    // Incoming indices count from the caller's first vertex: with 4 vertices already in the list,
    // 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), newVertices, newVertices + vertexCount);
    const auto first = static_cast<std::uint32_t>(indices.size());
    indices.reserve(indices.size() + indexCount);
    for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + newIndices[i]);
    // Extending the last command is valid only if its index range ends where the new one begins.
    if (!commands.empty() && SameState(commands.back(), state) &&
        commands.back().firstIndex + commands.back().indexCount == first) {
        commands.back().indexCount += static_cast<std::uint32_t>(indexCount);
        return;
    }
    UIDrawCommand command = state;
    command.kind = UIDrawCommand::Kind::Draw;
    command.firstIndex = first;
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    commands.push_back(command);
}

void UIDrawList::AddClearStencil() {
    UIDrawCommand command;
    command.kind = UIDrawCommand::Kind::ClearStencil;
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(command);
}

}  // namespace engine
