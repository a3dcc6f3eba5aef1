/*
 * Checks that a room map is read from JSON, written back as text, and turned from map points into
 * world positions. Read parses a literal under a fixed room name, which the error cases then look
 * for in the exception's message. The round trip compares exact text, so key order and number
 * format count as part of the map format. Each test fills or parses its own map, and no state
 * passes between them.
 */
#include "run/RoomData.h"

#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The text must be well-formed JSON: a syntax error would throw from json::parse before
// RoomData::Read sees it, and that is not an engine::JsonError.
RoomData Read(const std::string& text) { return RoomData::Read(nlohmann::json::parse(text), "Room_N_1_1"); }

TEST(RoomData, ReadsWavesAndObstaclesInOrder) {
    const RoomData map = Read(
        R"({"height":21,"countdown":30,"listWaveData":[{"listMonster":[{"id":1,"x":-0.5,"y":2.0},{"id":3,"x":1,"y":0}]},)"
        R"({"listMonster":[{"id":12,"x":0.0,"y":-1.5}]}],"listObstacle":[{"id":1002,"x":-1.5,"y":1.0}]})");
    EXPECT_EQ(map.height, 21);
    EXPECT_EQ(map.countdown, 30);
    ASSERT_EQ(map.listWaveData.size(), 2u);
    ASSERT_EQ(map.listWaveData[0].listMonster.size(), 2u);
    EXPECT_EQ(map.listWaveData[0].listMonster[1].id, 3);
    EXPECT_FLOAT_EQ(map.listWaveData[0].listMonster[0].x, -0.5f);
    EXPECT_FLOAT_EQ(map.listWaveData[1].listMonster[0].y, -1.5f);
    ASSERT_EQ(map.listObstacle.size(), 1u);
    EXPECT_EQ(map.listObstacle[0].id, 1002);
}

TEST(RoomData, AbsentOrNullMembersKeepTheirDefaults) {
    for (const char* text :
         {R"({})", R"({"listWaveData":null,"listObstacle":null})", R"({"height":15,"listWaveData":[{}]})"}) {
        const RoomData map = Read(text);
        EXPECT_EQ(map.countdown, 0) << text;
        EXPECT_TRUE(map.listObstacle.empty()) << text;
        // The third text is the one that reaches this loop's body: its single wave is an empty
        // object, so listMonster itself is absent.
        for (const auto& wave : map.listWaveData) EXPECT_TRUE(wave.listMonster.empty()) << text;
    }
}

TEST(RoomData, MemberOfTheWrongKindNamesFileAndPath) {
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"height":"tall"})", "height"},
        {R"({"listWaveData":[{"listMonster":[{"id":1.5}]}]})", "listWaveData[0].listMonster[0].id"},
        {R"({"listObstacle":{"id":1}})", "listObstacle"},
        {R"([1,2])", ""},
    };
    for (const auto& c : cases) {
        try {
            (void)Read(c.text);
            // ADD_FAILURE does not throw, so a wrongly accepted text is reported and the remaining
            // cases still run.
            ADD_FAILURE() << c.text << " was read";
        } catch (const engine::JsonError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Room_N_1_1"), std::string::npos) << message;
            // An empty path is found in any string, so for the root array [1,2] this line adds
            // nothing to the name check.
            EXPECT_NE(message.find(c.path), std::string::npos) << message;
        }
    }
}

// The editor writes the map back: same keys in the same order, no whitespace, the countdown kept.
TEST(RoomData, TextFormRoundTripsInTheEditorsOrder) {
    RoomData map;
    map.height = 27;
    map.countdown = 45;
    map.listWaveData.push_back({{{4, 1.5f, -2.0f}}});
    map.listObstacle.push_back({1001, 0.0f, 3.5f});
    const std::string text = map.ToText();
    EXPECT_EQ(text, R"({"height":27,"countdown":45,"listWaveData":[{"listMonster":[{"id":4,"x":1.5,"y":-2.0}]}],)"
                    R"("listObstacle":[{"id":1001,"x":0.0,"y":3.5}]})");
    const RoomData back = Read(text);
    EXPECT_EQ(back.countdown, 45);
    EXPECT_EQ(back.listWaveData[0].listMonster[0].id, 4);
    EXPECT_EQ(back.ToText(), text);
}

TEST(RoomData, PlacesOnTheMapPlaneBecomeRoomPositions) {
    const RoomData::UnitData unit{7, 1.5f, 2.0f};
    // A monster's map y is stretched onto world z here, 2.0 x 1.23 = 2.46. An obstacle keeps its y
    // unstretched, because its position is local to the room's content.
    EXPECT_EQ(RoomData::MonsterPosition(unit), engine::Vector3(1.5f, 0, 2.0f * 1.23f));
    EXPECT_EQ(RoomData::ObstaclePosition(unit), engine::Vector3(1.5f, 2.0f, 0));

    const struct {
        int height;
        float heroZ;
        float magicianZ;
    } rooms[] = {{15, -4, 15 / 5.5f}, {21, -6, 21 / 5.5f}, {27, -7, 27 / 5.5f}, {0, -1, 0}};
    for (const auto& room : rooms) {
        RoomData map;
        map.height = room.height;
        EXPECT_EQ(map.HeroStart(), engine::Vector3(0, 0, room.heroZ)) << room.height;
        EXPECT_FLOAT_EQ(map.MagicianPosition().z, room.magicianZ) << room.height;
        EXPECT_FLOAT_EQ(map.MagicianPosition().y, 0.5f);
        // The signs pick the corner and the hero's start gives the depth: at height 15, Corner(-1,
        // 1) is (-2.25, 0, 4).
        EXPECT_EQ(map.Corner(-1, 1), engine::Vector3(-2.25f, 0, -room.heroZ)) << room.height;
        EXPECT_EQ(map.Corner(1, -1), engine::Vector3(2.25f, 0, room.heroZ)) << room.height;
    }
}

}  // namespace
