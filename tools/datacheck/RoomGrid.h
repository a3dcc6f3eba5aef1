#pragma once
// The grid a room map is checked on. A room is 11 tiles across and `height` tiles deep, a tile 0.5 units of
// the map plane with (0, 0) at the room's centre; a unit at map (x, y) stands at world (x, 0, y * 1.23).

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace datacheck {

// The room grid of one map: tile columns 0..10, rows 0..height-1 from the entry side to the gate.
class RoomGrid {
public:
    static constexpr int width = 11;
    static constexpr float tile = 0.5f;
    static constexpr float depthScale = 1.23f;  // world z per map y

    explicit RoomGrid(int height) : height(height), blocked(static_cast<std::size_t>(width * height), false) {}

    // The tile whose centre is nearest to a map point; nullopt outside the room.
    [[nodiscard]] std::optional<std::pair<int, int>> TileOf(float x, float y) const;
    [[nodiscard]] bool IsBlocked(std::pair<int, int> tile) const { return blocked[Index(tile)]; }
    void Block(std::pair<int, int> tile) { blocked[Index(tile)] = true; }

    // Where the hero enters (world z = -(height div 4 + 1)) and the middle of the gate wall, on the map plane.
    [[nodiscard]] std::pair<float, float> EntryPoint() const;
    [[nodiscard]] std::pair<float, float> GatePoint() const;
    // The corners boss behaviours use, world (+-2.25, +-(height div 4 + 1)), and the point a summoning
    // monster runs to, world z = height / 5.5.
    [[nodiscard]] std::vector<std::pair<float, float>> CornerPoints() const;
    [[nodiscard]] std::pair<float, float> SummonPoint() const;
    // Free tiles that no walk from the entry tile reaches (4-connected), in row order.
    [[nodiscard]] std::vector<std::pair<int, int>> UnreachableTiles() const;

    // Distance in world units between two map points.
    [[nodiscard]] static float WorldDistance(std::pair<float, float> a, std::pair<float, float> b);

    const int height;

private:
    [[nodiscard]] std::size_t Index(std::pair<int, int> tile) const {
        return static_cast<std::size_t>(tile.second * width + tile.first);
    }
    std::vector<bool> blocked;
};

}  // namespace datacheck
