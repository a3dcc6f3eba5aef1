/*
 * Answers nearest-point and path queries over the listed surfaces' Detour meshes and draws their
 * polygon edges. Both queries set the filter from the area mask, try each surface through
 * FindNearest and keep the closest; a path then stays on the mesh chosen for its start. Surfaces
 * are held by plain pointer and must have data_ while listed. The filter and buffers are shared,
 * so queries on one world must not overlap.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/core/DebugLines.h"
#include "engine/navigation/NavMeshData_local.h"
#include "engine/navigation/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using detail::NavMeshData;

// Defined here so the header needs no Detour types. A route of more than 512 polygons is cut at
// that length and so ends as a partial path.
struct NavigationWorld::Scratch {
    static constexpr int maxPolys = 512;
    static constexpr int maxCorners = 256;
    dtPolyRef polys[maxPolys];
    float corners[maxCorners * 3];
    unsigned char cornerFlags[maxCorners];
    dtPolyRef cornerPolys[maxCorners];
    dtQueryFilter filter;
};

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Area masks select polygons by flag: every polygon is area 0 and carries the walkable flag.
void SetMask(dtQueryFilter& filter, int areaMask) {
    // Bit 0 stands for the single area in use: masks 1 and -1 admit the mesh, while mask 2 leaves
    // no flag to match and finds nothing.
    filter.setIncludeFlags((areaMask & 1) ? detail::walkableFlag : 0);
    filter.setExcludeFlags(0);
}

// Polygon 0 means nothing was found, and the infinite distance lets the first real result win.
struct Nearest {
    const NavMeshData* data = nullptr;
    dtPolyRef polygon = 0;
    Vector3 point{0.0f};
    float distance = std::numeric_limits<float>::infinity();
};

Nearest FindNearest(const NavMeshData& data, const Vector3& at, const float* extents, const dtQueryFilter& filter) {
    Nearest nearest;
    float point[3];
    dtPolyRef polygon = 0;
    // Passing &at.x relies on the vector's three floats lying side by side. Detour also reports
    // success when the box holds no polygon, hence the second test.
    if (dtStatusFailed(data.query->findNearestPoly(&at.x, extents, &filter, &polygon, point)) || !polygon) {
        return nearest;
    }
    nearest.data = &data;
    nearest.polygon = polygon;
    nearest.point = Vector3(point[0], point[1], point[2]);
    nearest.distance = glm::distance(at, nearest.point);
    return nearest;
}

}  // namespace

NavigationWorld::NavigationWorld(Scene& /*scene*/) : scratch_(std::make_unique<Scratch>()) {
    order = -90;  // after physics, before the renderer (debug lines)
}

NavigationWorld::~NavigationWorld() {
    // Surfaces can outlive the world; clearing the flag keeps them from trying to leave it later.
    for (NavMeshSurface* surface : surfaces_) surface->registered_ = false;
}

void NavigationWorld::Add(NavMeshSurface& surface) {
    // Refuses a surface without a mesh or already listed, which upholds what the queries rely on.
    if (surface.registered_ || !surface.data_) return;
    surfaces_.push_back(&surface);
    surface.registered_ = true;
}

void NavigationWorld::Remove(NavMeshSurface& surface) {
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), &surface), surfaces_.end());
    surface.registered_ = false;
}

bool NavigationWorld::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    // Reset first, so a failed query leaves no result from an earlier one.
    hit = NavMeshHit{};
    if (!Finite(sourcePosition) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    SetMask(scratch_->filter, areaMask);
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Nearest best;
    for (const NavMeshSurface* surface : surfaces_) {
        const Nearest found = FindNearest(*surface->data_, sourcePosition, extents, scratch_->filter);
        // The search box reaches further at its corners than maxDistance, so the true distance is
        // checked: with a limit of 2, a point 1.9 away on both x and z is inside the box but about
        // 2.69 off, and is rejected.
        if (found.polygon && found.distance <= maxDistance && found.distance < best.distance) best = found;
    }
    if (!best.polygon) return false;
    hit.position = best.point;
    hit.distance = best.distance;
    hit.mask = 1;
    hit.hit = true;
    return true;
}

bool NavigationWorld::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                                    NavMeshPath& path) {
    path.corners_.clear();
    path.status_ = NavMeshPathStatus::PathInvalid;
    if (!Finite(sourcePosition) || !Finite(targetPosition)) return false;
    Scratch& s = *scratch_;
    SetMask(s.filter, areaMask);

    // the mesh nearest to the start, and both ends on it
    Nearest start;
    for (const NavMeshSurface* surface : surfaces_) {
        const Nearest found = FindNearest(*surface->data_, sourcePosition, surface->data_->searchExtents, s.filter);
        if (found.polygon && found.distance < start.distance) start = found;
    }
    if (!start.polygon) return false;
    const NavMeshData& data = *start.data;
    // The target is sought on the start's mesh alone, so one that lies only on another surface's
    // mesh leaves the path invalid.
    const Nearest end = FindNearest(data, targetPosition, data.searchExtents, s.filter);
    if (!end.polygon) return false;

    // the polygons between them, then the corners along them
    int polygonCount = 0;
    const dtStatus status = data.query->findPath(start.polygon, end.polygon, &start.point.x, &end.point.x, &s.filter,
                                                 s.polys, &polygonCount, Scratch::maxPolys);
    if (dtStatusFailed(status) || polygonCount == 0) return false;
    // Either sign is enough: the route stops at another polygon than the target's, or Detour flags
    // the result as partial.
    const bool partial = s.polys[polygonCount - 1] != end.polygon || dtStatusDetail(status, DT_PARTIAL_RESULT);
    Vector3 goal = end.point;
    if (partial) {
        // The search stops at the polygon it judged nearest; the path may pass nearer the target on the way
        // there: end at the nearest point of any polygon on it.
        float best = std::numeric_limits<float>::infinity();
        // Polygons past the best one are dropped so that the goal lies in the last polygon handed
        // to findStraightPath. If the third of five is nearest, keep becomes 3; on a tie the
        // earlier polygon wins.
        int keep = polygonCount;
        for (int i = 0; i < polygonCount; ++i) {
            float closest[3];
            if (dtStatusFailed(data.query->closestPointOnPoly(s.polys[i], &end.point.x, closest, nullptr))) continue;
            const Vector3 point(closest[0], closest[1], closest[2]);
            const float distance = glm::distance(point, end.point);
            if (distance < best) {
                best = distance;
                goal = point;
                keep = i + 1;
            }
        }
        polygonCount = keep;
    }
    int cornerCount = 0;
    // Pulls the route tight through the polygons' shared edges, leaving points where it has to
    // turn plus both ends.
    if (dtStatusFailed(data.query->findStraightPath(&start.point.x, &goal.x, s.polys, polygonCount, s.corners,
                                                    s.cornerFlags, s.cornerPolys, &cornerCount, Scratch::maxCorners)) ||
        cornerCount == 0) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners_.emplace_back(s.corners[i * 3], s.corners[i * 3 + 1], s.corners[i * 3 + 2]);
    }
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavigationWorld::DrawDebug(DebugLineSink& sink) const {
    const Color inner(0.3f, 0.6f, 1.0f, 0.5f);
    const Color border(0.1f, 0.3f, 1.0f, 1.0f);
    for (const NavMeshSurface* surface : surfaces_) {
        const dtNavMesh& mesh = *surface->data_->mesh;
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            // Tile slots may be empty, and those have no header.
            if (!tile || !tile->header) continue;
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
                for (int v = 0; v < poly.vertCount; ++v) {
                    const float* a = &tile->verts[poly.verts[v] * 3];
                    // The remainder joins the last vertex back to the first. A zero in neis marks
                    // an edge with no neighbour, drawn in the border colour; an edge shared by two
                    // polygons is drawn once from each.
                    const float* b = &tile->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
                    sink.DrawLine(DebugLayer::NavMesh, Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2]),
                                  poly.neis[v] ? inner : border);
                }
            }
        }
    }
}

void NavigationWorld::Render() {
    // Without a sink for this layer the meshes are not walked at all.
    if (DebugLineSink* sink = DebugLines::For(DebugLayer::NavMesh)) DrawDebug(*sink);
}

}  // namespace engine
