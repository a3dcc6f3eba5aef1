#pragma once
// The 32 object layers and their names. The game's layers are named at start-up; physics keeps the collision
// matrix between them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, bit i for layer i; passes wherever a mask is asked for. Templates write it as layer names
// (["Enemy", "Wall"], or one name) or as the bit value.
struct LayerMask {
    std::uint32_t value = 0;
    constexpr LayerMask() = default;
    // Both ways implicit: a mask is its bits.
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }
    [[nodiscard]] constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value >> static_cast<unsigned>(layer) & 1u) != 0;
    }
};

class Layers {
public:
    static constexpr int count = 32;
    // Layer index by name, -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // A bit mask of the named layers (unknown names add nothing).
    [[nodiscard]] static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    [[nodiscard]] static constexpr std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }
    static constexpr std::uint32_t all = 0xFFFFFFFFu;
    // Back to the built-in names ("Default" and the game's layers).
    static void ResetNames();
};

}  // namespace engine
