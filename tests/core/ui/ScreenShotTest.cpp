#include "engine/render/Screenshot.h"

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/GlTestSupport.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace {

struct Shot {
    const char* screen;
    const char* file;  // "screens_<file>_<language>.png"
};
constexpr Shot shots[] = {{"SplashUIScreen", "splash"},
                          {"ConfirmUIPopup", "confirm"},
                          {"NoticeUIPopup", "notice"},
                          {"MessageUIScreen", "message"}};

struct Language {
    const char* locale;  // the device's: a first start takes its language over
    const char* suffix;
};
constexpr Language languages[] = {{"en_US.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};

// Pictures of the generic dialogs as the developer view opens them, in the shipped language files, drawn offscreen
// by the GL back-end into the test output folder, for checking the look by eye. Every text must be whole.
class ScreenShotTest : public StartupTest, public ::testing::WithParamInterface<std::tuple<Shot, Language>> {
protected:
    ScreenShotTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        RegisterCoreComponents();
        RegisterCoreStartup();  // the shipped tables (the confirm dialog's price) and asset lists
        RegisterScreenFramework();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    }
    ~ScreenShotTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    std::filesystem::path previousData;
};

TEST_P(ScreenShotTest, EveryTextWholeInThePicture) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    GameLanguage::Reset();
    const ScopedEnv deviceLanguage("LC_ALL", language.locale);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView(shot.screen));
    for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60);  // the message is fully in after 0.2 s

    bool anyJapanese = false;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        anyJapanese = anyJapanese || text->text.find("\xE3") != std::string::npos;  // kana and CJK start E3..E9
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
        EXPECT_LE(text->layout().lineCount, 3) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_EQ(anyJapanese, std::string(language.suffix) == "ja") << "the dialog is not in the device's language";
    engine::test::WritePicture(scene, std::string("screens_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ScreenShotTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).file) + "_" + std::get<1>(info.param).suffix;
                         });

}  // namespace
