#pragma once
// Particles: emitted over time and in bursts from a shape, they live, move, fall and fade, and may collide with
// colliders of chosen layers. Each collision step sends OnParticleCollision(other) to the behaviours of the
// system's own object (other = the object hit) and to those of the object hit (other = the system's object);
// GetCollisionEvents then lists that step's contacts with one object.
//
// State: Play starts (or resumes) emitting; a system that does not loop stops emitting after `duration` and stops
// playing once its last particle has died. Stop ends emission at once (isPlaying false) and, unless told to clear,
// lets the living particles finish. Activating an object whose system has playOnAwake restarts it from the
// beginning (pooled effects look fresh). Simulation runs after Update in game time (or unscaled time), also
// headless.
//
// Emission shapes point along the object's +z: a template rotated by (-90, 0, 0) sprays upwards.

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// A value picked uniformly between min and max for each particle. Templates: 2.5 or [1, 3].
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float value) : min(value), max(value) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    [[nodiscard]] float Lerp(float t) const { return min + (max - min) * t; }
};

// A colour picked between two for each particle. Templates: a colour, or { "min": colour, "max": colour }.
struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
};

struct GradientKey {
    float time = 0.0f;  // 0..1 of a particle's life
    Color color = Color::White();
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"time", &GradientKey::time}, FieldDef{"color", &GradientKey::color}};
    }
};
struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"time", &FloatKey::time}, FieldDef{"value", &FloatKey::value}};
    }
};
// Piecewise linear between keys (sorted by time), constant beyond the ends; white / 1 without keys.
[[nodiscard]] Color EvaluateGradient(const std::vector<GradientKey>& keys, float t);
[[nodiscard]] float EvaluateKeys(const std::vector<FloatKey>& keys, float t);

enum class ParticleSimulationSpace : std::uint8_t { Local, World };
enum class ParticleShapeType : std::uint8_t { Cone, Sphere, Hemisphere, Circle, Box, Point };
enum class ParticleRenderMode : std::uint8_t { Billboard, StretchedBillboard, HorizontalBillboard };
enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array<std::string_view, 2> names{"Local", "World"};
};
template <>
struct EnumNames<ParticleShapeType> {
    static constexpr std::array<std::string_view, 6> names{"Cone", "Sphere", "Hemisphere", "Circle", "Box", "Point"};
};
template <>
struct EnumNames<ParticleRenderMode> {
    static constexpr std::array<std::string_view, 3> names{"Billboard", "StretchedBillboard", "HorizontalBillboard"};
};

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f};  // degrees about the view axis
    MinMaxColor startColor;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    static constexpr auto Fields() {
        using M = ParticleMainModule;
        return std::tuple{FieldDef{"duration", &M::duration},
                          FieldDef{"loop", &M::loop},
                          FieldDef{"startDelay", &M::startDelay},
                          FieldDef{"startLifetime", &M::startLifetime},
                          FieldDef{"startSpeed", &M::startSpeed},
                          FieldDef{"startSize", &M::startSize},
                          FieldDef{"startRotation", &M::startRotation},
                          FieldDef{"startColor", &M::startColor},
                          FieldDef{"gravityModifier", &M::gravityModifier},
                          FieldDef{"simulationSpace", &M::simulationSpace},
                          FieldDef{"maxParticles", &M::maxParticles},
                          FieldDef{"playOnAwake", &M::playOnAwake},
                          FieldDef{"useUnscaledTime", &M::useUnscaledTime},
                          FieldDef{"simulationSpeed", &M::simulationSpeed}};
    }
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;  // seconds between cycles
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"time", &ParticleBurst::time}, FieldDef{"count", &ParticleBurst::count},
                          FieldDef{"cycles", &ParticleBurst::cycles}, FieldDef{"interval", &ParticleBurst::interval}};
    }
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    static constexpr auto Fields() {
        using M = ParticleEmissionModule;
        return std::tuple{FieldDef{"enabled", &M::enabled}, FieldDef{"rateOverTime", &M::rateOverTime},
                          FieldDef{"bursts", &M::bursts}};
    }
};

struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shape = ParticleShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone opening, degrees from the axis
    Vector3 boxSize{1.0f};
    bool randomDirection = false;
    static constexpr auto Fields() {
        using M = ParticleShapeModule;
        return std::tuple{FieldDef{"enabled", &M::enabled}, FieldDef{"shape", &M::shape},
                          FieldDef{"radius", &M::radius},   FieldDef{"angle", &M::angle},
                          FieldDef{"boxSize", &M::boxSize}, FieldDef{"randomDirection", &M::randomDirection}};
    }
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    std::vector<GradientKey> color;  // multiplies the start colour
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"enabled", &ParticleColorOverLifetime::enabled},
                          FieldDef{"color", &ParticleColorOverLifetime::color}};
    }
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    std::vector<FloatKey> size;  // multiplies the start size
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"enabled", &ParticleSizeOverLifetime::enabled},
                          FieldDef{"size", &ParticleSizeOverLifetime::size}};
    }
};

struct ParticleCollisionModule {
    bool enabled = false;
    LayerMask collidesWith = Layers::all;
    float bounce = 0.5f;        // share of the speed into the surface that comes back out
    float dampen = 0.0f;        // share of the speed lost at each collision
    float lifetimeLoss = 0.0f;  // share of its lifetime a particle loses at each collision (1 = dies)
    float radiusScale = 1.0f;   // collision radius = size / 2 * radiusScale
    bool sendCollisionMessages = true;
    static constexpr auto Fields() {
        using M = ParticleCollisionModule;
        return std::tuple{FieldDef{"enabled", &M::enabled},
                          FieldDef{"collidesWith", &M::collidesWith},
                          FieldDef{"bounce", &M::bounce},
                          FieldDef{"dampen", &M::dampen},
                          FieldDef{"lifetimeLoss", &M::lifetimeLoss},
                          FieldDef{"radiusScale", &M::radiusScale},
                          FieldDef{"sendCollisionMessages", &M::sendCollisionMessages}};
    }
};

struct ParticleRendererModule {
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;  // stretched billboards: length = size * lengthScale
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"renderMode", &ParticleRendererModule::renderMode},
                          FieldDef{"lengthScale", &ParticleRendererModule::lengthScale}};
    }
};

struct ParticleCollisionEvent {
    Vector3 intersection{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 velocity{0.0f};  // of the particle as it hit
    Ref<GameObject> colliderObject;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();  // a soft-dot "Particle" material, no shadow

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleCollisionModule collision;
    ParticleRendererModule renderer;
    std::uint32_t randomSeed = 0;  // 0: a seed of its own per system

    // Control (children's systems too unless told otherwise).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emit now, playing or not.
    void Emit(int count);

    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return playing_ && emitting_; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    [[nodiscard]] bool isStopped() const { return !playing_ && particles_.empty(); }
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] float time() const { return cycleTime_; }  // seconds into the current cycle

    // The contacts of the last step with one object; returns how many were written.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

    // Advance by seconds (the render system calls it every frame).
    void Simulate(float seconds);

    // World positions of the living particles (tests, tools).
    [[nodiscard]] std::vector<Vector3> ParticlePositions() const;

    [[nodiscard]] Bounds worldBounds() const override;
    void Collect(PassBuilder& pass) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position;  // in simulation space
        Vector3 velocity;
        Color color;
        float size;
        float rotation;  // degrees
        float lifetime;
        float age;
    };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void EmitOne();
    void StepEmission(float dt);
    void StepParticles(float dt);
    void DispatchCollisions();
    [[nodiscard]] Vector3 ToWorld(const Vector3& p) const;
    [[nodiscard]] float NextRandom();  // [0, 1)

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> events_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float cycleTime_ = 0.0f;  // seconds into the current cycle, after the start delay
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;  // fractional particles owed by the rate
    bool cycleStarted_ = false;
    std::uint32_t rng_ = 0;
    Bounds bounds_;
};

// Template codecs for the value kinds above.
template <>
struct FieldCodec<MinMaxFloat> {
    static void Read(const nlohmann::json& j, MinMaxFloat& value, TemplateReadContext& ctx);
    static void Copy(MinMaxFloat& dst, const MinMaxFloat& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const MinMaxFloat& value, const TemplateWriteContext& ctx);
};
template <>
struct FieldCodec<MinMaxColor> {
    static void Read(const nlohmann::json& j, MinMaxColor& value, TemplateReadContext& ctx);
    static void Copy(MinMaxColor& dst, const MinMaxColor& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const MinMaxColor& value, const TemplateWriteContext& ctx);
};

}  // namespace engine
