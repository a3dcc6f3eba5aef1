// The developer screens as a developer sees them, over the whole game scene of the shipped data: the menu, the
// room editor with a room half built, and the sandbox's room with its bar. Each opens from the developer view, its
// texts have their glyphs and are not cut off, and the picture goes to the test output folder to be looked at.

#include "PictureTestSupport.h"
#include "app/WholeGame.h"
#include "core/ui/PopupManager.h"
#include "engine/ui/Text.h"
#include "run/dev/CreativeManager.h"
#include "run/dev/MapCreator.h"
#include "run/dev/MapCreatorUIScreen.h"

#include <string>
#include <vector>

namespace {

struct Shot {
    const char* screen;
    const char* file;
};
constexpr Shot shots[] = {
    {"DevToolsUIScreen", "dev_menu"},
    {"MapCreatorUIScreen", "dev_editor_half_built"},
    {"CreativeManager", "dev_sandbox"},
};
// Developers read these screens in English; the tools are not in a player's build.
constexpr testing_support::PictureLanguage english{"en_US.UTF-8", "en"};

class DevToolsPicturesTest : public testing_support::PictureTest, public ::testing::WithParamInterface<Shot> {
protected:
    DevToolsPicturesTest() { app::RegisterWholeGame(app::PlatformServices::None); }
    ~DevToolsPicturesTest() override {
        if (CreativeManager* sandbox = CreativeManager::Existing()) sandbox->End();
    }
};

TEST_P(DevToolsPicturesTest, OpensFromTheDeveloperViewAndEveryTextFits) {
    const Shot& shot = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage(shot.screen, english));
    Run(0.6f);
    const std::vector<engine::Text*> shown = testing_support::ShownTexts(scene);
    for (engine::Text* text : shown) {
        const std::string what = text->gameObject().name + ": " + text->text;
        EXPECT_EQ(text->missingGlyphCount(), 0) << what;
        EXPECT_TRUE(testing_support::FitsItsBox(*text, false)) << what;
    }
    EXPECT_GE(shown.size(), 2u);
    if (std::string(shot.screen) == "MapCreatorUIScreen") {
        const MapCreatorUIScreen* screen = PopupManager::Get<MapCreatorUIScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsOpen());
        EXPECT_EQ(screen->mapCreator->PlacedObjects().size(), 6u) << "the room half built";
    }
    if (std::string(shot.screen) == "CreativeManager") {
        EXPECT_TRUE(CreativeManager::Instance().IsRunning()) << CreativeManager::Instance().message;
    }
    engine::test::WritePicture(scene, shot.file);
}

INSTANTIATE_TEST_SUITE_P(Screens, DevToolsPicturesTest, ::testing::ValuesIn(shots),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
