/*
 * Checks Measure and Sweep on bare convex shapes, with no scene, against answers worked out by
 * hand. Each test walks a table of labelled cases. Measure must give the signed gap and the normal
 * pointing from the second shape to the first, and the same gap with the normal reversed when the
 * shapes are swapped. Sweep must tell whether a moving shape meets a still one, at what fraction
 * of the motion, and with what gap and normal at that place.
 */
#include "engine/physics/Narrowphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::detail {
namespace {

// Starts from a sphere at the midpoint and then spreads its two core points to a and b, so the
// radius counts beyond both ends: from y 0 to 3 with radius 0.5 it reaches from -0.5 to 3.5.
Convex Capsule(const Vector3& a, const Vector3& b, float radius) {
    Convex c = Convex::Sphere((a + b) * 0.5f, radius);
    c.p0 = a;
    c.p1 = b;
    return c;
}

// Takes half extents, so {1, 1, 1} is a box 2 wide; the yaw is in degrees about the y axis.
Convex Box(const Vector3& at, const Vector3& half, float yaw = 0.0f) {
    return Convex::Box(at, math::Euler(0.0f, yaw, 0.0f), half);
}

struct MeasureCase {
    const char* label;
    Convex a, b;
    // Negative when the shapes overlap: the depth along the normal that would part them.
    float distance;
    Vector3 normal;  // from b towards a
};

TEST(Narrowphase, MeasuresDistancesAndPenetrationsExactly) {
    // A box of half extent 1 turned by 45 degrees reaches this far along x, so a capsule of radius
    // 0.5 at x 2 is 2 - r2 - 0.5 away, about 0.09.
    const float r2 = std::sqrt(2.0f);
    // clang-format off
    const std::vector<MeasureCase> cases = {
        {"spheres apart", Convex::Sphere({3, 0, 0}, 1), Convex::Sphere({0, 0, 0}, 0.5f), 1.5f, {1, 0, 0}},
        {"spheres overlapping", Convex::Sphere({1, 0, 0}, 1), Convex::Sphere({0, 0, 0}, 0.5f), -0.5f, {1, 0, 0}},
        {"sphere beside a capsule's middle", Convex::Sphere({0, 1, 2}, 0.5f), Capsule({0, 0, 0}, {0, 3, 0}, 0.5f), 1.0f,
         {0, 0, 1}},
        {"sphere over a capsule's end", Convex::Sphere({0, 5, 0}, 0.5f), Capsule({0, 0, 0}, {0, 3, 0}, 0.5f), 1.0f,
         {0, 1, 0}},
        {"parallel capsules", Capsule({2, 0, 0}, {2, 2, 0}, 0.5f), Capsule({0, 1, 0}, {0, 4, 0}, 0.5f), 1.0f,
         {1, 0, 0}},
        {"crossed capsules", Capsule({-1, 1, 0}, {1, 1, 0}, 0.25f), Capsule({0, 0, -1}, {0, 0, 1}, 0.25f), 0.5f,
         {0, 1, 0}},
        {"sphere off a box face", Convex::Sphere({0, 0, 3}, 1), Box({0, 0, 0}, {1, 1, 1}), 1.0f, {0, 0, 1}},
        {"sphere off a box corner", Convex::Sphere({2, 2, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), r2 - 0.5f,
         {1 / r2, 1 / r2, 0}},
        {"sphere centre inside a box", Convex::Sphere({0.8f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), -0.7f,
         {1, 0, 0}},
        {"capsule lying on a box", Capsule({-3, 1.5f, 0}, {3, 1.5f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), 0.0f,
         {0, 1, 0}},
        {"capsule core through a box", Capsule({-3, 0.9f, 0}, {3, 0.9f, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), -0.6f,
         {0, 1, 0}},
        {"capsule beside a turned box", Capsule({2, -1, 0}, {2, 1, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}, 45), 1.5f - r2,
         {1, 0, 0}},
        {"box a face apart from a box", Box({3, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}), 1.0f, {1, 0, 0}},
        {"boxes overlapping", Box({1.5f, 0.2f, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}), -0.5f, {1, 0, 0}},
        {"box against a turned box", Box({3, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}, 45), 2.0f - r2,
         {1, 0, 0}},
        {"box seen from a capsule's side", Box({0, 0, 3}, {1, 1, 1}), Capsule({0, -2, 0}, {0, 2, 0}, 0.5f), 1.5f,
         {0, 0, 1}},
    };
    // clang-format on
    for (const MeasureCase& c : cases) {
        const Proximity p = Measure(c.a, c.b);
        EXPECT_NEAR(p.distance, c.distance, 1e-4f) << c.label;
        // Comparing whole vectors checks the direction and the unit length together.
        EXPECT_NEAR(glm::length(p.normal - c.normal), 0.0f, 1e-3f) << c.label;
        // Symmetric: the other way round, the same distance and the opposite normal.
        const Proximity q = Measure(c.b, c.a);
        EXPECT_NEAR(q.distance, c.distance, 1e-4f) << c.label << " (swapped)";
        EXPECT_NEAR(glm::length(q.normal + c.normal), 0.0f, 1e-3f) << c.label << " (swapped)";
    }
}

struct SweepCase {
    const char* label;
    Convex a;
    Vector3 motion;
    Convex b;
    bool hits;
    // Share of the motion covered at first contact, from 0 to 1; it and the normal are not looked
    // at when no hit is expected.
    float fraction;
    Vector3 normal;
};

// A sphere of radius 0.5 starting at x -5 meets the face at x -1 after 3.5 of its 10 units, so the
// fraction is 0.35. Touching at the start counts as a hit at 0 only when the motion presses in;
// sliding along the face or moving away is a miss.
TEST(Narrowphase, SweepsFindTheFirstContact) {
    const float r2 = std::sqrt(2.0f);
    // clang-format off
    const std::vector<SweepCase> cases = {
        {"sphere onto a face", Convex::Sphere({-5, 0, 0}, 0.5f), {10, 0, 0}, Box({0, 0, 0}, {1, 1, 1}), true, 0.35f,
         {-1, 0, 0}},
        {"sphere onto a turned box's edge", Convex::Sphere({-5, 0, 0}, 0.5f), {10, 0, 0}, Box({0, 0, 0}, {1, 1, 1}, 45),
         true, (5 - r2 - 0.5f) / 10, {-1, 0, 0}},
        {"box onto a sphere", Box({0, 0, -5}, {0.5f, 0.5f, 0.5f}), {0, 0, 10}, Convex::Sphere({0, 0, 0}, 1), true,
         0.35f, {0, 0, -1}},
        {"turned box onto a capsule", Box({-4, 1, 0}, {0.25f, 0.25f, 0.25f}, 45), {8, 0, 0},
         Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), true, (4 - 0.5f - 0.25f * r2) / 8, {-1, 0, 0}},
        {"grazing miss", Convex::Sphere({-5, 1.6f, 0}, 0.5f), {10, 0, 0}, Box({0, 0, 0}, {1, 1, 1}), false, 0, {}},
        {"moving away", Convex::Sphere({3, 0, 0}, 0.5f), {5, 0, 0}, Box({0, 0, 0}, {1, 1, 1}), false, 0, {}},
        {"stops short", Convex::Sphere({-5, 0, 0}, 0.5f), {2, 0, 0}, Box({0, 0, 0}, {1, 1, 1}), false, 0, {}},
        {"already touching and pressing in", Convex::Sphere({-1.5f, 0, 0}, 0.5f), {1, 0, 0}, Box({0, 0, 0}, {1, 1, 1}),
         true, 0, {-1, 0, 0}},
        {"touching and sliding along", Convex::Sphere({-1.5f, 0, 0}, 0.5f), {0, 0, 1}, Box({0, 0, 0}, {1, 1, 1}), false,
         0, {}},
    };
    // clang-format on
    for (const SweepCase& c : cases) {
        // Starts outside the valid range, so a hit that left it unset would fail the check below.
        float fraction = -1.0f;
        Proximity at;
        const bool hit = Sweep(c.a, c.motion, c.b, 1e-4f, fraction, at);
        ASSERT_EQ(hit, c.hits) << c.label;
        if (!hit) continue;
        EXPECT_NEAR(fraction, c.fraction, 1e-3f) << c.label;
        // Looser than the 1e-3 allowed for Measure, as the sweep stops near the contact and not
        // exactly on it.
        EXPECT_NEAR(glm::length(at.normal - c.normal), 0.0f, 2e-2f) << c.label;
        // Whatever the fraction, the shapes must be just touching at the reported place.
        EXPECT_NEAR(at.distance, 0.0f, 2e-4f) << c.label;
    }
}

}  // namespace
}  // namespace engine::detail
