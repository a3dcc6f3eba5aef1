/*
 * Builds the primitive shapes as vertex and index lists and wraps them in immutable meshes. Each
 * Make function fills a MeshBuilder from surfaces of revolution, discs and flat faces, and Build
 * moves the lists into a Mesh, which works out its bounds and takes an id. Primitive builds the
 * whole set on its first call and hands out shared pointers from then on. The name functions
 * translate between template text and the enum.
 */
#include "engine/render/Mesh.h"

#include "engine/render/RenderDevice.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {

namespace {

// Counts up with each constructed mesh, so an id is not handed out again after its mesh is
// destroyed.
std::uint64_t nextMeshId = 1;

// One point of the outline that Revolve spins about y; a radius of 0 puts the whole ring on the
// axis.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;  // (outward radial, up)
    float v;
};

class MeshBuilder {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv) {
        vertices.push_back({position, normal, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    // A triangle facing the side its vertex normals point to (clockwise seen from there); slivers are dropped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const Vector3 n = glm::cross(pb - pa, pc - pa);
        // Where a ring shrinks to the axis, as at a sphere's pole or a cone's tip, one triangle of
        // each quad has no area and ends here.
        if (glm::dot(n, n) < 1e-14f) return;
        const Vector3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // The vertex normals decide the winding, so callers may pass the corners in either
        // direction.
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // The corners must follow each other around the edge, since the quad is split along a to c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A surface of revolution about y through the profile points (bottom to top).
    void Revolve(const std::vector<ProfilePoint>& profile, int segments) {
        // Indices count from here, so a surface can be added to a builder that already holds
        // others.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // The seam column is doubled: both ends lie at the same place but carry u = 0 and u = 1,
        // so the texture closes without running backwards. 32 segments give 33 vertices per ring.
        const int columns = segments + 1;
        for (const ProfilePoint& p : profile) {
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                Add({p.radius * c, p.y, p.radius * sn},
                    glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * sn)),
                    {static_cast<float>(s) / static_cast<float>(segments), p.v});
            }
        }
        // Written as ring + 1 because the size is unsigned: size() - 1 would wrap around for an
        // empty profile.
        for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
            for (int s = 0; s < segments; ++s) {
                const auto i0 = first + static_cast<std::uint32_t>(ring * columns + s);
                const auto i1 = i0 + static_cast<std::uint32_t>(columns);
                Quad(i0, i1, i1 + 1, i0 + 1);
            }
        }
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float radius, float y, float facing, int segments) {
        const Vector3 normal(0, facing, 0);
        const std::uint32_t center = Add({0, y, 0}, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * math::pi * static_cast<float>(s) / static_cast<float>(segments);
            // Maps the disc to the circle inscribed in the unit texture square, around the
            // centre's (0.5, 0.5).
            Add({radius * std::cos(a), y, radius * std::sin(a)}, normal,
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s) Triangle(center, first + s, first + s + 1);
    }

    // A flat rectangle: corner + u * [0,1] + v * [0,1].
    void Face(Vector3 corner, Vector3 u, Vector3 v, Vector3 normal) {
        const std::uint32_t a = Add(corner, normal, {0, 0});
        const std::uint32_t b = Add(corner + v, normal, {0, 1});
        const std::uint32_t c = Add(corner + u + v, normal, {1, 1});
        const std::uint32_t d = Add(corner + u, normal, {1, 0});
        Quad(a, b, c, d);
    }

    std::shared_ptr<const Mesh> Build() {
        // Moves the lists out, so a builder makes one mesh and is then used up.
        return std::make_shared<const Mesh>(std::move(vertices), std::move(indices));
    }
};

constexpr int roundSegments = 32;  // around the circumference of round primitives

// Samples an arc of radius 0.5 as steps + 1 points, so steps must be above zero. Angles are
// measured from the horizontal: -pi/2 is the lowest point, 0 the widest ring, pi/2 the top. The
// normal is the direction from the arc's centre, and v runs evenly from v0 to v1.
std::vector<ProfilePoint> Hemisphere(float centerY, float fromAngle, float toAngle, int steps, float v0, float v1) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float phi = fromAngle + (toAngle - fromAngle) * t;
        points.push_back(
            {0.5f * std::cos(phi), centerY + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}, v0 + (v1 - v0) * t});
    }
    return points;
}

std::shared_ptr<const Mesh> MakeBox() {
    MeshBuilder b;
    const float h = 0.5f;
    // Each face brings four vertices of its own, 24 in all, because faces meeting at a corner need
    // different normals there.
    b.Face({h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    b.Face({-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    b.Face({-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    b.Face({-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    b.Face({h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    b.Face({-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return b.Build();
}

std::shared_ptr<const Mesh> MakeSphere() {
    MeshBuilder b;
    // Half as many steps from pole to pole as around gives 11.25 degrees both ways.
    b.Revolve(Hemisphere(0.0f, -math::pi / 2, math::pi / 2, roundSegments / 2, 0, 1), roundSegments);
    return b.Build();
}

std::shared_ptr<const Mesh> MakeCapsule() {
    MeshBuilder b;
    // The lower arc ends at y = -0.5 and the upper one starts at y = 0.5 with the same radius, so
    // the band Revolve puts between these two rings is the straight side, with v from 0.25 to
    // 0.75.
    auto profile = Hemisphere(-0.5f, -math::pi / 2, 0.0f, roundSegments / 4, 0.0f, 0.25f);
    const auto top = Hemisphere(0.5f, 0.0f, math::pi / 2, roundSegments / 4, 0.75f, 1.0f);
    profile.insert(profile.end(), top.begin(), top.end());
    b.Revolve(profile, roundSegments);
    return b.Build();
}

std::shared_ptr<const Mesh> MakeCylinder() {
    MeshBuilder b;
    b.Revolve({{0.5f, -1.0f, {1, 0}, 0}, {0.5f, 1.0f, {1, 0}, 1}}, roundSegments);
    // The caps add their own rim vertices with vertical normals instead of reusing the side's,
    // which keeps the edge sharp in shading.
    b.Disc(0.5f, 1.0f, 1.0f, roundSegments);
    b.Disc(0.5f, -1.0f, -1.0f, roundSegments);
    return b.Build();
}

std::shared_ptr<const Mesh> MakeCone() {
    MeshBuilder b;
    // The side goes 0.5 inwards over a height of 1, along (-0.5, 1); (1, 0.5) is perpendicular to
    // that.
    const Vector2 slope = glm::normalize(Vector2(1.0f, 0.5f));
    b.Revolve({{0.5f, 0.0f, slope, 0}, {0.0f, 1.0f, slope, 1}}, roundSegments);
    b.Disc(0.5f, 0.0f, -1.0f, roundSegments);
    return b.Build();
}

std::shared_ptr<const Mesh> MakePlane() {
    MeshBuilder b;
    b.Face({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
    return b.Build();
}

std::shared_ptr<const Mesh> MakeQuad() {
    MeshBuilder b;
    b.Face({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return b.Build();
}

}  // namespace

// Matching is exact, including case. "Cube" is an alias, so PrimitiveName turns it back into
// "Box".
std::optional<PrimitiveType> PrimitiveFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 8> names{{
        {"Box", PrimitiveType::Box},
        {"Cube", PrimitiveType::Box},
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    for (const auto& [key, type] : names) {
        if (key == name) return type;
    }
    return std::nullopt;
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached only by a value outside the enum.
    return "Box";
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId++) {
    // Without vertices the corners below would keep their extreme start values, so bounds_ stays
    // at its default.
    if (vertices_.empty()) return;
    // Starts inside out, so the first vertex sets both corners.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const MeshVertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

Mesh::~Mesh() { detail::NotifyMeshDestroyed(id_); }

const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
    // The order must follow PrimitiveType, whose value is the index below; a new type needs its
    // entry at the same position.
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes{
        MakeBox(), MakeSphere(), MakeCapsule(), MakeCylinder(), MakeCone(), MakePlane(), MakeQuad(),
    };
    return meshes[static_cast<std::size_t>(type)];
}

}  // namespace engine
