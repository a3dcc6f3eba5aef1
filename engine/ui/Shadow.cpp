/*
 * Rebuilds a graphic's mesh with tinted, shifted copies of its triangles in front of the originals
 * in the stream, so that the originals are drawn on top. Both effects read the stream into shared
 * scratch buffers, append the copies and then the originals, and write the result back.
 */
#include "engine/ui/Shadow.h"

namespace engine {

namespace {
// The mesh as a triangle stream and its copies, reused by every rebuild (the UI runs on the main thread): a mesh
// rebuilt each frame allocates nothing once these have grown.
struct Scratch {
    std::vector<UIVertex> stream, out;
};
// Clearing keeps the capacity. Each call empties what the previous one returned, so two users must
// not overlap.
Scratch& Buffers() {
    static Scratch scratch;
    scratch.stream.clear();
    scratch.out.clear();
    return scratch;
}
}  // namespace

bool Shadow::ConsumeEffectChange() {
    // A new field that affects the mesh must join this tuple and the type of seen_, or its changes
    // go unnoticed.
    return UpdateSnapshot(seen_, std::tuple(effectColor.r, effectColor.g, effectColor.b, effectColor.a,
                                            effectDistance.x, effectDistance.y, useGraphicAlpha));
}

void Shadow::AddCopy(const std::vector<UIVertex>& original, std::vector<UIVertex>& out, const Vector2& offset) const {
    // The two vectors must differ, since push_back could move the storage being read. With
    // useGraphicAlpha, an effect alpha of 0.5 on a vertex alpha of 0.5 gives 0.25.
    for (UIVertex v : original) {
        v.position.x += offset.x;
        v.position.y += offset.y;
        const float alpha = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        v.color = {effectColor.r, effectColor.g, effectColor.b, alpha};
        out.push_back(v);
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& [stream, out] = Buffers();
    vh.GetUIVertexStream(stream);
    AddCopy(stream, out, effectDistance);
    out.insert(out.end(), stream.begin(), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    auto& [stream, out] = Buffers();
    vh.GetUIVertexStream(stream);
    // Four copies plus the original.
    out.reserve(stream.size() * 5);
    const Vector2 d = effectDistance;
    for (const Vector2& offset : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)}) {
        AddCopy(stream, out, offset);
    }
    out.insert(out.end(), stream.begin(), stream.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
}

}  // namespace engine
