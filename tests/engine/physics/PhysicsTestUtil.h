/*
 * Gives the physics tests a common fixture that owns a scene, puts the global time, layer and
 * query settings back to known values before each test, and advances the scene in whole fixed
 * steps. Its builders place an object and set its layer before adding the collider, and return the
 * collider so that a test can reach the object through it.
 */
#pragma once
// Shared set-up of the physics tests: a scene with a fixed 0.02 s step and builders for collider objects.

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

inline constexpr float fixedStep = 0.02f;

inline int Layer(const char* name) { return Layers::NameToLayer(name); }

class PhysicsTest : public ::testing::Test {
protected:
    // These settings are global and outlive the scene, so a test would otherwise inherit what the
    // last one changed. A fixture that overrides this must call it before building objects,
    // because their layers are looked up by name.
    void SetUp() override {
        Time::Reset();
        Layers::ResetNames();
        Physics::ResetLayerCollisions();
        Physics::SetQueriesHitTriggers(true);
    }
    // Clears ignored layer pairs for later tests that do not use this fixture.
    void TearDown() override { Physics::ResetLayerCollisions(); }

    // One frame of exactly one fixed step.
    void StepOnce() { scene.Frame(fixedStep); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) StepOnce();
    }

    GameObject& Object(const std::string& name, const Vector3& position, const char* layer = "Default") {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(Layer(layer));
        return object;
    }
    // The size is the full width on each axis, not half of it, and the yaw is in degrees.
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, const char* layer,
                     float yaw = 0.0f) {
        GameObject& object = Object(name, position, layer);
        object.transform().SetRotation(math::Euler(0.0f, yaw, 0.0f));
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius, const char* layer,
                           bool trigger = false) {
        auto& sphere = Object(name, position, layer).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    // The height includes the rounded ends: a capsule 1.0 high standing on ground at y 0 has its
    // centre at y 0.5.
    CapsuleCollider& Capsule(const std::string& name, const Vector3& position, float radius, float height,
                             const char* layer) {
        auto& capsule = Object(name, position, layer).AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        return capsule;
    }

    // Owns the objects behind the references the builders return; GoogleTest makes a new fixture,
    // and so a new scene, for each test.
    Scene scene;
};

// The tolerance holds for each axis by itself, not for the length of the difference.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace engine::test
