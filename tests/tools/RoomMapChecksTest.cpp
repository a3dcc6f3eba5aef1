// The room map checks of the data checker: map files, the ids they name, and playable layouts.
// The fixture's fight rooms are 15 deep with monster 101 at (0, 2) and a rock at (-2.5, 0); the hero enters
// at (0, -3.25), the gate is at (0, 3.5).
#include "DataFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataFolder;
using testing_support::Describe;
using testing_support::Has;

const std::string fightRoom = "DataMap/Chapter1/Room_N_1_1.json";

// Both lists are unit texts already joined by commas, and an empty string gives an empty list. All
// monsters go into a single wave.
std::string Map(const std::string& monsters, const std::string& obstacles, int height = 15) {
    return "{\"height\":" + std::to_string(height) + ",\"countdown\":0,\"listWaveData\":[{\"listMonster\":[" +
           monsters + "]}],\"listObstacle\":[" + obstacles + "]}";
}

// std::to_string writes six decimals, so -2.5 becomes -2.500000, which JSON reads as the same
// number.
std::string Unit(int id, float x, float y) {
    return "{\"id\":" + std::to_string(id) + ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}";
}

std::string WaterAcross(float y) {
    std::string units;
    // Eleven units half a unit apart: column 0 lands on x = -2.5, column 5 on 0 and column 10 on
    // 2.5, so no gap is left from side to side. The comma goes before each unit but the first, as
    // JSON allows none at the end.
    for (int col = 0; col < 11; ++col) units += (col ? "," : "") + Unit(1003, (col - 5) * 0.5f, y);
    return units;
}

// One map text for the first fight room and the problem it must raise there.
struct MapCase {
    // Written to the file unchanged, so it need not be valid JSON.
    std::string text;
    std::string message;
};

TEST(RoomMapChecks, StageRowWithoutItsMapIsReportedOnTheRow) {
    const DataFolder data;
    data.RemoveFile("DataMap/Chapter2/Room_M_4_1.json");
    const auto problems = data.Check();
    EXPECT_TRUE(Has(problems, "DataCSV/StageChapter2.txt", 4, "room map DataMap/Chapter2/Room_M_4_1 does not exist"))
        << Describe(problems);
}

TEST(RoomMapChecks, ReportsEachBrokenMapOnItsFile) {
    // The cases go from unreadable text through wrong value types to well-formed maps that cannot
    // be played. The water case shows how tiles are counted: a row at y = 1 cuts off the rows at
    // 1.5, 2, 2.5, 3 and 3.5, and five rows of 11 tiles make the 55 in the message.
    const MapCase cases[] = {
        {"not a map", "room map is not JSON"},
        {"{\"countdown\":0}", "has no positive integer \"height\""},
        {"{\"height\":15,\"listObstacle\":[{\"id\":\"rock\",\"x\":0,\"y\":0}]}",
         "room map listObstacle[0].id: is a text, not a whole number"},
        {"{\"height\":15,\"listWaveData\":[{\"listMonster\":[{\"id\":101,\"x\":[1]}]}]}",
         "room map listWaveData[0].listMonster[0].x: is a list, not a number"},
        {"{\"height\":15,\"listWaveData\":{}}", "room map listWaveData: is an object, not a list"},
        {Map(Unit(999, 0, 2), ""), "monster 999 has no row in DataCSV/MonsterConfig.txt"},
        {Map(Unit(101, 0, 2), Unit(5, 1, 1)), "obstacle 5 is not an element of ElementPrefab"},
        {Map(Unit(101, 0, 2), "", 21), "height 21 needs the room model Chapter1Room11x21"},
        {Map(Unit(101, 0, 2), WaterAcross(1.0f)), "55 floor tile(s) cannot be reached from the entry"},
        {Map(Unit(101, 0, 2), Unit(1001, 0, 3.5f)), "the gate (0, 3.5) is blocked"},
        {Map(Unit(101, 0, 2), Unit(1002, 0, -3.5f)), "the hero's entry point (0, -3.25203) is blocked"},
        {Map(Unit(101, -2.5f, 0), Unit(1001, -2.5f, 0)), "monster 101 at (-2.5, 0) stands inside obstacle 1001 (Rock)"},
        {Map(Unit(101, 0, -2), ""), "monster 101 at (0, -2) spawns on the hero's entry point"},
        {Map(Unit(101, 4, 0), ""), "monster 101 at (4, 0) stands outside the room"},
        {Map(Unit(101, 0, 2), Unit(1001, 3, 0)), "obstacle 1001 at (3, 0) lies outside the room"},
        {Map(Unit(40, 2, 2), Unit(1001, 0, 2)), "monster 40 walks to (0, 2.21729), which is not open floor"},
    };
    for (const auto& c : cases) {
        // Each case gets a new data folder, so a map broken by one case cannot raise problems in
        // the next.
        const DataFolder data;
        data.WriteFile(fightRoom, c.text);
        const auto problems = data.Check();
        EXPECT_TRUE(Has(problems, fightRoom, 0, c.message)) << c.text << "\n" << Describe(problems);
    }
}

TEST(RoomMapChecks, FloorThatWalkersCrossIsNoWall) {
    const DataFolder data;
    // Spikes and grass across the whole room: walkable, so nothing is cut off.
    std::string floor;
    for (int col = 0; col < 11; ++col) {
        // Odd columns get 1004 and even ones 1005, on the same eleven spots at y = 1 where
        // WaterAcross cuts the room in two. Only the ids differ, so they alone decide whether the
        // far side stays reachable.
        floor += (col ? "," : "") + Unit(col % 2 ? 1004 : 1005, (col - 5) * 0.5f, 1.0f);
    }
    data.WriteFile(fightRoom, Map(Unit(101, 0, 2), floor));
    const auto problems = data.Check();
    // No problem at all is allowed, so this also fails when another part of the fixture data
    // raises one.
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(RoomMapChecks, WrittenAssetListsMustHoldTheNamedTemplates) {
    const DataFolder data;
    // The floor test expects no problem without these files, so it is their presence that makes
    // the other names of the same folders required. Empty objects will do, since the expectations
    // below ask only which names exist.
    data.WriteFile("Templates/MonsterPrefab/101.json", "{}");
    // Only 1002 is written, so the fixture's rock, obstacle 1001, is the one left without a
    // template.
    data.WriteFile("Templates/ElementPrefab/1002.json", "{}");
    // Chapter 1 alone gets its model: the same height of 15 must pass there and fail in chapter 2.
    data.WriteFile("Templates/RoomPrefab/Chapter1Room11x15.json", "{}");
    data.WriteFile("Templates/BulletPrefab/Bullet_Small.json", "{}");
    data.Replace("MonsterConfig", "|2|2|0.8", "|5|2|0.8");  // bullet 5 has no row: it fires "Bullet_5"
    const auto problems = data.Check();
    EXPECT_FALSE(Has(problems, fightRoom, 0, "monster 101 has no template")) << Describe(problems);
    EXPECT_TRUE(Has(problems, fightRoom, 0, "obstacle 1001 has no template \"1001\" in Templates/ElementPrefab"))
        << Describe(problems);
    EXPECT_FALSE(Has(problems, fightRoom, 0, "height 15 has no template")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataMap/Chapter2/Room_N_1_1.json", 0,
                    "height 15 has no template \"Chapter2Room11x15\" in Templates/RoomPrefab"))
        << Describe(problems);
    // The first monster's bullet has its template among those written above, so only the second
    // row, changed to bullet 5, may be reported.
    EXPECT_FALSE(Has(problems, "DataCSV/MonsterConfig.txt", 1, "bullet")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/MonsterConfig.txt", 2, "bullet 5 fires \"Bullet_5\", which is not in"))
        << Describe(problems);
}

TEST(RoomMapChecks, MissingRoomModelListIsReported) {
    const DataFolder data;
    data.RemoveFile("DataMap/RoomModels.txt");
    const auto problems = data.Check();
    EXPECT_TRUE(Has(problems, "DataMap/RoomModels.txt", 0, "missing")) << Describe(problems);
}

}  // namespace
