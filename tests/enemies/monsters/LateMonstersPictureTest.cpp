// A contact sheet of the late chapters' monsters, the web spider, the hiding shooters, the phase bosses with the
// corner turret and the creeps they summon, standing in rows in chapter 12's boss hall seen from the game's camera:
// written to
// test-output/enemies/late_monsters.png to be looked at.
#include "GlTestSupport.h"
#include "LateMonsterTest.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSetup.h"

#include <filesystem>
#include <vector>

namespace {

TEST_F(LateMonsterTest, ContactSheetOfTheLateMonstersAndPhaseBosses) {
    engine::EngineSetup::SetUpScene(scene);
    EnterChapterRoom(12, 0, {0, 0, -6.5f});
    // the bosses at the back, two by two; then the late monsters; then the shooters, the spider, the turret and the
    // creeps
    const std::vector<std::vector<int>> rows{
        {30, 20}, {29, 31}, {37, 38, 39, 40, 41}, {23, 24, 34, 403, 201, 204, 401}};
    const std::vector<float> depth{5.6f, 2.6f, 0.0f, -2.4f};
    const std::vector<float> spacing{2.6f, 2.6f, 1.15f, 0.75f};
    std::vector<EnemyBase*> standing;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float width = spacing[r] * static_cast<float>(rows[r].size() - 1);
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const float x = -width / 2 + spacing[r] * static_cast<float>(i);
            EnemyBase& monster = Spawn(rows[r][i], {x, 0, depth[r]});
            ASSERT_NE(dynamic_cast<Monster*>(&monster), nullptr) << rows[r][i];
            monster.SetEnabled(false);  // they stand for the picture
            monster.SetYaw(180);        // facing the camera
            standing.push_back(&monster);
        }
    }
    scene.Frame(frame);

    std::string why;
    if (!engine::test::UseGl(scene, why)) GTEST_SKIP() << "no offscreen GL: " << why;
    scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 9.5f, -8.5f});
    eye.transform().SetEulerAngles({50, 0, 0});
    eye.AddComponent<engine::Camera>();
    std::filesystem::create_directories(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "enemies");
    engine::test::WritePicture(scene, "enemies/late_monsters");
}

}  // namespace
