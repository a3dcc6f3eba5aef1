#pragma once
// A mesh drawn with the renderer's material at the object's transform: one of the primitive shapes by default,
// or a mesh made by code.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    // A mesh made by code; replaces the primitive while set.
    std::shared_ptr<const Mesh> customMesh;

    [[nodiscard]] const Mesh& currentMesh() const;
    [[nodiscard]] Bounds worldBounds() const override;
    void Collect(PassBuilder& pass) override;
};

// Templates: "mesh": "Capsule" (or "Box"/"Cube", "Sphere", "Cylinder", "Cone", "Plane", "Quad").
template <>
struct FieldCodec<PrimitiveType> {
    static void Read(const nlohmann::json& j, PrimitiveType& value, TemplateReadContext& ctx);
    static void Copy(PrimitiveType& dst, const PrimitiveType& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const PrimitiveType& value, const TemplateWriteContext&) {
        return std::string(PrimitiveName(value));
    }
    static std::vector<std::string> Choices() {
        return {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
    }
};

}  // namespace engine
