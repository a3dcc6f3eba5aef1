#pragma once
// Triangle meshes. The world is drawn from primitive shapes (box, sphere, capsule, cylinder, cone, plane, quad),
// made once and shared; code may also build its own meshes.
//
// Winding: seen from the outside a front face runs clockwise (the world is left-handed: x right, y up, z forward),
// which is the same as cross(b - a, c - a) pointing outwards.
// Primitive sizes: box 1 x 1 x 1; sphere diameter 1; capsule and cylinder 2 high along y with radius 0.5; cone 1
// high along y with base radius 0.5 at y = 0; plane 10 x 10 on xz facing +y; quad 1 x 1 on xy facing -z. All are
// centred on the origin except the cone.

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveType : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// Name in templates ("Box", "Cube", "Sphere", ...) to the type; none for an unknown name.
[[nodiscard]] std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);
[[nodiscard]] std::string_view PrimitiveName(PrimitiveType type);

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // The shared mesh of a primitive.
    static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);

    [[nodiscard]] const std::vector<MeshVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& indices() const { return indices_; }
    [[nodiscard]] const Bounds& bounds() const { return bounds_; }
    [[nodiscard]] std::uint64_t id() const { return id_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t id_;
};

}  // namespace engine
