/*
 * Emits, moves and draws particles on the CPU. Simulate drives each step in a fixed order:
 * emission adds to particles_, the particle step ages, moves and collides them, the bounds are
 * rebuilt, and collision messages go out last. Collect later turns the surviving particles into
 * camera-dependent quads. The control methods mostly change flags: playing_ and emitting_ gate
 * emission, paused_ halts the whole step, and particles already alive go on without either of the
 * first two. events_ holds the hits of the latest step only.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float gravityAcceleration = 9.81f;
std::uint32_t nextSeed = 0x9E3779B9u;

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Keys must be sorted by time; t outside them takes the nearest end. Two keys at the same time
// make a step: t equal to it gives the first one's colour, a later t starts from the second. No
// keys give white, which leaves a multiplied colour unchanged.
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return LerpColor(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

// Same lookup for numbers: keys (0, 1) and (0.5, 3) at t = 0.25 give 2. The empty result of 1 is
// neutral because Collect multiplies the size by it.
float EvaluateKeys(const std::vector<FloatKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * u;
        }
    }
    return keys.back().value;
}

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(Material::Create(Shader::Find("Particle")));
    castShadows = false;
}

// control

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems) fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // A paused system only resumes, with its cycle time and delay where they were.
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        // A system that has finished emitting but still has live particles passes this test and
        // starts a new cycle beside them.
        if (s.playing_ && s.emitting_) return;
        s.playing_ = true;
        s.emitting_ = true;
        s.cycleTime_ = 0.0f;
        s.cycleStarted_ = false;
        s.delayLeft_ = s.main.startDelay;
        s.emitCarry_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.emitting_ = false;
        // Also lifts a pause, so particles left alive by a plain stop age and die instead of
        // hanging in the air.
        s.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        s.particles_.clear();
        s.events_.clear();
    });
}

// Works whether or not the system is playing; EmitOne applies the particle limit, and a count of
// zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    gameObject().scene().GetSystem<RenderSystem>().AddParticleSystem(*this);
    if (main.playOnAwake) {
        // Without this reset, Play would return early for a system disabled in the middle of
        // emitting, and its old particles would reappear.
        Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveParticleSystem(*this);
}

// simulation

float ParticleSystem::NextRandom() {
    // Zero doubles as "not seeded yet", since the shifts below could never leave it. A non-zero
    // randomSeed gives the same sequence for each new system; otherwise every system steps the
    // shared seed on.
    if (rng_ == 0) rng_ = randomSeed != 0 ? randomSeed : (nextSeed += 0x6D2B79F5u);
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not queued.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        const float angle = NextRandom() * 2.0f * math::pi;
        switch (shape.shape) {
            case ParticleShapeType::Cone: {
                // The square root spreads points evenly over the disc instead of crowding the
                // centre. The same r sets the tilt, so the middle goes straight along z and the
                // rim leans by the full angle: at 30 degrees, a draw of 0.25 gives r = 0.5 and a
                // tilt of 15.
                const float r = std::sqrt(NextRandom());
                position = {std::cos(angle) * r * shape.radius, std::sin(angle) * r * shape.radius, 0.0f};
                const float tilt = shape.angle * math::deg2Rad * r;
                direction = {std::cos(angle) * std::sin(tilt), std::sin(angle) * std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ParticleShapeType::Sphere:
            case ParticleShapeType::Hemisphere: {
                // An even draw of z with an even angle covers the sphere's surface evenly; the
                // hemisphere folds the negative half over.
                const float z = NextRandom() * 2.0f - 1.0f;
                const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {std::cos(angle) * s, std::sin(angle) * s,
                             shape.shape == ParticleShapeType::Hemisphere ? std::fabs(z) : z};
                // The cube root fills the volume evenly, as the square root does for a disc.
                position = direction * (shape.radius * std::cbrt(NextRandom()));
                break;
            }
            case ParticleShapeType::Circle: {
                direction = {std::cos(angle), std::sin(angle), 0.0f};
                position = direction * (shape.radius * std::sqrt(NextRandom()));
                break;
            }
            case ParticleShapeType::Box:
                position = (Vector3(NextRandom(), NextRandom(), NextRandom()) - 0.5f) * shape.boxSize;
                break;
            case ParticleShapeType::Point:
                break;
        }
        // Replaces only the direction; the start position from the shape stays.
        if (shape.randomDirection) {
            const float z = NextRandom() * 2.0f - 1.0f;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const float a = NextRandom() * 2.0f * math::pi;
            direction = {std::cos(a) * s, std::sin(a) * s, z};
        }
    }
    const float speed = main.startSpeed.Lerp(NextRandom());
    Particle p;
    p.position = position;
    p.velocity = direction * speed;
    // World particles are converted once, here, and stay behind when the object moves. Local ones
    // stay in object space and follow it, converted by ToWorld when read.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    }
    p.color = LerpColor(main.startColor.min, main.startColor.max, NextRandom());
    p.size = main.startSize.Lerp(NextRandom());
    p.rotation = main.startRotation.Lerp(NextRandom());
    // The floor keeps the age / lifetime division in Collect away from zero.
    p.lifetime = std::max(1e-3f, main.startLifetime.Lerp(NextRandom()));
    p.age = 0.0f;
    particles_.push_back(p);
}

void ParticleSystem::StepEmission(float dt) {
    if (!playing_ || !emitting_ || !emission.enabled) return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time beyond the delay is still emitted: with 0.1 left and a step of 0.25, the remaining
        // 0.15 goes on below.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    // The floor makes each full cycle use up some time; a zero duration would keep a looping
    // system in the loop below forever.
    const float duration = std::max(main.duration, 1e-3f);
    float remaining = dt;
    // A step may cross the end of a cycle: emit for each part separately so bursts of the next cycle fire too.
    while (emitting_) {
        const float from = cycleTime_;
        const float to = std::min(duration, from + remaining);
        const bool first = !cycleStarted_;
        cycleStarted_ = true;
        // The fraction is carried over so low rates still emit: 10 per second at 0.016 s adds 0.16
        // a step, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += emission.rateOverTime * (to - from);
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        for (const ParticleBurst& burst : emission.bursts) {
            // A cycles value below one still fires the burst once.
            for (int c = 0; c < std::max(1, burst.cycles); ++c) {
                const float at = burst.time + static_cast<float>(c) * burst.interval;
                // A step covers the time after from up to and including to, so a burst on the
                // border between two steps fires once. The first step of a cycle also includes its
                // start, or a burst at time 0 would never fire.
                if ((at > from || (first && at == from)) && at <= to) Emit(burst.count);
            }
        }
        remaining -= to - from;
        cycleTime_ = to;
        if (cycleTime_ < duration) break;
        if (!main.loop) {
            // playing_ stays set until the last particle dies; Simulate clears it then.
            emitting_ = false;
            break;
        }
        cycleTime_ = 0.0f;
        cycleStarted_ = false;
        // When a step ends exactly with the cycle, bursts at time 0 of the next cycle wait for the
        // next step.
        if (remaining <= 0.0f) break;
    }
}

void ParticleSystem::StepParticles(float dt) {
    events_.clear();
    const RenderSystem* system = gameObject().scene().FindSystem<RenderSystem>();
    const ParticleCollisionQuery* query =
        collision.enabled && system && system->particleCollisionQuery() ? &system->particleCollisionQuery() : nullptr;
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    Vector3 gravity(0.0f, -gravityAcceleration * main.gravityModifier, 0.0f);
    // Local velocities need gravity in object space, so that it still pulls down in the world when
    // the object is tilted.
    if (local) gravity = transform().InverseTransformDirection(gravity);

    // Survivors are packed to the front in their old order. write never passes i, so no unread
    // particle is overwritten, and each continue drops the current one.
    std::size_t write = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        Vector3 next = p.position + p.velocity * dt;
        if (query) {
            ParticleCast cast;
            // Queries run in world space, while the particle's own position and velocity stay in
            // the simulation space.
            cast.from = local ? transform().TransformPoint(p.position) : p.position;
            cast.to = local ? transform().TransformPoint(next) : next;
            cast.radius = p.size * 0.5f * collision.radiusScale;
            cast.layerMask = collision.collidesWith;
            ParticleCastHit hit;
            if ((*query)(cast, hit)) {
                const Vector3 worldVelocity = local ? transform().TransformDirection(p.velocity) : p.velocity;
                // Recorded before the bounce changes the velocity, and kept even if the lifetime
                // loss then ends the particle.
                events_.push_back({hit.point, hit.normal, worldVelocity, Ref<GameObject>(hit.object)});
                // Bounce: the part of the velocity into the surface comes back scaled; then the general loss.
                const Vector3 n =
                    math::Normalized(local ? transform().InverseTransformDirection(hit.normal) : hit.normal);
                const float into = glm::dot(p.velocity, n);
                // into is negative while moving towards the surface: at -4 with a bounce of 0.5,
                // adding 6 along n leaves 2 outwards. A particle already moving away keeps its
                // direction.
                if (into < 0.0f) p.velocity -= (1.0f + collision.bounce) * into * n;
                p.velocity *= 1.0f - std::clamp(collision.dampen, 0.0f, 1.0f);
                const Vector3 contact = glm::mix(p.position, next, std::clamp(hit.fraction, 0.0f, 1.0f));
                // Travel left after the contact is dropped, and the particle is moved off the
                // surface along n.
                next = contact + n * (cast.radius + 1e-3f);
                // The loss is a share of the full lifetime, so at 0.25 the fourth hit ends the
                // particle at the latest.
                p.age += p.lifetime * collision.lifetimeLoss;
                if (p.age >= p.lifetime) continue;
            }
        }
        p.position = next;
        particles_[write++] = p;
    }
    particles_.resize(write);
}

void ParticleSystem::DispatchCollisions() {
    if (events_.empty() || !collision.sendCollisionMessages) return;
    // One message per object hit in this step, to both sides.
    std::vector<Ref<GameObject>> others;
    // The objects are gathered before any handler runs, because a handler may call Clear and empty
    // events_.
    for (const ParticleCollisionEvent& e : events_) {
        if (e.colliderObject && std::find(others.begin(), others.end(), e.colliderObject) == others.end()) {
            others.push_back(e.colliderObject);
        }
    }
    const Ref<GameObject> self(&gameObject());
    for (const Ref<GameObject>& other : others) {
        // Both references are resolved anew around each call, since a handler may destroy either
        // object.
        if (GameObject* owner = self.Get()) {
            std::vector<Behaviour*> behaviours;
            owner->GetComponents(behaviours);
            for (Behaviour* b : behaviours) {
                if (GameObject* o = other.Get(); o && b->isActiveAndEnabled()) b->OnParticleCollision(*o);
            }
        }
        if (GameObject* o = other.Get()) {
            std::vector<Behaviour*> behaviours;
            o->GetComponents(behaviours);
            for (Behaviour* b : behaviours) {
                if (GameObject* owner = self.Get(); owner && b->isActiveAndEnabled()) b->OnParticleCollision(*owner);
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    // A negative speed counts as zero, so time does not run backwards.
    const float dt = seconds * std::max(0.0f, main.simulationSpeed);
    StepEmission(dt);
    StepParticles(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // Bounds for culling, in world space.
    if (particles_.empty()) {
        bounds_ = Bounds(transform().position(), Vector3(0.0f));
    } else {
        // The corners start inside out, so the first particle sets both.
        Vector3 lo(1e30f), hi(-1e30f);
        float largest = 0.0f;
        for (const Particle& p : particles_) {
            const Vector3 w = ToWorld(p.position);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
            largest = std::max(largest, p.size);
        }
        bounds_ =
            Bounds::FromCenterExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(largest * renderer.lengthScale));
    }
    // Comes last so that handlers calling back into this system find its particles and bounds up
    // to date.
    DispatchCollisions();
}

// Replaces the contents of out. Results cover the latest step only, as StepParticles starts by
// clearing events_.
int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const ParticleCollisionEvent& e : events_) {
        if (e.colliderObject.Get() == &other) out.push_back(e);
    }
    return static_cast<int>(out.size());
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return main.simulationSpace == ParticleSimulationSpace::Local ? transform().TransformPoint(p) : p;
}

std::vector<Vector3> ParticleSystem::ParticlePositions() const {
    std::vector<Vector3> positions;
    positions.reserve(particles_.size());
    for (const Particle& p : particles_) positions.push_back(ToWorld(p.position));
    return positions;
}

// drawing

Bounds ParticleSystem::worldBounds() const { return bounds_; }

void ParticleSystem::Collect(PassBuilder& pass) {
    // Returns before BeginEffect, so every begun effect is also ended.
    if (particles_.empty()) return;
    pass.BeginEffect(*sharedMaterial(), &RenderSystem::SoftDotTexture(), sortingOrder, bounds_.center);
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : particles_) {
        // Stays below 1, because StepParticles removes a particle once its age reaches its
        // lifetime.
        const float t = p.age / p.lifetime;
        Color color = p.color;
        if (colorOverLifetime.enabled) color = Multiply(color, EvaluateGradient(colorOverLifetime.color, t));
        float size = p.size;
        if (sizeOverLifetime.enabled) size *= EvaluateKeys(sizeOverLifetime.size, t);
        if (size <= 0.0f || color.a <= 0.0f) continue;
        const Vector3 center = ToWorld(p.position);
        const float half = size * 0.5f;
        Vector3 axisA, axisB;
        switch (renderer.renderMode) {
            case ParticleRenderMode::Billboard: {
                const float a = p.rotation * math::deg2Rad;
                const float c = std::cos(a), s = std::sin(a);
                // axisA and axisB run from the centre to the middle of two neighbouring edges;
                // here they are the camera's right and up, turned by the particle's rotation.
                axisA = (pass.cameraRight() * c + pass.cameraUp() * s) * half;
                axisB = (pass.cameraUp() * c - pass.cameraRight() * s) * half;
                break;
            }
            case ParticleRenderMode::HorizontalBillboard: {
                const float a = p.rotation * math::deg2Rad;
                // Lies flat in the xz plane whatever the camera does.
                axisA = Vector3(std::cos(a), 0, -std::sin(a)) * half;
                axisB = Vector3(std::sin(a), 0, std::cos(a)) * half;
                break;
            }
            case ParticleRenderMode::StretchedBillboard: {
                const Vector3 v = local ? transform().TransformDirection(p.velocity) : p.velocity;
                Vector3 along = math::Normalized(v);
                // A unit vector has a squared length of 1, so less than 0.5 means there was no
                // direction, as for a particle at rest.
                if (glm::dot(along, along) < 0.5f) along = pass.cameraUp();
                Vector3 side = math::Normalized(glm::cross(along, pass.cameraForward()));
                // The cross product vanishes when the particle flies straight along the view
                // direction.
                if (glm::dot(side, side) < 0.5f) side = pass.cameraRight();
                axisA = side * half;
                // Only the length along the flight is scaled; the width stays at the particle's
                // size.
                axisB = along * (half * renderer.lengthScale);
                break;
            }
        }
        const std::uint32_t i0 = pass.Vertex(center - axisA - axisB, {0, 0}, color);
        const std::uint32_t i1 = pass.Vertex(center - axisA + axisB, {0, 1}, color);
        const std::uint32_t i2 = pass.Vertex(center + axisA + axisB, {1, 1}, color);
        const std::uint32_t i3 = pass.Vertex(center + axisA - axisB, {1, 0}, color);
        pass.Triangle(i0, i1, i2);
        pass.Triangle(i0, i2, i3);
    }
    pass.EndEffect();
}

// template values

void FieldCodec<MinMaxFloat>::Read(const nlohmann::json& j, MinMaxFloat& value, TemplateReadContext& ctx) {
    if (j.is_number()) {
        value = MinMaxFloat(j.get<float>());
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        // The line after this block indexes the array, so this relies on Fail not returning.
        ctx.Fail("expected a number or [min, max]");
    }
    value = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
}

void FieldCodec<MinMaxColor>::Read(const nlohmann::json& j, MinMaxColor& value, TemplateReadContext& ctx) {
    if (j.is_object()) {
        auto lo = j.find("min"), hi = j.find("max");
        // The size test also rejects extra keys. Any object is read as a range, so a single colour
        // must come in another JSON form.
        if (lo == j.end() || hi == j.end() || j.size() != 2) ctx.Fail("expected { \"min\": colour, \"max\": colour }");
        FieldCodec<Color>::Read(*lo, value.min, ctx);
        FieldCodec<Color>::Read(*hi, value.max, ctx);
        return;
    }
    FieldCodec<Color>::Read(j, value.min, ctx);
    value.max = value.min;
}

nlohmann::json FieldCodec<MinMaxFloat>::Write(const MinMaxFloat& value, const TemplateWriteContext&) {
    // Mirrors Read: equal ends become a bare number, others the [min, max] array.
    if (value.min == value.max) return value.min;
    return {value.min, value.max};
}

nlohmann::json FieldCodec<MinMaxColor>::Write(const MinMaxColor& value, const TemplateWriteContext& ctx) {
    if (value.min == value.max) return FieldCodec<Color>::Write(value.min, ctx);
    // Pairs that each begin with a string make nlohmann::json build an object here, the form Read
    // expects for a range.
    return {{"min", FieldCodec<Color>::Write(value.min, ctx)}, {"max", FieldCodec<Color>::Write(value.max, ctx)}};
}

}  // namespace engine
