// The layout of every room map is playable: every floor tile can be walked to from the entry (so also
// from the gate, which must be open floor), no monster stands inside an obstacle, outside the room or on
// the hero's entry point, and the points a species walks to by itself lie on open floor (else its walk
// never ends and the room never clears).
#include "tools/datacheck/CheckSupport.h"
#include "tools/datacheck/RoomElements.h"
#include "tools/datacheck/RoomGrid.h"
#include "tools/datacheck/StageRoomMaps.h"

#include <set>

namespace {

using datacheck::DescribePoint;
using datacheck::RoomGrid;
using Point = std::pair<float, float>;

// World units around the hero's entry point that no monster may spawn in.
constexpr float entryClearance = 2.5f;

// Fixed points a species walks to: 17 and 30 the room's centre, 20 and 40 the summoning point, 31 the
// corners where its turrets come up.
std::vector<Point> WalkPoints(int monster, const RoomGrid& grid) {
    switch (monster) {
        case 17:
        case 30:
            return {{0.0f, 0.0f}};
        case 20:
        case 40:
            return {grid.SummonPoint()};
        case 31:
            return grid.CornerPoints();
        default:
            return {};
    }
}

std::string DescribeTile(const RoomGrid& grid, std::pair<int, int> tile) {
    return DescribePoint((tile.first - (RoomGrid::width - 1) / 2.0f) * RoomGrid::tile,
                         (tile.second - (grid.height - 1) / 2.0f) * RoomGrid::tile);
}

RoomGrid BuildGrid(DataCheckContext& data, const datacheck::StageRoomMap& map,
                   std::vector<std::pair<std::pair<int, int>, const datacheck::RoomElement*>>& placed) {
    RoomGrid grid(map.height);
    for (const auto& unit : map.obstacles) {
        const auto tile = grid.TileOf(unit.x, unit.y);
        if (!tile) {
            data.Report(map.file, 0,
                        "obstacle " + std::to_string(unit.id) + " at " + DescribePoint(unit.x, unit.y) +
                            " lies outside the room");
            continue;
        }
        const auto* element = datacheck::RoomElements::Find(unit.id);
        if (!element) continue;  // reported by the ids check
        placed.emplace_back(*tile, element);
        if (element->blocksWalking) grid.Block(*tile);
    }
    return grid;
}

void CheckFloor(DataCheckContext& data, const datacheck::StageRoomMap& map, const RoomGrid& grid) {
    const Point entry = grid.EntryPoint();
    const Point gate = grid.GatePoint();
    const auto entryTile = grid.TileOf(entry.first, entry.second);
    const auto gateTile = grid.TileOf(gate.first, gate.second);
    if (!entryTile || grid.IsBlocked(*entryTile)) {
        data.Report(map.file, 0, "the hero's entry point " + DescribePoint(entry.first, entry.second) + " is blocked");
        return;
    }
    if (!gateTile || grid.IsBlocked(*gateTile)) {
        data.Report(map.file, 0, "the gate " + DescribePoint(gate.first, gate.second) + " is blocked");
    }
    const auto unreachable = grid.UnreachableTiles();
    if (!unreachable.empty()) {
        data.Report(map.file, 0,
                    std::to_string(unreachable.size()) +
                        " floor tile(s) cannot be reached from the entry, the first at " +
                        DescribeTile(grid, unreachable.front()));
    }
}

void CheckMonsters(DataCheckContext& data, const datacheck::StageRoomMap& map, const RoomGrid& grid,
                   const std::vector<std::pair<std::pair<int, int>, const datacheck::RoomElement*>>& placed) {
    std::set<int> species;
    for (const auto& unit : map.monsters) {
        const std::string what = "monster " + std::to_string(unit.id) + " at " + DescribePoint(unit.x, unit.y);
        species.insert(unit.id);
        const auto tile = grid.TileOf(unit.x, unit.y);
        if (!tile) {
            data.Report(map.file, 0, what + " stands outside the room");
            continue;
        }
        for (const auto& [at, element] : placed) {
            if (at == *tile && element->blocksWalking) {
                data.Report(map.file, 0,
                            what + " stands inside obstacle " + std::to_string(element->id) + " (" +
                                std::string(element->name) + ")");
            }
        }
        if (RoomGrid::WorldDistance({unit.x, unit.y}, grid.EntryPoint()) < entryClearance) {
            data.Report(map.file, 0, what + " spawns on the hero's entry point");
        }
    }
    for (int monster : species) {
        for (const Point& point : WalkPoints(monster, grid)) {
            const auto tile = grid.TileOf(point.first, point.second);
            if (tile && !grid.IsBlocked(*tile)) continue;
            data.Report(map.file, 0,
                        "monster " + std::to_string(monster) + " walks to " + DescribePoint(point.first, point.second) +
                            ", which is not open floor");
        }
    }
}

void CheckRoomMapLayout(DataCheckContext& data) {
    for (const auto& map : datacheck::LoadStageRoomMaps(data)) {
        std::vector<std::pair<std::pair<int, int>, const datacheck::RoomElement*>> placed;
        const RoomGrid grid = BuildGrid(data, map, placed);
        CheckFloor(data, map, grid);
        CheckMonsters(data, map, grid, placed);
    }
}

const DataCheckRegistration registration("maps.layout", &CheckRoomMapLayout);

}  // namespace
