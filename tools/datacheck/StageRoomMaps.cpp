/*
 * Walks the stage tables chapter by chapter, builds each row's map path, fetches the text and
 * parses it into a StageRoomMap. ParseRoomMap fills only what the JSON holds; LoadStageRoomMaps
 * then adds chapter, room and file. A JsonError raised while reading members is caught in the
 * parser and becomes an error string, which the loader drops along with the map.
 */
#include "tools/datacheck/StageRoomMaps.h"

#include "core/Config.h"
#include "core/RoomType.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

namespace datacheck {

namespace {

using nlohmann::json;

// The letter of a room type in map names; Empty and Event share "E".
char TypeLetter(RoomType type) {
    // The names are indexed by the enum's value, so their order must follow the enumerators.
    return type == RoomType::Event ? 'E' : EnumNames<RoomType>::names[static_cast<int>(type)][0];
}

MapUnit ReadUnit(const engine::JsonReader& value) {
    if (!value.IsObject()) value.Fail("a unit is not an object");
    MapUnit unit;
    unit.id = value.Int("id", unit.id);
    unit.x = value.Float("x", unit.x);
    unit.y = value.Float("y", unit.y);
    return unit;
}

void ReadUnits(const engine::JsonReader& list, std::vector<MapUnit>& out) {
    for (const engine::JsonReader& value : list.Elements()) out.push_back(ReadUnit(value));
}

}  // namespace

std::string RoomMapFile(const std::string& resourcePath) {
    const auto file = engine::Resources::Resolve(resourcePath);
    // A path that does not resolve comes back unchanged, so the caller still has something to
    // name.
    if (!file) return resourcePath;
    return std::filesystem::relative(*file, engine::Resources::DataDir()).generic_string();
}

std::string RoomMapPath(int chapter, const Config::StageBase& row) {
    if (row.listRandom.empty()) return {};
    // Of several variants only the first is used: {2, 5} ends the path in "_2".
    return "DataMap/Chapter" + std::to_string(chapter) + "/Room_" + TypeLetter(row.roomType) + "_" +
           std::to_string(row.id) + "_" + std::to_string(row.listRandom.front());
}

std::optional<StageRoomMap> ParseRoomMap(std::string_view text, std::string& error) {
    // The false turns off the parser's exceptions; malformed text yields a discarded value
    // instead.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "is not JSON";
        return std::nullopt;
    }
    // members are named by their path ("listWaveData[2].listMonster[0].x"); the report names the file
    const engine::JsonReader root(document, "");
    try {
        if (!root.IsObject()) root.Fail("is not a JSON object");
        StageRoomMap map;
        const auto height = root.Find("height");
        // The type test comes before Int(), so 12.0 or "12" is refused here just like a missing
        // height. Fail must not return, because the code below dereferences height.
        if (!height || !height->Json().is_number_integer() || height->Int() < 1) {
            root.Fail("has no positive integer \"height\" (the room model is chosen by it)");
        }
        map.height = height->Int();
        (void)root.Int("countdown", 0);  // the editor's; the game never reads it
        // Waves are flattened: waves of 2 and 3 monsters leave five entries with no boundary
        // between them.
        for (const engine::JsonReader& wave : root.List("listWaveData")) {
            if (!wave.IsObject()) wave.Fail("a wave is not an object");
            if (const auto monsters = wave.Find("listMonster")) ReadUnits(*monsters, map.monsters);
        }
        if (const auto obstacles = root.Find("listObstacle")) ReadUnits(*obstacles, map.obstacles);
        return map;
    } catch (const engine::JsonError& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::string DescribePoint(float x, float y) {
    char text[48];
    // %g drops trailing zeros, so 2.50 and -1.0 print as "(2.5, -1)".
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
            // A failure skips just this row, so one bad map does not hide the others, and the
            // result can be shorter than the tables.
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
