#include "StartupTestSupport.h"

#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"

#include "engine/render/GlContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UISystem.h"

#include <filesystem>
#include <string>

namespace {

// Pictures of the generic dialogs as the developer view opens them, drawn offscreen by the GL back-end into the
// test output folder ("screens_<name>_<language>.png"), for checking the look by eye.
class ScreenShotTest : public StartupTest, public ::testing::WithParamInterface<const char*> {
protected:
    ScreenShotTest() {
        DeveloperView::Clear();
        RegisterScreenFramework();
    }
    ~ScreenShotTest() override { DeveloperView::Clear(); }

    bool UseGl(std::string& why) {
        if (!engine::SharedOffscreenContext(&why)) return false;
        auto device = engine::CreateGlRenderDevice(&why);
        if (!device) return false;
        scene.GetSystem<engine::RenderSystem>().SetDevice(std::move(device));
        return true;
    }

    // Builds the scene, opens `screen` and draws it after `frames` frames.
    void Shoot(const std::string& screen, const std::string& file, int frames = 12) {
        std::string why;
        if (!UseGl(why)) GTEST_SKIP() << "no offscreen GL: " << why;
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        BuildGameScene(scene);
        ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
        ASSERT_TRUE(OpenScreenForDeveloperView(screen));
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60);
        const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / file;
        std::filesystem::remove(path);
        ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
        EXPECT_GT(std::filesystem::file_size(path), 5000u);
    }
};

TEST_F(ScreenShotTest, Splash) { Shoot("SplashUIScreen", "screens_splash_en.png"); }

}  // namespace
