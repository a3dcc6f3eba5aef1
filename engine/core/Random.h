#pragma once
// The game's one random generator (xorshift128), seedable so tests and seeded runs repeat exactly.

#include "engine/math/Math.h"

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // The whole generator state, to save and restore a sequence.
    using State = std::array<std::uint32_t, 4>;
    [[nodiscard]] static State GetState();
    static void SetState(const State& state);

    // [a, b): b exclusive; an empty range (b <= a) returns a.
    [[nodiscard]] static int Range(int a, int b);
    // Both ends inclusive; reversed bounds allowed.
    [[nodiscard]] static float Range(float a, float b);
    // [0, 1] inclusive.
    [[nodiscard]] static float value();
    // [0, 1): 1 is never drawn (rolls against a percent chance: 0 % never passes, 100 % always does).
    [[nodiscard]] static float Fraction();
    [[nodiscard]] static Vector2 insideUnitCircle();
    [[nodiscard]] static Vector3 insideUnitSphere();
    [[nodiscard]] static Vector3 onUnitSphere();
    [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace engine
