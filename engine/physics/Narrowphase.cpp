#include "engine/physics/Narrowphase.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float epsilon = 1e-7f;
constexpr int maxSweepSteps = 32;

Vector3 Perpendicular(const Vector3& v) {
    const Vector3 other = std::abs(v.x) < 0.6f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 p = glm::cross(v, other);
    const float length = glm::length(p);
    return length > epsilon ? p / length : Vector3(0, 1, 0);
}

// Closest points of segments [p0, p1] and [q0, q1] (either may be a single point).
void ClosestOnSegments(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1, Vector3& onP,
                       Vector3& onQ) {
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= epsilon && e <= epsilon) {
        // two points
    } else if (a <= epsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= epsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > epsilon ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

Proximity SweptSpheres(const Convex& a, const Convex& b) {
    Vector3 onA, onB;
    ClosestOnSegments(a.p0, a.p1, b.p0, b.p1, onA, onB);
    const Vector3 between = onA - onB;
    const float length = glm::length(between);
    Proximity result;
    if (length > epsilon) {
        result.normal = between / length;
    } else {
        // Cores cross: across both cores, else apart from centre to centre, else any way.
        const Vector3 across = glm::cross(a.p1 - a.p0, b.p1 - b.p0);
        const Vector3 apart = a.center - b.center;
        if (glm::length(across) > epsilon)
            result.normal = glm::normalize(across);
        else if (glm::length(apart) > epsilon)
            result.normal = glm::normalize(apart);
        else
            result.normal = glm::length(b.p1 - b.p0) > epsilon ? Perpendicular(b.p1 - b.p0) : Vector3(1, 0, 0);
    }
    result.distance = length - a.radius - b.radius;
    result.point = onB + result.normal * b.radius;
    return result;
}

// A segment against a box, both in the box's frame (box centred at the origin with half extents `h`).
struct SegmentBoxResult {
    float coreDistance;  // segment to box; negative: penetration depth of the segment
    Vector3 normal;      // from the box towards the segment
    Vector3 onBox;
    Vector3 onSegment;
};

bool SegmentCrossesBox(const Vector3& p0, const Vector3& d, const Vector3& h) {
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < epsilon) {
            if (std::abs(p0[i]) > h[i]) return false;
            continue;
        }
        float ta = (-h[i] - p0[i]) / d[i], tb = (h[i] - p0[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

SegmentBoxResult SegmentInsideBox(const Vector3& p0, const Vector3& p1, const Vector3& h) {
    // Separating axes of a segment and a box: the box's faces and the segment crossed with the box's edges.
    // The axis needing the smallest push is the shortest way out.
    const Vector3 d = p1 - p0;
    float best = std::numeric_limits<float>::max();
    SegmentBoxResult result{0.0f, Vector3(0, 1, 0), Vector3(0.0f), p0};
    auto test = [&](Vector3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-5f) return;
        axis /= length;
        const float reach = glm::dot(h, glm::abs(axis));
        const float s0 = glm::dot(p0, axis), s1 = glm::dot(p1, axis);
        const float up = reach - std::min(s0, s1);    // push along +axis
        const float down = std::max(s0, s1) + reach;  // push along -axis
        if (up < best) {
            best = up;
            result.normal = axis;
            result.onSegment = s0 <= s1 ? p0 : p1;
        }
        if (down < best) {
            best = down;
            result.normal = -axis;
            result.onSegment = s0 >= s1 ? p0 : p1;
        }
    };
    for (int i = 0; i < 3; ++i) {
        Vector3 e(0.0f);
        e[i] = 1.0f;
        test(e);
    }
    for (int i = 0; i < 3; ++i) {
        Vector3 e(0.0f);
        e[i] = 1.0f;
        test(glm::cross(d, e));
    }
    result.coreDistance = -best;
    result.onBox = result.onSegment + result.normal * best;
    return result;
}

SegmentBoxResult SegmentOutsideBox(const Vector3& p0, const Vector3& p1, const Vector3& h) {
    // Squared distance to the box along the segment is convex and quadratic between the parameters where the
    // segment crosses a face plane: minimise each piece.
    const Vector3 d = p1 - p0;
    float cuts[8];
    int count = 0;
    cuts[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < epsilon) continue;
        for (const float side : {-h[i], h[i]}) {
            const float t = (side - p0[i]) / d[i];
            if (!(t > 0.0f && t < 1.0f)) continue;
            int at = count++;  // insertion keeps the (at most eight) cuts sorted
            for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    cuts[count++] = 1.0f;
    float bestT = 0.0f, bestValue = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < count; ++k) {
        const float from = cuts[k], to = cuts[k + 1];
        const float middle = 0.5f * (from + to);
        float qa = 0.0f, qb = 0.0f, qc = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float v = p0[i] + middle * d[i];
            float c;
            if (v < -h[i])
                c = p0[i] + h[i];
            else if (v > h[i])
                c = p0[i] - h[i];
            else
                continue;
            qa += d[i] * d[i];
            qb += 2.0f * d[i] * c;
            qc += c * c;
        }
        const float t = qa > epsilon ? std::clamp(-qb / (2.0f * qa), from, to) : from;
        const float value = (qa * t + qb) * t + qc;
        if (value < bestValue) {
            bestValue = value;
            bestT = t;
        }
    }
    SegmentBoxResult result;
    result.onSegment = p0 + d * bestT;
    result.onBox = glm::clamp(result.onSegment, -h, h);
    const Vector3 between = result.onSegment - result.onBox;
    result.coreDistance = glm::length(between);
    result.normal = result.coreDistance > epsilon ? between / result.coreDistance : Vector3(0, 1, 0);
    return result;
}

// Swept sphere `s` against box `box`: normal from the box towards the swept sphere.
Proximity SphereAgainstBox(const Convex& s, const Convex& box, Vector3& onCore) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const Vector3 p0 = toLocal * (s.p0 - box.center);
    const Vector3 p1 = toLocal * (s.p1 - box.center);
    SegmentBoxResult r{};
    bool inside = SegmentCrossesBox(p0, p1 - p0, box.half);
    if (!inside) {
        r = SegmentOutsideBox(p0, p1, box.half);
        inside = r.coreDistance <= epsilon;  // on the surface: no direction from the gap, take the way out
    }
    if (inside) r = SegmentInsideBox(p0, p1, box.half);
    Proximity result;
    result.distance = r.coreDistance - s.radius;
    result.normal = box.axes * r.normal;
    result.point = box.center + box.axes * r.onBox;
    onCore = box.center + box.axes * r.onSegment;
    return result;
}

Proximity BoxAgainstBox(const Convex& a, const Convex& b) {
    // Separating axes: the largest gap (or the smallest overlap) and its axis.
    const Vector3 offset = a.center - b.center;
    float best = -std::numeric_limits<float>::max();
    Vector3 normal(0, 1, 0);
    auto test = [&](Vector3 axis, float bias) {
        const float length = glm::length(axis);
        if (length < 1e-5f) return;
        axis /= length;
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reach += a.half[i] * std::abs(glm::dot(axis, a.axes[i])) + b.half[i] * std::abs(glm::dot(axis, b.axes[i]));
        }
        const float along = glm::dot(offset, axis);
        const float gap = std::abs(along) - reach - bias;  // edge axes must win clearly over face axes
        if (gap > best) {
            best = gap;
            normal = along >= 0.0f ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i) test(a.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i) test(b.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) test(glm::cross(a.axes[i], b.axes[j]), 1e-5f);
    }
    Proximity result;
    result.distance = best;
    result.normal = normal;
    // A contact point: A's centre brought into B, then onto B's surface towards A.
    const glm::mat3 toLocal = glm::transpose(b.axes);
    const Vector3 inside = glm::clamp(toLocal * offset, -b.half, b.half);
    result.point = b.center + b.axes * inside;
    return result;
}

}  // namespace

Convex Convex::From(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return Box(shape.position, shape.rotation, shape.halfExtents);
        case ColliderShape::Kind::Sphere:
            return Sphere(shape.position, shape.radius);
        case ColliderShape::Kind::Capsule: {
            Vector3 axis(0.0f);
            axis[shape.axis] = shape.halfHeight;
            const Vector3 tip = shape.rotation * axis;
            Convex c = Sphere(shape.position, shape.radius);
            c.p0 = shape.position - tip;
            c.p1 = shape.position + tip;
            return c;
        }
    }
    return Point(shape.position);
}

Convex Convex::Sphere(const Vector3& at, float radius) {
    Convex c;
    c.center = at;
    c.p0 = c.p1 = at;
    c.radius = radius;
    return c;
}

Convex Convex::Box(const Vector3& at, const Quaternion& rotation, const Vector3& halfExtents) {
    Convex c;
    c.isBox = true;
    c.center = at;
    c.axes = glm::mat3_cast(rotation);
    c.half = halfExtents;
    return c;
}

Convex Convex::Moved(const Vector3& offset) const {
    Convex c = *this;
    c.center += offset;
    c.p0 += offset;
    c.p1 += offset;
    return c;
}

Proximity Measure(const Convex& a, const Convex& b) {
    if (a.isBox && b.isBox) return BoxAgainstBox(a, b);
    if (!a.isBox && !b.isBox) return SweptSpheres(a, b);
    Vector3 onCore;
    if (!a.isBox) return SphereAgainstBox(a, b, onCore);
    // A box against a swept sphere: measured from the sphere's side, then turned round.
    Proximity result = SphereAgainstBox(b, a, onCore);
    result.normal = -result.normal;
    result.point = onCore + result.normal * b.radius;
    return result;
}

bool Sweep(const Convex& a, const Vector3& motion, const Convex& b, float skin, float& fraction, Proximity& at) {
    // Newton's method on the distance along the motion: the distance is convex in the fraction, so each step
    // lands at or before the first contact and a rising distance never falls again.
    float t = 0.0f;
    Proximity p = Measure(a, b);
    for (int step = 0; step < maxSweepSteps; ++step) {
        const float slope = glm::dot(motion, p.normal);
        if (p.distance <= skin) {
            if (step == 0 && slope >= 0.0f) return false;
            fraction = t;
            at = p;
            return true;
        }
        if (slope >= -epsilon) return false;
        t += (p.distance - skin) / -slope;
        if (t > 1.0f) return false;
        p = Measure(a.Moved(motion * t), b);
    }
    if (p.distance > skin * 4.0f) return false;
    fraction = t;
    at = p;
    return true;
}

}  // namespace engine::detail
