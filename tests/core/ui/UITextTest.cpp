/*
 * Checks how labels get their text from the language tables: by key when they start, through a
 * call with arguments, and again whenever the language changes. The first fixture writes small
 * language files to a temporary directory, loads them and runs frames of a scene to start its
 * labels. The second goes through start-up instead, where the saved records choose the file to
 * load. The language state is static and outlives a test, so both fixtures reset it before and
 * after each one.
 */
#include "core/ui/UIText.h"

#include "ConfigTestSupport.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Language = GameLanguage::Language;

// Texts in three languages; a widget tree with one active and one inactive label.
class UITextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        GameLanguage::Reset();
        // One entry per line, key and text split at "|". The entries cover the odd shapes: a
        // carriage return before the line feed, a backslash and an n written inside a text, and a
        // third piece after a second "|".
        data.Write(
            "Language/English",
            "label_title|Settings\r\nlabel_lv|Level {0}\nlabel_two|First\\nSecond\nlabel_two_args|{0}\\n{1}|extra");
        data.Write("Language/Russian", "label_title|Настройки\nlabel_lv|Уровень {0}");
        data.Write("Language/Vietnamese", "label_title|Cài đặt\nlabel_lv|Cấp {0}");
        GameLanguage::LoadLanguageData();
    }
    void TearDown() override { GameLanguage::Reset(); }

    // Deactivating the object before AddComponent makes the label inactive from its first moment.
    // The key can be set after AddComponent because the label looks it up only when it starts, in
    // a later frame.
    UIText& MakeLabel(const std::string& key, bool active = true) {
        engine::GameObject& object = engine::GameObject::CreateWith<engine::RectTransform>("Label");
        if (!active) object.SetActive(false);
        UIText& label = object.AddComponent<UIText>();
        label.key = key;
        return label;
    }

    testing_support::TempDataDir data;
    engine::Scene scene;
};

TEST_F(UITextTest, ShowsTheKeysTextWhenItStarts) {
    UIText& title = MakeLabel("label_title");
    UIText& missing = MakeLabel("label_nowhere");
    // A key of spaces counts as no key, so the text set by hand survives; an unknown key empties
    // the text instead.
    UIText& blank = MakeLabel("  ");
    blank.text = "set in the template";
    scene.Frame(1.0f / 60);
    EXPECT_EQ(title.text, "Settings");  // the carriage return is not part of the text
    EXPECT_EQ(missing.text, "");
    EXPECT_EQ(blank.text, "set in the template");
    EXPECT_EQ(GameLanguage::LoadText("label_nowhere"), "");
}

TEST_F(UITextTest, TemplateLabelCarriesItsKeyAndTextSettings) {
    RegisterCoreComponents();
    const nlohmann::json json = {
        {"name", "Title"},
        {"transform", {{"type", "RectTransform"}}},
        {"components", {{{"type", "UIText"}, {"key", "label_title"}, {"isUpper", true}, {"fontSize", 30}}}}};
    // The copy makes its text in its first frame, from the key and flag it got from the template,
    // hence "SETTINGS" and not "Settings".
    engine::GameObject& copy = scene.Instantiate(engine::Templates::Add("Test/Title", json));
    scene.Frame(1.0f / 60);
    const UIText* label = copy.GetComponent<UIText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->text, "SETTINGS");
    // Templates are registered statically, so this one would otherwise still be there for the next
    // test.
    engine::Templates::Clear();
}

TEST_F(UITextTest, FormatsArgumentsAndBreaksLinesEitherWay) {
    UIText& label = MakeLabel("");
    label.Text("label_lv", {7});
    EXPECT_EQ(label.text, "Level 7");
    // Arguments alone reuse the key of the call before: the label still holds "Level {0}", so 12
    // gives "Level 12".
    label.Text(std::vector<FormatArg>{12});
    EXPECT_EQ(label.text, "Level 12");
    label.Text("label_two");  // the arguments stay; a line break with arguments too
    EXPECT_EQ(label.text, "First\nSecond");
    // Now the text is shown without any arguments, and the written backslash and n must still
    // become a line break.
    label.args.reset();
    label.Text("label_two");
    EXPECT_EQ(label.text, "First\nSecond");
    label.Text("label_two_args", {"A", "B"});
    EXPECT_EQ(label.text, "A\nB");  // the piece after a second "|" is dropped
}

TEST_F(UITextTest, LanguageChangeRefreshesEveryLabelAndUpperCases) {
    UIText& shown = MakeLabel("label_title");
    UIText& hidden = MakeLabel("label_lv", false);
    // Arguments set as a field, without a Text call, are used by the refresh too: "Уровень {0}"
    // with 3 gives "Уровень 3".
    hidden.args = std::vector<FormatArg>{3};
    UIText& upper = MakeLabel("label_title");
    upper.isUpper = true;
    scene.Frame(1.0f / 60);

    GameLanguage::ChangeLanguage(Language::Russian);
    EXPECT_EQ(shown.text, "Настройки");
    EXPECT_EQ(hidden.text, "Уровень 3");  // inactive labels follow too
    EXPECT_EQ(upper.text, "НАСТРОЙКИ");

    GameLanguage::ChangeLanguage(Language::Vietnamese);
    // Upper-casing must work on letters, not bytes: à, đ and ặ each take more than one byte in
    // UTF-8.
    EXPECT_EQ(upper.text, "CÀI ĐẶT");
    EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::Vietnamese);
}

TEST_F(UITextTest, ChangingToTheCurrentLanguageReloadsAndRefreshesNothing) {
    UIText& label = MakeLabel("label_title");
    scene.Frame(1.0f / 60);
    // Two marks a reload would wipe out: the edited text reveals a refresh, the rewritten file a
    // second read of the table.
    label.text = "edited";
    data.Write("Language/English", "label_title|Changed");
    GameLanguage::ChangeLanguage(Language::English);
    EXPECT_EQ(label.text, "edited");
    EXPECT_EQ(GameLanguage::LoadText("label_title"), "Settings");
    GameLanguage::ChangeLanguage(Language::Unknown);  // not offered
    EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::English);
}

TEST_F(UITextTest, BrokenOrMissingFileKeepsTheTextsThatWork) {
    // The same key twice makes the whole file invalid; neither of its texts may replace the loaded
    // English one.
    data.Write("Language/Korean", "label_title|One\nlabel_title|Two");
    {
        engine::Debug::ScopedSilence quiet;
        GameLanguage::ChangeLanguage(Language::Korean);  // broken: the language stays
        EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::English);
        GameLanguage::ChangeLanguage(Language::Chinese);  // missing: the language stays too
        EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::English);
        data.Write("Language/Spanish", " \n ");
        GameLanguage::ChangeLanguage(Language::Spanish);  // blank: the same
    }
    EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::English);
    EXPECT_EQ(GameLanguage::LoadText("label_title"), "Settings");
}

// Start-up: the saved records decide the language; the device language counts at the very first start only.
class GameLanguageInitTest : public StartupTest {
protected:
    // Only writes the files. Each test calls GameLanguage::Init itself, after GameData::Init,
    // because the language step reads and writes the saved records.
    void SetUp() override {
        GameLanguage::Reset();
        data.Write("Language/English", "label_title|Settings");
        data.Write("Language/Japanese", "label_title|設定");
        data.Write("Language/Spanish", "label_title|Ajustes");
    }
    void TearDown() override { GameLanguage::Reset(); }
    testing_support::TempDataDir data;
};

TEST_F(GameLanguageInitTest, FirstStartTakesTheDeviceLanguageAndKeepsIt) {
    ScopedEnv locale("LC_ALL", "ja_JP.UTF-8");
    GameData::Init();
    GameLanguage::Init();
    EXPECT_EQ(GameLanguage::LoadText("label_title"), "設定");
    EXPECT_EQ(GameData::Load<Data::Setting>()->language, 3);
    EXPECT_TRUE(GameLanguage::IsInitialized);

    // the player picks Spanish in this first session; the next start keeps it
    GameData::Load<Data::Setting>()->language = 6;
    // With this status the start no longer counts as the very first: the locale still says
    // Japanese, yet the saved 6 decides.
    GameData::Load<Data::User>()->userStatus = 0;
    GameLanguage::Init();
    EXPECT_EQ(GameLanguage::LoadText("label_title"), "Ajustes");
}

TEST_F(GameLanguageInitTest, SavedIndexOutsideTheListReadsAsEnglish) {
    GameData::Init();
    GameData::Load<Data::User>()->userStatus = 1;
    // Index 12 lies outside the offered languages. English is loaded and the record itself is put
    // back to 0, so later reads find a valid index.
    GameData::Load<Data::Setting>()->language = 12;
    GameLanguage::Init();
    EXPECT_EQ(GameLanguage::currentSystemLanguage, Language::English);
    EXPECT_EQ(GameData::Load<Data::Setting>()->language, 0);
    EXPECT_EQ(GameLanguage::LoadText("label_title"), "Settings");
}

TEST_F(GameLanguageInitTest, BrokenFileStopsTheStep) {
    // A duplicate key throws here, whereas ChangeLanguage keeps the language it had: at start-up
    // there are no earlier texts to stay with.
    data.Write("Language/English", "label_title|Settings\nlabel_title|Again");
    GameData::Init();
    GameData::Load<Data::User>()->userStatus = 1;
    EXPECT_THROW(GameLanguage::Init(), LanguageFormatError);
}

}  // namespace
