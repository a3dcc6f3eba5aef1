#include "tools/datacheck/StageRoomMaps.h"

#include "core/Config.h"
#include "core/RoomType.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

namespace datacheck {

namespace {

using nlohmann::json;

// The letter of a room type in map names; Empty and Event share "E".
char TypeLetter(RoomType type) {
    return type == RoomType::Event ? 'E' : EnumNames<RoomType>::names[static_cast<int>(type)][0];
}

bool ReadUnit(const json& value, MapUnit& unit, std::string& error) {
    if (!value.is_object()) {
        error = "a unit is not an object";
        return false;
    }
    if (value.contains("id")) {
        if (!value["id"].is_number_integer()) {
            error = "a unit's \"id\" is not an integer";
            return false;
        }
        unit.id = value["id"].get<int>();
    }
    for (const auto& [key, field] : {std::pair{"x", &unit.x}, std::pair{"y", &unit.y}}) {
        if (!value.contains(key)) continue;
        if (!value[key].is_number()) {
            error = std::string("a unit's \"") + key + "\" is not a number";
            return false;
        }
        *field = value[key].get<float>();
    }
    return true;
}

bool ReadUnits(const json& list, std::string_view what, std::vector<MapUnit>& out, std::string& error) {
    if (!list.is_array()) {
        error = std::string("\"") + std::string(what) + "\" is not a list";
        return false;
    }
    for (const auto& value : list) {
        MapUnit unit;
        if (!ReadUnit(value, unit, error)) return false;
        out.push_back(unit);
    }
    return true;
}

}  // namespace

std::string RoomMapFile(const std::string& resourcePath) {
    const auto file = engine::Resources::Resolve(resourcePath);
    if (!file) return resourcePath;
    return std::filesystem::relative(*file, engine::Resources::DataDir()).generic_string();
}

std::string RoomMapPath(int chapter, const Config::StageBase& row) {
    if (row.listRandom.empty()) return {};
    return "DataMap/Chapter" + std::to_string(chapter) + "/Room_" + TypeLetter(row.roomType) + "_" +
           std::to_string(row.id) + "_" + std::to_string(row.listRandom.front());
}

std::optional<StageRoomMap> ParseRoomMap(std::string_view text, std::string& error) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    StageRoomMap map;
    if (!root.contains("height") || !root["height"].is_number_integer() || root["height"].get<int>() < 1) {
        error = "has no positive integer \"height\" (the room model is chosen by it)";
        return std::nullopt;
    }
    map.height = root["height"].get<int>();
    if (root.contains("countdown") && !root["countdown"].is_number_integer()) {
        error = "\"countdown\" is not an integer";
        return std::nullopt;
    }
    if (root.contains("listWaveData")) {
        const json& waves = root["listWaveData"];
        if (!waves.is_array()) {
            error = "\"listWaveData\" is not a list";
            return std::nullopt;
        }
        for (const auto& wave : waves) {
            if (!wave.is_object()) {
                error = "a wave is not an object";
                return std::nullopt;
            }
            if (wave.contains("listMonster") && !ReadUnits(wave["listMonster"], "listMonster", map.monsters, error)) {
                return std::nullopt;
            }
        }
    }
    if (root.contains("listObstacle") && !ReadUnits(root["listObstacle"], "listObstacle", map.obstacles, error)) {
        return std::nullopt;
    }
    return map;
}

std::string DescribePoint(float x, float y) {
    char text[48];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(x), static_cast<double>(y));
    return text;
}

std::vector<StageRoomMap> LoadStageRoomMaps(const DataCheckContext& data) {
    std::vector<StageRoomMap> maps;
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = data.StageTable(chapter);
        if (!stage) continue;
        for (const auto& row : stage->listData) {
            const std::string path = RoomMapPath(chapter, row);
            if (path.empty()) continue;
            const auto text = data.RawText(path);
            if (!text) continue;
            std::string error;
            auto map = ParseRoomMap(*text, error);
            if (!map) continue;
            map->chapter = chapter;
            map->room = row.id;
            map->file = RoomMapFile(path);
            maps.push_back(std::move(*map));
        }
    }
    return maps;
}

}  // namespace datacheck
