// The room editor over the shipped data: placing and removing on the half-unit grid, waves, a map saved after a
// load equal to the shipped file, names that leave DataMap/ refused, and a failed write or load that keeps the work.

#include "run/dev/MapCreator.h"

#include "RunTestSupport.h"

#include <fstream>
#include <sstream>

namespace {

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MapCreatorTest : public run_test::RunTest {
protected:
    void SetUp() override {
        StartGame();
        editor = &MapCreator::Create(scene);
        editor->gameObject().SetActive(true);
    }
    [[nodiscard]] std::filesystem::path MapDir() const { return data.Path() / "DataMap"; }
    // The index of a template in the editor's monster or obstacle list.
    static int IndexOf(const std::vector<const engine::GameObject*>& templates, const std::string& name) {
        for (std::size_t i = 0; i < templates.size(); ++i) {
            if (templates[i]->name == name) return static_cast<int>(i);
        }
        return -1;
    }
    [[nodiscard]] std::size_t Placed() const { return editor->PlacedObjects().size(); }

    MapCreator* editor = nullptr;
};

TEST_F(MapCreatorTest, ClickPlacesOnTheHalfUnitGridOnceAndRightClickRemoves) {
    ASSERT_FALSE(editor->monsterTemplates.empty());
    ASSERT_FALSE(editor->elementTemplates.empty());
    editor->SelectMonsterObject(0);
    editor->Click({0.2f, 0.7f, 0}, false);
    ASSERT_EQ(Placed(), 1u);
    engine::GameObject& monster = *editor->PlacedObjects().front();
    EXPECT_EQ(monster.transform().position(), engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(monster.name, editor->monsterTemplates[0]->name);
    EXPECT_EQ(monster.transform().parent()->gameObject().name, "Wave_1");
    const engine::Vector3 euler = engine::math::EulerAngles(monster.transform().rotation());
    EXPECT_NEAR(euler.x, 55, 0.01f);
    EXPECT_NEAR(euler.y, 180, 0.01f);
    // the placed copy only shows: its fight does not run in the editor
    auto* behaviour = monster.GetComponent<EnemyBase>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(behaviour->enabled());

    // the same grid point once only; outside the room nothing
    editor->Click({0.1f, 0.6f, 0}, false);
    editor->Click({4.0f, 0, 0}, false);
    editor->Click({0, 40, 0}, false);
    EXPECT_EQ(Placed(), 1u);

    // an obstacle beside it goes under the obstacles' content, without rotation
    editor->SelectElementObject(0);
    EXPECT_EQ(editor->monsterIndex, -1);
    editor->Click({1.0f, -1.0f, 0}, false);
    ASSERT_EQ(Placed(), 2u);
    EXPECT_EQ(editor->PlacedObjects().back()->transform().parent()->gameObject().name, "ContentElement");

    // the right click removes what stands there, and only that
    editor->Click({0.1f, 0.4f, 0}, true);
    ASSERT_EQ(Placed(), 1u);
    EXPECT_EQ(editor->PlacedObjects().front()->name, editor->elementTemplates[0]->name);
    editor->Click({-2, -2, 0}, true);
    EXPECT_EQ(Placed(), 1u);

    // selecting the selected one again clears the selection: a click places nothing
    editor->SelectElementObject(0);
    EXPECT_EQ(editor->selected, nullptr);
    editor->Click({2, 2, 0}, false);
    EXPECT_EQ(Placed(), 1u);
}

TEST_F(MapCreatorTest, WavesShowOneAtATimeAndTheSelectionClamps) {
    editor->SelectMonsterObject(0);
    editor->Click({0, 0, 0}, false);
    editor->CreateWave();
    ASSERT_EQ(editor->WaveCount(), 2);
    EXPECT_EQ(editor->listWaveObject[1]->name, "Wave_2");
    EXPECT_FALSE(editor->listWaveObject[1]->activeSelf()) << "a later wave starts hidden";

    editor->SelectWave(1);
    EXPECT_FALSE(editor->listWaveObject[0]->activeSelf());
    EXPECT_TRUE(editor->listWaveObject[1]->activeSelf());
    // the first wave's monster is hidden: the same point takes a monster of this wave, and a right click here
    // removes only this wave's
    editor->Click({0, 0, 0}, false);
    EXPECT_EQ(Placed(), 2u);
    editor->Click({0, 0, 0}, true);
    EXPECT_EQ(Placed(), 1u);

    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{5, 1}, {-3, 0}, {1, 1}, {2, 1}}) {
        editor->SelectWave(asked);
        EXPECT_EQ(editor->currentWave, shown) << "asked for " << asked;
        EXPECT_TRUE(editor->listWaveObject[static_cast<std::size_t>(shown)]->activeSelf());
        EXPECT_FALSE(editor->listWaveObject[static_cast<std::size_t>(1 - shown)]->activeSelf());
    }
}

TEST_F(MapCreatorTest, ALoadedShippedMapSavesBackToTheSameText) {
    for (const char* shipped : {"Chapter1/Room_N_1_3", "Chapter1/Room_M_5_11", "Chapter11/Room_N_5_6"}) {
        SCOPED_TRACE(shipped);
        editor->dataPath = shipped;
        ASSERT_TRUE(editor->LoadData()) << editor->message;
        const auto original = MapCreator::ReadMap(shipped, editor->message);
        ASSERT_TRUE(original);
        EXPECT_EQ(editor->WaveCount(), static_cast<int>(original->listWaveData.size()));
        EXPECT_EQ(editor->mapHeight, original->height);

        editor->dataPath = "Copies/" + std::string(shipped);
        ASSERT_TRUE(editor->SaveData()) << editor->message;
        const std::string saved = FileText(MapDir() / "Copies" / (std::string(shipped) + ".json"));
        const std::string wanted =
            FileText(std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "DataMap" / (std::string(shipped) + ".json"));
        EXPECT_EQ(saved, wanted);
        // a good save clears the editor and leaves no temporary file
        EXPECT_EQ(Placed(), 0u);
        EXPECT_EQ(editor->WaveCount(), 1);
        EXPECT_EQ(editor->mapHeight, 11);
        EXPECT_FALSE(std::filesystem::exists(MapDir() / "Copies" / (std::string(shipped) + ".json.tmp")));
    }
}

TEST_F(MapCreatorTest, NamesThatLeaveDataMapAreRefusedAndTheWorkStays) {
    namespace fs = std::filesystem;
    const fs::path outside = data.Path() / "Outside";
    fs::create_directories(outside);
    std::ofstream(outside / "Room.json") << R"({"height":15})";
    fs::create_directory_symlink(outside, MapDir() / "Linked");
    fs::create_symlink(outside / "Room.json", MapDir() / "Chapter1" / "LinkedRoom.json");

    editor->SelectMonsterObject(0);
    editor->Click({0, 0, 0}, false);
    for (const char* name : {"../DataCSV/ItemConfig", "Chapter1/../../Outside/Room", "/tmp/Room_N_1_1", "Linked/Room",
                             "Chapter1/LinkedRoom", "Chapter1/Room.txt"}) {
        SCOPED_TRACE(name);
        editor->dataPath = name;
        EXPECT_FALSE(editor->SaveData());
        EXPECT_NE(editor->message.find("refused"), std::string::npos) << editor->message;
        EXPECT_FALSE(editor->LoadData());
        EXPECT_NE(editor->message.find("refused"), std::string::npos) << editor->message;
        EXPECT_EQ(Placed(), 1u);
    }
    EXPECT_EQ(FileText(outside / "Room.json"), R"({"height":15})") << "nothing written through the link";
    EXPECT_FALSE(fs::exists(data.Path() / "DataCSV" / "ItemConfig.json"));

    editor->dataPath.clear();
    EXPECT_FALSE(editor->SaveData());
    EXPECT_EQ(Placed(), 1u);
}

TEST_F(MapCreatorTest, AFailedWriteKeepsTheWorkAndSaysWhy) {
    namespace fs = std::filesystem;
    // the map's name is taken by a folder that is not empty: the rename over it fails
    fs::create_directories(MapDir() / "Chapter1" / "Blocked.json");
    std::ofstream(MapDir() / "Chapter1" / "Blocked.json" / "keep") << "x";
    editor->SelectElementObject(0);
    editor->Click({1, 1, 0}, false);
    editor->CreateWave();
    editor->dataPath = "Chapter1/Blocked";
    EXPECT_FALSE(editor->SaveData());
    EXPECT_NE(editor->message.find("Could not write DataMap/Chapter1/Blocked"), std::string::npos) << editor->message;
    EXPECT_EQ(Placed(), 1u);
    EXPECT_EQ(editor->WaveCount(), 2);
    EXPECT_EQ(editor->dataPath, "Chapter1/Blocked");
    EXPECT_FALSE(fs::exists(MapDir() / "Chapter1" / "Blocked.json.tmp"));

    // with nothing placed there is nothing to write
    editor->ClearAll();
    editor->dataPath = "Chapter1/Empty";
    EXPECT_FALSE(editor->SaveData());
    EXPECT_FALSE(fs::exists(MapDir() / "Chapter1" / "Empty.json"));
}

TEST_F(MapCreatorTest, AMissingOrMalformedMapSaysSoAndClearsNothing) {
    std::ofstream(MapDir() / "Chapter1" / "NotJson.json") << "{height";
    std::ofstream(MapDir() / "Chapter1" / "BadHeight.json") << R"({"height":"deep"})";
    std::ofstream(MapDir() / "Chapter1" / "BadWave.json") << R"({"height":15,"listWaveData":[3]})";
    editor->SelectMonsterObject(0);
    editor->Click({0, 0, 0}, false);
    editor->SetMapHeight(21);
    for (const auto& [name, says] :
         std::vector<std::pair<std::string, std::string>>{{"Chapter1/Missing", "no map DataMap/Chapter1/Missing"},
                                                          {"Chapter1/NotJson", "not JSON"},
                                                          {"Chapter1/BadHeight", "height"},
                                                          {"Chapter1/BadWave", "listWaveData[0]"}}) {
        SCOPED_TRACE(name);
        editor->dataPath = name;
        EXPECT_FALSE(editor->LoadData());
        EXPECT_NE(editor->message.find(says), std::string::npos) << editor->message;
        EXPECT_EQ(Placed(), 1u);
        EXPECT_EQ(editor->mapHeight, 21);
    }
}

}  // namespace
