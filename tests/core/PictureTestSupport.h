#pragma once
// Pictures of the game's screens as the player sees them: the whole game scene over the shipped data, started in a
// device language, a screen opened through the developer view, drawn offscreen into the test output folder for
// checking the look by eye, and every text shown checked for its glyphs and its box.

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/GameLanguage.h"
#include "core/ui/DeveloperView.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/GlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace testing_support {

struct PictureLanguage {
    const char* locale;  // the device's: a first start takes its language over
    const char* suffix;  // of the picture's file name
};

// Kana and CJK ideographs (U+3040 to U+9FFF) are the three-byte UTF-8 sequences led by E3 to E9.
inline bool HasCjk(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

// The texts the player sees: active and not empty.
inline std::vector<engine::Text*> ShownTexts(engine::Scene& scene) {
    std::vector<engine::Text*> shown;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (text->gameObject().activeInHierarchy() && !text->text.empty()) shown.push_back(text);
    }
    return shown;
}

// Whether a shown text fits its box: no line cut off at the bottom, none wider (or, with `checkHeight`, taller)
// than its rect.
inline ::testing::AssertionResult FitsItsBox(engine::Text& text, bool checkHeight = true) {
    const engine::TextLayout& layout = text.layout();
    const engine::RectTransform* rect = engine::RectTransform::Of(text);
    if (!rect) return ::testing::AssertionFailure() << "no box";
    const engine::Vector2 box = rect->size();
    constexpr float slack = 1.5f;  // rounding of glyph positions
    if (layout.totalLineCount > layout.lineCount) return ::testing::AssertionFailure() << "lines cut off";
    if (layout.width > box.x + slack)
        return ::testing::AssertionFailure() << "wider than its box: " << layout.width << " > " << box.x;
    if (checkHeight && layout.height > box.y + slack)
        return ::testing::AssertionFailure() << "taller than its box: " << layout.height << " > " << box.y;
    return ::testing::AssertionSuccess();
}

// "<shot's file>_<language's suffix>" for the parameters of a (shot, language) picture suite.
struct ShotInLanguageName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(std::get<0>(info.param).file) + "_" + std::get<1>(info.param).suffix;
    }
};

// The fixture: the derived test registers what its scene needs; the shipped data folder from the start of the game
// (or from UseShippedData) to the end of the test.
class PictureTest : public StartupTest {
protected:
    PictureTest() : previousData(engine::Resources::DataDir()) { DeveloperView::Clear(); }
    ~PictureTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    // Builds the game scene on a phone-sized screen as a first start in the device language `language`.
    ::testing::AssertionResult StartInLanguage(const PictureLanguage& language) {
        UseShippedData();
        GameLanguage::Reset();
        deviceLanguage.emplace("LC_ALL", language.locale);
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        BuildGameScene(scene);
        if (GameLauncher::HasStartupFailed()) return ::testing::AssertionFailure() << GameLauncher::StartupError();
        return ::testing::AssertionSuccess();
    }

    // Starts in `language` and opens `screen` with its sample contents, as the developer view does.
    ::testing::AssertionResult OpenInLanguage(const char* screen, const PictureLanguage& language) {
        if (auto started = StartInLanguage(language); !started) return started;
        if (!OpenScreenForDeveloperView(screen)) return ::testing::AssertionFailure() << "cannot open " << screen;
        return ::testing::AssertionSuccess();
    }

    // The copy of the shipped data holds only the templates of the component types registered: call it after the
    // test's registrations.
    static void UseShippedData() { engine::Resources::SetDataDir(FoundationDataDir()); }

    void Run(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds; t += step) scene.Frame(step);
    }

private:
    std::filesystem::path previousData;
    std::optional<ScopedEnv> deviceLanguage;
};

}  // namespace testing_support
