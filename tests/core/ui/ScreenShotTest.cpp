/*
 * Opens four dialogs in English and in Japanese, eight cases in all, and writes a picture of each.
 * Before that it checks the texts found in the scene for missing glyphs and for more than three
 * lines, and judges the dialog's language by whether CJK characters occur.
 */
#include "engine/render/Screenshot.h"

#include "PictureTestSupport.h"
#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "engine/ui/Text.h"

#include <string>
#include <tuple>

namespace {

// The screen name selects what the developer view opens, while the file name only goes into the
// picture's name.
struct Shot {
    const char* screen;
    const char* file;  // "screens_<file>_<language>.png"
};
constexpr Shot shots[] = {{"SplashUIScreen", "splash"},
                          {"ConfirmUIPopup", "confirm"},
                          {"NoticeUIPopup", "notice"},
                          {"MessageUIScreen", "message"}};

constexpr testing_support::PictureLanguage languages[] = {{"en_US.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};

// Pictures of the generic dialogs as the developer view opens them, in the shipped language files. Every text must
// be whole.
class ScreenShotTest : public testing_support::PictureTest,
                       public ::testing::WithParamInterface<std::tuple<Shot, testing_support::PictureLanguage>> {
protected:
    ScreenShotTest() {
        RegisterCoreComponents();
        RegisterCoreStartup();  // the shipped tables (the confirm dialog's price) and asset lists
        RegisterScreenFramework();
    }
};

TEST_P(ScreenShotTest, EveryTextWholeInThePicture) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage(shot.screen, language));
    for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60);  // the message is fully in after 0.2 s

    // One flag covers the whole scene: a single text with CJK characters is enough for "ja", but
    // "en" demands that no text has them.
    bool anyJapanese = false;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        anyJapanese = anyJapanese || testing_support::HasCjk(text->text);
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
        EXPECT_LE(text->layout().lineCount, 3) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_EQ(anyJapanese, std::string(language.suffix) == "ja") << "the dialog is not in the device's language";
    // The checks above do not stop the test, so the picture is written even when one fails. The
    // splash in English becomes "screens_splash_en".
    engine::test::WritePicture(scene, std::string("screens_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ScreenShotTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         testing_support::ShotInLanguageName());

}  // namespace
