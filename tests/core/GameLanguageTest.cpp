#include "core/GameLanguage.h"

#include "ConfigTestSupport.h"
#include "core/LanguageFormatError.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Language = GameLanguage::Language;

TEST(GameLanguageParse, SplitsKeyAndTextAndDropsAFurtherPiece) {
    const Entries entries =
        GameLanguage::ParseLanguageFile("label_on|On\r\nlabel_a|First|Second\nlabel_b|Two\\nlines\nlabel_c|", "T");
    const Entries expected = {{"label_on", "On"}, {"label_a", "First"}, {"label_b", "Two\\nlines"}, {"label_c", ""}};
    EXPECT_EQ(entries, expected);
}

TEST(GameLanguageParse, BrokenFilesNameTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"a|1\nb|2\n", 3},      // a line break after the last line leaves an empty line
        {"a|1\nb 2\nc|3", 2},   // no "|"
        {"a|1\nb|2\na|3", 3},   // repeated key
        {"a|1\r\n\r\nb|2", 2},  // a blank line
    };
    for (const Case& c : cases) {
        try {
            (void)GameLanguage::ParseLanguageFile(c.text, "Language/Test");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LanguageFormatError& error) {
            EXPECT_EQ(error.File(), "Language/Test");
            EXPECT_EQ(error.Line(), c.line) << c.text;
        }
    }
}

TEST(GameLanguageIndex, GetLanguageClampsTheIndex) {
    EXPECT_EQ(GameLanguage::GetLanguage(-3), Language::English);
    EXPECT_EQ(GameLanguage::GetLanguage(0), Language::English);
    EXPECT_EQ(GameLanguage::GetLanguage(2), Language::Korean);
    EXPECT_EQ(GameLanguage::GetLanguage(7), Language::Vietnamese);
    EXPECT_EQ(GameLanguage::GetLanguage(8), Language::Vietnamese);
    EXPECT_EQ(GameLanguage::IndexOf(Language::Russian), 5);
    EXPECT_EQ(GameLanguage::IndexOf(Language::Unknown), -1);
}

TEST(GameLanguageIndex, DeviceLanguageTakenOverOnlyAtTheVeryFirstStart) {
    struct Case {
        int userStatus;
        bool sync;
        int saved;
        Language device;
        int expectedIndex;
    };
    const Case cases[] = {
        {-1, true, 0, Language::Japanese, 3},   // first start: the device's language
        {-1, true, 4, Language::Unknown, 4},    // first start, device language not offered: saved stays
        {-1, false, 0, Language::Japanese, 0},  // take-over switched off
        {0, true, 6, Language::Japanese, 6},    // still the first session: the player's choice is kept
        {1, true, 2, Language::Japanese, 2},    // later starts: the saved choice
        {1, true, 8, Language::Japanese, 0},    // a saved index outside the list reads as English
        {1, true, -1, Language::Japanese, 0},
    };
    for (const Case& c : cases) {
        GameLanguage::deviceLanguageSync = c.sync;
        int saved = c.saved;
        GameLanguage::DeviceLanguageSync(c.userStatus, saved, c.device);
        EXPECT_EQ(saved, c.expectedIndex) << c.userStatus << " " << c.saved;
        EXPECT_EQ(GameLanguage::currentSystemLanguage, GameLanguage::listSystemLanguage[c.expectedIndex]);
    }
    GameLanguage::deviceLanguageSync = true;
    GameLanguage::Reset();
}

}  // namespace

namespace {

// A language file that holds no texts is a broken install: loading it fails, like a malformed one, naming the file
// (at start-up this stops the launcher; a change of language keeps the one that works, see UITextTest).
TEST(GameLanguageFiles, MissingOrEmptyFileIsAnErrorNamingTheFile) {
    testing_support::TempDataDir data;
    data.Write("Language/Chinese", "");
    data.Write("Language/Russian", "\r\n");
    const struct {
        GameLanguage::Language language;
        const char* message;
    } cases[] = {
        {GameLanguage::Language::Korean, "Language/Korean: missing from the data folder"},
        {GameLanguage::Language::Chinese, "Language/Chinese: empty file"},
        {GameLanguage::Language::Russian, "Language/Russian: only blanks"},
    };
    for (const auto& c : cases) {
        GameLanguage::currentSystemLanguage = c.language;
        try {
            GameLanguage::LoadLanguageData();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const LanguageFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    GameLanguage::Reset();
}

// Every shipped language file loads and holds the same keys as the English one.
TEST(GameLanguageShipped, EveryLanguageLoadsWithTheSameKeys) {
    const std::filesystem::path previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    std::vector<std::string> englishKeys;
    for (GameLanguage::Language language : GameLanguage::listSystemLanguage) {
        const std::string file = GameLanguage::FilePath(language);
        const auto text = engine::Resources::TryLoadText(file);
        ASSERT_TRUE(text.has_value()) << file;
        std::vector<std::string> keys;
        for (const auto& [key, value] : GameLanguage::ParseLanguageFile(*text, file)) {
            EXPECT_FALSE(value.empty()) << file << ": " << key;
            keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end());
        if (englishKeys.empty()) englishKeys = keys;
        EXPECT_EQ(keys, englishKeys) << file;
    }
    EXPECT_TRUE(std::binary_search(englishKeys.begin(), englishKeys.end(), "notice_no_video_available"));
    engine::Resources::SetDataDir(previous);
}

}  // namespace
