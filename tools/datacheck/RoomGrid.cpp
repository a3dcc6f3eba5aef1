/*
 * Turns map points into tiles and flood-fills the grid to find free tiles cut off from the entry.
 * Points stay on the map plane, so positions set as world depths are divided by depthScale.
 * Obstacles must be marked with Block before UnreachableTiles is asked, since it reads those
 * marks.
 */
#include "tools/datacheck/RoomGrid.h"

#include <cmath>
#include <deque>

namespace datacheck {

std::optional<std::pair<int, int>> RoomGrid::TileOf(float x, float y) const {
    // With width 11, x = 0 gives column 5 and x = 1.0 gives column 7; halves round away from zero.
    const int col = static_cast<int>(std::lround(x / tile + (width - 1) / 2.0f));
    const int row = static_cast<int>(std::lround(y / tile + (height - 1) / 2.0f));
    if (col < 0 || col >= width || row < 0 || row >= height) return std::nullopt;
    return std::pair{col, row};
}

std::pair<float, float> RoomGrid::EntryPoint() const {
    // The division by 4 is integral: height 10 gives 3 world units, map y about -2.44, which lands
    // in row 0.
    return {0.0f, -static_cast<float>(height / 4 + 1) / depthScale};
}

std::pair<float, float> RoomGrid::GatePoint() const { return {0.0f, (height - 1) / 4.0f}; }

std::vector<std::pair<float, float>> RoomGrid::CornerPoints() const {
    const float z = static_cast<float>(height / 4 + 1) / depthScale;
    return {{2.25f, z}, {-2.25f, z}, {2.25f, -z}, {-2.25f, -z}};
}

std::pair<float, float> RoomGrid::SummonPoint() const { return {0.0f, height / 5.5f / depthScale}; }

std::vector<std::pair<int, int>> RoomGrid::UnreachableTiles() const {
    std::vector<bool> seen(blocked.size(), false);
    std::deque<std::pair<int, int>> queue;
    // If the entry is outside the grid or blocked, the queue stays empty and every free tile is
    // reported.
    if (const auto start = TileOf(EntryPoint().first, EntryPoint().second); start && !IsBlocked(*start)) {
        seen[Index(*start)] = true;
        queue.push_back(*start);
    }
    while (!queue.empty()) {
        const auto [col, row] = queue.front();
        queue.pop_front();
        for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const std::pair next{col + dc, row + dr};
            // Bounds are tested before Index, where column -1 would alias the last tile of the
            // previous row.
            if (next.first < 0 || next.first >= width || next.second < 0 || next.second >= height) continue;
            if (seen[Index(next)] || IsBlocked(next)) continue;
            seen[Index(next)] = true;
            queue.push_back(next);
        }
    }
    std::vector<std::pair<int, int>> out;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (!seen[Index({col, row})] && !IsBlocked({col, row})) out.emplace_back(col, row);
        }
    }
    return out;
}

float RoomGrid::WorldDistance(std::pair<float, float> a, std::pair<float, float> b) {
    const float dx = a.first - b.first;
    // Only depth is scaled: points one map y apart are 1.23 units apart.
    const float dz = (a.second - b.second) * depthScale;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace datacheck
