/*
 * Steps one shared four-word xorshift state and shapes its 32-bit draws into ints, floats and
 * points. Every draw goes through NextUInt, so the number and order of calls decide the sequence.
 * Restoring a saved state replays it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
Random::State state = {123456789u, 362436069u, 521288629u, 88675123u};
}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words (a small linear congruential step, as is usual for xorshift seeding).
    std::uint32_t s = seed;
    for (auto& word : state) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        word = s;
    }
    // Xorshift only shifts and XORs, so from four zero words it would return 0 forever.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

Random::State Random::GetState() { return state; }
void Random::SetState(const State& newState) { state = newState; }

std::uint32_t Random::NextUInt() {
    std::uint32_t t = state[0] ^ (state[0] << 11);
    state[0] = state[1];
    state[1] = state[2];
    state[2] = state[3];
    state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
    return state[3];
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // 64 bits wide because b - a can overflow an int. Range(3, 7) has span 4, so the remainder is
    // 0 to 3 and the result 3 to 6.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Fraction() {
    // 24 bits: every such value is exact in single precision, the largest 1 - 2^-24.
    return static_cast<float>(NextUInt() >> 8) / 16777216.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * math::pi;
    // Area grows with the radius squared, so without the root points would crowd the centre: a
    // draw of 0.25 gives radius 0.5, which encloses a quarter of the area.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * math::pi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
