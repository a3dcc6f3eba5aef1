// Building a surface's navigation mesh: collider shapes to triangles, Recast's voxel pipeline, Detour's mesh.

#include "engine/navigation/NavMeshData_local.h"
#include "engine/navigation/NavMeshSurface.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::detail {

namespace {

// collider shapes as triangles

struct TriangleSoup {
    // One flat array, three floats a vertex, as Recast takes it. tris holds three indices into it
    // per triangle and areas one entry per triangle; rasterising takes its triangle count from
    // areas, so the two must grow together.
    std::vector<float> verts;  // x, y, z
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// A closed convex mesh: its vertices and triangles (any winding; the winding is fixed when appended).
struct ConvexMesh {
    std::vector<Vector3> points;
    std::vector<int> tris;
};

// Splits a four-sided face along its a-c diagonal. The corners must be given in order round the
// face; a crossed order would make overlapping triangles and leave a gap.
void Quad(ConvexMesh& mesh, int a, int b, int c, int d) { mesh.tris.insert(mesh.tris.end(), {a, b, c, a, c, d}); }

// Turns a shape into world-space points and triangles. Any kind other than Box or Capsule takes
// the sphere path. Winding is left mixed here because Append corrects it.
ConvexMesh MeshOf(const ColliderShape& shape) {
    ConvexMesh mesh;
    const glm::mat3 basis = glm::mat3_cast(shape.rotation);
    if (shape.kind == ColliderShape::Kind::Box) {
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of the corner number choose the sign on x, y and z: corner 5 is (+,
            // -, +). Neighbouring corners of a face differ in one bit, which is why the quads
            // below run 0, 1, 3, 2 and not 0, 1, 2, 3.
            const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
            mesh.points.push_back(shape.position + basis * (sign * shape.halfExtents));
        }
        Quad(mesh, 0, 1, 3, 2);
        Quad(mesh, 4, 5, 7, 6);
        Quad(mesh, 0, 1, 5, 4);
        Quad(mesh, 2, 3, 7, 6);
        Quad(mesh, 0, 2, 6, 4);
        Quad(mesh, 1, 3, 7, 5);
        return mesh;
    }
    // Spheres and capsules: rings of a rounded shape along its axis, closed by a vertex at each pole.
    constexpr int segments = 12;
    constexpr int ringsPerCap = 3;
    // A sphere is treated as a capsule along y with no straight part, so one loop serves both.
    const int axis = shape.kind == ColliderShape::Kind::Capsule ? shape.axis : 1;
    const float halfHeight = shape.kind == ColliderShape::Kind::Capsule ? shape.halfHeight : 0.0f;
    const Vector3 along = basis[axis];
    const Vector3 u = basis[(axis + 1) % 3];
    const Vector3 v = basis[(axis + 2) % 3];
    mesh.points.push_back(shape.position + along * (halfHeight + shape.radius));
    int rings = 0;
    for (int cap = 0; cap < 2; ++cap) {
        // With three rings per cap the angles from the top pole are 30, 60 and 90 degrees, then
        // 90, 120 and 150. The equator appears twice so a capsule gets its straight side between
        // the two rings; on a sphere they coincide, and Append drops the zero-area triangles
        // between them.
        for (int r = 1; r <= ringsPerCap; ++r) {
            // Top cap from the pole down to the equator, bottom cap from the equator down to the pole.
            const float polar = (cap == 0 ? r : ringsPerCap + r - 1) * (math::pi / 2.0f) / ringsPerCap;
            const float offset = (cap == 0 ? halfHeight : -halfHeight) + shape.radius * std::cos(polar);
            const float ring = shape.radius * std::sin(polar);
            for (int s = 0; s < segments; ++s) {
                const float angle = 2.0f * math::pi * static_cast<float>(s) / segments;
                mesh.points.push_back(shape.position + along * offset +
                                      (u * std::cos(angle) + v * std::sin(angle)) * ring);
            }
            ++rings;
        }
    }
    mesh.points.push_back(shape.position - along * (halfHeight + shape.radius));
    const int bottom = static_cast<int>(mesh.points.size()) - 1;
    // Vertex 0 is the top pole, so ring r starts at 1 + 12r. The remainder closes the ring: at(2,
    // 12) is at(2, 0), vertex 25.
    auto at = [&](int ring, int s) { return 1 + ring * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        mesh.tris.insert(mesh.tris.end(), {0, at(0, s), at(0, s + 1)});
        mesh.tris.insert(mesh.tris.end(), {bottom, at(rings - 1, s + 1), at(rings - 1, s)});
        for (int r = 0; r + 1 < rings; ++r) Quad(mesh, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
    return mesh;
}

// Appends the mesh with outward-facing triangles; flat enough faces of walkable sources are walkable.
void Append(const ConvexMesh& mesh, const Vector3& centre, bool obstacle, float minUp, TriangleSoup& soup) {
    // Mesh indices start at zero, so they are shifted by the number of vertices already in the
    // soup.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& p : mesh.points) soup.verts.insert(soup.verts.end(), {p.x, p.y, p.z});
    for (std::size_t t = 0; t + 2 < mesh.tris.size(); t += 3) {
        int a = mesh.tris[t], b = mesh.tris[t + 1], c = mesh.tris[t + 2];
        const Vector3& pa = mesh.points[static_cast<std::size_t>(a)];
        const Vector3& pb = mesh.points[static_cast<std::size_t>(b)];
        const Vector3& pc = mesh.points[static_cast<std::size_t>(c)];
        Vector3 normal = glm::cross(pb - pa, pc - pa);
        // The cross product's length is twice the triangle's area. Degenerate triangles are
        // skipped before the division below, which would otherwise divide by zero.
        const float length = glm::length(normal);
        if (length < 1e-9f) continue;
        // In a convex mesh around centre, the way from centre to a face points outward. A normal
        // against it means inward winding, so two corners are swapped and the normal is turned
        // too: without that a floor's top could count as facing down and be unwalkable.
        if (glm::dot(normal, (pa + pb + pc) / 3.0f - centre) < 0.0f) {
            std::swap(b, c);
            normal = -normal;
        }
        soup.tris.insert(soup.tris.end(), {base + a, base + b, base + c});
        // The unit normal's y is the cosine of the face's tilt, so a 45 degree limit accepts
        // values from about 0.707 up. Faces that fail stay in the soup as unwalkable solid and
        // still block the space they fill.
        const bool flat = normal.y / length >= minUp;
        soup.areas.push_back(!obstacle && flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }
}

// The outline of the points seen from above (Andrew's monotone chain), as x, y, z triples with y unused.
std::vector<float> Footprint(std::vector<Vector3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o, a, b turn one way in the x-z plane, zero when they are in line. Popping on
    // zero as well removes duplicates, so a level box's eight corners give a four-point outline.
    auto cross = [](const Vector3& o, const Vector3& a, const Vector3& b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector3& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Comes back over the points for the other side, skipping the last one, which is already on
    // the hull. The lower limit stops this pass from popping points of the first.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point again, so that repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> flat;
    for (const Vector3& p : hull) flat.insert(flat.end(), {p.x, 0.0f, p.z});
    return flat;
}

// Recast

class BuildContext final : public rcContext {
public:
    // Passing true turns logging on; with it off, rcContext would not call doLog and failures
    // would carry no detail.
    BuildContext() : rcContext(true) {}
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(std::max(0, length)));
    }
};

// Makes a Recast free function part of the deleter's type, so the pointers below release their
// objects on every early return without storing a function pointer.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

constexpr long maxCells = 4L * 1024 * 1024;  // a grid larger than this is a mistake in the input, not a room

}  // namespace

// Runs the stages in order, each feeding the next, and on failure fills error and returns null. A
// null volume means the colliders' own bounds limit the grid.
std::unique_ptr<NavMeshData> BuildNavMeshData(const NavMeshSurface& s, const std::vector<NavSource>& sources,
                                              const Bounds* volume, std::string& error) {
    // Written as negated comparisons so that NaN fails too. Radius and climb may be zero; height
    // may not.
    if (!(s.agentRadius >= 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentMaxClimb >= 0.0f)) {
        error = "agent radius, height or climb out of range";
        return nullptr;
    }
    // the triangles, and the obstacles' footprints to carve
    TriangleSoup soup;
    // The clamp stops at 89 degrees because at 90 the cosine reaches zero and vertical walls would
    // pass as walkable.
    const float minUp = std::cos(std::clamp(s.agentMaxSlope, 0.0f, 89.0f) * math::deg2Rad);
    struct Carve {
        std::vector<float> outline;
        float bottom, top;
    };
    std::vector<Carve> carves;
    for (const NavSource& source : sources) {
        const ConvexMesh mesh = MeshOf(source.shape);
        Append(mesh, source.shape.position, source.obstacle, minUp, soup);
        // An obstacle goes in twice: as unwalkable triangles above, and as an outline with a
        // height range that is applied once the compact heightfield exists.
        if (source.obstacle) {
            const Bounds b = source.shape.WorldBounds();
            carves.push_back({Footprint(mesh.points), b.min().y, b.max().y});
        }
    }
    if (soup.tris.empty()) {
        error = "no colliders to build from";
        return nullptr;
    }

    // configuration
    rcConfig cfg{};
    // With the default agent (radius 0.5, height 2, climb 0.4) cs is about 0.167 and ch 0.05,
    // which gives a height of 40 cells, a climb of 8 and a radius of 3. Height and radius round up
    // and climb rounds down, so the grid never grants the agent more room or reach than its
    // settings.
    cfg.cs = s.voxelSize > 0.0f ? s.voxelSize : std::max(s.agentRadius / 3.0f, 0.02f);
    cfg.ch = std::min(cfg.cs * 0.5f, 0.05f);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square units become a count of voxel columns: the default 2 is about 72 at that voxel size.
    // Negative settings count as zero.
    cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = cfg.minRegionArea * 4;
    // Detour's polygons have a fixed vertex capacity and its mesh creation refuses larger ones, so
    // Recast is held to the same limit.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const int vertexCount = static_cast<int>(soup.verts.size() / 3);
    rcCalcBounds(soup.verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Intersects the two boxes axis by axis. If they do not meet in x or z, max falls below min,
    // the grid size is not positive and the check below reports it.
    if (volume) {
        for (int i = 0; i < 3; ++i) {
            cfg.bmin[i] = std::max(cfg.bmin[i], volume->min()[i]);
            cfg.bmax[i] = std::min(cfg.bmax[i], volume->max()[i]);
        }
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) {
        error = "nothing inside the volume";
        return nullptr;
    }
    // Checked before anything is allocated for the grid. Width and height are the cell counts
    // along x and z, not the vertical extent.
    if (static_cast<long>(cfg.width) * cfg.height > maxCells) {
        error = "the colliders span " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " voxels; give a volume or a larger voxel size";
        return nullptr;
    }

    // voxels: rasterise, drop what an agent cannot stand on, carve the obstacles, keep the agent's radius off
    BuildContext ctx;
    Heightfield solid(rcAllocHeightfield());
    CompactHeightfield chf(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    PolyMesh polyMesh(rcAllocPolyMesh());
    PolyMeshDetail detailMesh(rcAllocPolyMeshDetail());
    // Reads the context's latest error at the moment of the call, so the message names the step
    // and, when Recast logged one, its reason.
    auto failed = [&](const char* step) {
        error = std::string(step) + " failed" + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return nullptr;
    };
    if (!solid || !chf || !contours || !polyMesh || !detailMesh) return failed("allocation");
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return failed("heightfield");
    }
    if (!rcRasterizeTriangles(&ctx, soup.verts.data(), vertexCount, soup.tris.data(), soup.areas.data(),
                              static_cast<int>(soup.areas.size()), *solid, cfg.walkableClimb)) {
        return failed("rasterising");
    }
    // This filter must run before the ledge filter, whose effect it would otherwise undo. It makes
    // unwalkable spans up to a climb above walkable ones walkable, which lets agents step over
    // kerbs but can also reopen the top of a low obstacle; the carving below closes it again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return failed("compact heightfield");
    }
    // The compact heightfield holds what the later steps need, so the solid one is freed early to
    // lower peak memory.
    solid.reset();
    for (const Carve& carve : carves) {
        // Surfaces within the obstacle's height (one climb either side) under its outline: even a low obstacle
        // such as a water strip is no ground to walk on.
        rcMarkConvexPolyArea(&ctx, carve.outline.data(), static_cast<int>(carve.outline.size() / 3),
                             carve.bottom - s.agentMaxClimb, carve.top + s.agentMaxClimb, RC_NULL_AREA, *chf);
    }
    // Has to follow the carving: erosion shrinks walkable ground away from unwalkable cells, and
    // carving afterwards would leave paths running right along an obstacle's edge.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return failed("erosion");

    // regions, outlines, polygons
    if (!rcBuildDistanceField(&ctx, *chf)) return failed("distance field");
    // Works from the distance field just built. The border is 0 because the whole surface is one
    // tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return failed("regions");
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return failed("contours");
    }
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh)) return failed("polygon mesh");
    // Samples surface heights from the compact heightfield, which therefore has to live until this
    // point.
    if (!rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detailMesh)) {
        return failed("detail mesh");
    }
    // Caught here because Detour refuses an empty mesh and its failure would be reported under a
    // misleading message.
    if (polyMesh->npolys == 0) {
        error = "nothing walkable (no flat ground wide enough for the agent)";
        return nullptr;
    }
    for (int i = 0; i < polyMesh->npolys; ++i) {
        // Read the area before overwriting it: Recast's walkable id becomes area 0, and the flag
        // alone carries walkability into queries.
        const bool walkable = polyMesh->areas[i] == RC_WALKABLE_AREA;
        polyMesh->areas[i] = 0;
        polyMesh->flags[i] = walkable ? walkableFlag : 0;
    }

    // Detour's mesh and its query object
    dtNavMeshCreateParams params{};
    // These pointers borrow Recast's arrays; Detour copies them into its own block, so the Recast
    // objects may go when this function returns.
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // World units here, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour's box searches, such as finding the nearest polygon, skip most of the
    // tile.
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "Detour mesh data could not be made (too many vertices?)";
        return nullptr;
    }
    auto data = std::make_unique<NavMeshData>();
    data->mesh = dtAllocNavMesh();
    data->query = dtAllocNavMeshQuery();
    if (!data->mesh || !data->query) {
        dtFree(navData);
        error = "out of memory";
        return nullptr;
    }
    // The flag hands navData to the mesh, but only once init succeeds; until then it has to be
    // freed here. Later failures leave it to NavMeshData's destructor, which frees the mesh.
    if (dtStatusFailed(data->mesh->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        error = "Detour mesh init failed";
        return nullptr;
    }
    // The number caps the search nodes of one query; a search that runs out ends with a partial
    // path.
    if (dtStatusFailed(data->query->init(data->mesh, 2048))) {
        error = "Detour query init failed";
        return nullptr;
    }
    // The default agent gets half extents 1, 2, 1; the floor of 1 keeps small agents from missing
    // the mesh when slightly off it.
    const float across = std::max(1.0f, s.agentRadius * 2.0f);
    data->searchExtents[0] = across;
    data->searchExtents[1] = std::max(s.agentHeight, 1.0f);
    data->searchExtents[2] = across;
    return data;
}

}  // namespace engine::detail
