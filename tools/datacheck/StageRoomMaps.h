#pragma once
// The room maps that the stage tables name, parsed for the map checks. Coordinates are on the map plane
// (RoomGrid).

#include "tools/datacheck/DataCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Config {
struct StageBase;
}

namespace datacheck {

struct MapUnit {
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct StageRoomMap {
    int chapter = 0;
    int room = 0;      // the stage row's key
    std::string file;  // relative to the data folder, for reports
    int height = 0;
    std::vector<MapUnit> monsters;  // every wave, in order
    std::vector<MapUnit> obstacles;
};

// The resource path of a stage row's map ("DataMap/Chapter3/Room_N_7_2"); empty when the row has no variant.
[[nodiscard]] std::string RoomMapPath(int chapter, const Config::StageBase& row);

// The file of an existing map resource relative to the data folder ("DataMap/Chapter3/Room_N_7_2.json").
[[nodiscard]] std::string RoomMapFile(const std::string& resourcePath);

// Parses the text of a room map. On failure: nullopt, and `error` says what is wrong.
[[nodiscard]] std::optional<StageRoomMap> ParseRoomMap(std::string_view text, std::string& error);

// "(x, y)" of a map point, for reports.
[[nodiscard]] std::string DescribePoint(float x, float y);

// The map of every stage row that exists and parses, chapter by chapter in row order (the files check
// reports the others).
[[nodiscard]] std::vector<StageRoomMap> LoadStageRoomMaps(const DataCheckContext& data);

}  // namespace datacheck
