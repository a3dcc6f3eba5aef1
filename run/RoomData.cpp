/*
 * Turns a room's JSON map into wave and obstacle lists, writes them back as text, and converts map
 * points to room positions. Read and ToText must agree on member names, or saved data is lost at
 * the next load. The hero's start and the boss corners both rest on HalfDepth, so they move
 * together when height changes.
 */
#include "run/RoomData.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

namespace {

RoomData::UnitData ReadUnit(const engine::JsonReader& unit) {
    return {unit.Int("id", 0), unit.Float("x", 0), unit.Float("y", 0)};
}

// A list member that may be absent or null (the editor writes null for a list it never made).
std::vector<engine::JsonReader> OptionalList(const engine::JsonReader& object, std::string_view name) {
    // Only an absent or null member counts as empty; a value of another kind goes on to Elements.
    const auto member = object.Find(name);
    if (!member || member->IsNull()) return {};
    return member->Elements();
}

nlohmann::ordered_json UnitJson(const RoomData::UnitData& unit) {
    return {{"id", unit.id}, {"x", unit.x}, {"y", unit.y}};
}

}  // namespace

RoomData RoomData::Read(const nlohmann::json& map, const std::string& file) {
    const engine::JsonReader root(map, file);
    if (!root.IsObject()) root.Fail("a room map is a JSON object");
    RoomData data;
    data.height = root.Int("height", 0);
    data.countdown = root.Int("countdown", 0);
    for (const engine::JsonReader& wave : OptionalList(root, "listWaveData")) {
        if (!wave.IsObject()) wave.Fail("a wave is an object");
        // This reference holds only while listWaveData does not grow, so the wave's monsters are
        // read before the next one is added.
        WaveData& read = data.listWaveData.emplace_back();
        for (const engine::JsonReader& unit : OptionalList(wave, "listMonster"))
            read.listMonster.push_back(ReadUnit(unit));
    }
    for (const engine::JsonReader& unit : OptionalList(root, "listObstacle"))
        data.listObstacle.push_back(ReadUnit(unit));
    return data;
}

std::string RoomData::ToText() const {
    nlohmann::ordered_json waves = nlohmann::ordered_json::array();
    for (const WaveData& wave : listWaveData) {
        // Made an array at once, so a wave without monsters is written as [] and not null.
        nlohmann::ordered_json monsters = nlohmann::ordered_json::array();
        for (const UnitData& unit : wave.listMonster) monsters.push_back(UnitJson(unit));
        waves.push_back({{"listMonster", std::move(monsters)}});
    }
    nlohmann::ordered_json obstacles = nlohmann::ordered_json::array();
    for (const UnitData& unit : listObstacle) obstacles.push_back(UnitJson(unit));
    // ordered_json keeps the members in the order given here; plain json would sort them by name.
    const nlohmann::ordered_json text = {{"height", height},
                                         {"countdown", countdown},
                                         {"listWaveData", std::move(waves)},
                                         {"listObstacle", std::move(obstacles)}};
    return text.dump();
}

// Map y becomes depth: y = 2 gives z = 2.46.
engine::Vector3 RoomData::MonsterPosition(const UnitData& unit) { return {unit.x, 0, unit.y * depthScale}; }

engine::Vector3 RoomData::ObstaclePosition(const UnitData& unit) { return {unit.x, unit.y, 0}; }

engine::Vector3 RoomData::HeroStart() const { return {0, 0, -static_cast<float>(HalfDepth())}; }

engine::Vector3 RoomData::Corner(int top, int bottom) const {
    // With height 10, HalfDepth is 10 / 4 + 1 = 3, so Corner(-1, 1) is (-2.25, 0, 3).
    return {static_cast<float>(top) * 2.25f, 0, static_cast<float>(bottom * HalfDepth())};
}

// The division keeps its fraction, unlike HalfDepth: height 11 gives z = 2.
engine::Vector3 RoomData::MagicianPosition() const { return {0, 0.5f, static_cast<float>(height) / 5.5f}; }
