#pragma once
// The map of one room: its depth class, the monsters of each wave and the obstacles, with their places on the
// map plane (x across the room, y along its depth, 0 at the room's centre), and where those places lie in the
// room. Read from "DataMap/Chapter{N}/Room_{L}_{room}_{variant}" and written back by the room editor in the same
// text form.

#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class RoomData {
public:
    // A monster (id = its monster row and its "MonsterPrefab" template) or an obstacle (id = its "ElementPrefab"
    // template) at a point of the map plane.
    struct UnitData {
        int id = 0;
        float x = 0;
        float y = 0;
    };
    struct WaveData {
        std::vector<UnitData> listMonster;
    };

    int height = 0;     // depth class: picks the room model, the hero's start and the corners
    int countdown = 0;  // kept for the editor; the game never reads it
    std::vector<WaveData> listWaveData;
    std::vector<UnitData> listObstacle;

    // Reads the parsed text; an absent member keeps its default (a missing or null list is empty). A member of
    // the wrong kind throws engine::JsonError naming `file` and the member path.
    [[nodiscard]] static RoomData Read(const nlohmann::json& map, const std::string& file);
    // The text form: "height", "countdown", "listWaveData", "listObstacle" in this order, no extra whitespace.
    [[nodiscard]] std::string ToText() const;

    // where map places lie in the room
    // Depth of the map plane per room unit: a monster at map y stands at z = y x depthScale.
    static constexpr float depthScale = 1.23f;
    // A monster's local position under the pool group "Enemies": (x, 0, y x 1.23).
    [[nodiscard]] static engine::Vector3 MonsterPosition(const UnitData& unit);
    // An obstacle's local position under the room's content, whose local plane is the floor: (x, y, 0).
    [[nodiscard]] static engine::Vector3 ObstaclePosition(const UnitData& unit);
    // Whole units from the centre to the hero's start: height / 4 + 1 (integer division).
    [[nodiscard]] int HalfDepth() const { return height / 4 + 1; }
    // The hero's start: (0, 0, -(height / 4 + 1)).
    [[nodiscard]] engine::Vector3 HeroStart() const;
    // A corner for the bosses, top and bottom each -1 or 1: (top x 2.25, 0, bottom x (height / 4 + 1)).
    [[nodiscard]] engine::Vector3 Corner(int top, int bottom) const;
    // The magician's place (world): (0, 0.5, height / 5.5).
    [[nodiscard]] engine::Vector3 MagicianPosition() const;
};
