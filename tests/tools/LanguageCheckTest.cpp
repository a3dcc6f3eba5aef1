/*
 * Builds a small source tree, runs the data checker on its data folder and looks at what it says
 * about the language files. The checker also reads the code in the core folder beside it, so
 * required keys can come from any language file, from the code or from the tables. LanguageTree
 * starts out consistent, and a test changes files before it calls Check().
 */
#include "DataFolder.h"
#include "tools/datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing_support::Describe;
using testing_support::Has;

// The complete set the checker expects; the counts of 7 and 8 in the tests below follow from its
// length.
const char* const languages[] = {"English",    "Chinese", "Korean",  "Japanese",
                                 "Portuguese", "Russian", "Spanish", "Vietnamese"};

// A source tree with data/Language (the same two keys in every file), the table fixtures and a little code.
class LanguageTree {
public:
    LanguageTree() {
        fs::create_directories(root / "data" / "Language");
        // Beside data and not inside it, because the checker is given only the data folder and
        // finds the code from there.
        fs::create_directories(root / "core");
        // The text ends without a line break, since a break after the last line is itself a fault.
        for (const char* language : languages) WriteLanguage(language, "label_on|On\nlabel_off|Off");
    }

    void WriteLanguage(const std::string& language, const std::string& text) const {
        std::ofstream(root / "data" / "Language" / (language + ".txt"), std::ios::binary) << text;
    }
    void RemoveLanguage(const std::string& language) const {
        fs::remove(root / "data" / "Language" / (language + ".txt"));
    }
    void WriteCode(const std::string& file, const std::string& text) const {
        std::ofstream(root / "core" / file, std::ios::binary) << text;
    }
    void CopyTables() const {
        fs::copy(fs::path(STILLSHOT_CORE_FIXTURES) / "DataCSV", root / "data" / "DataCSV", fs::copy_options::recursive);
    }

    // Only the problems of the language files (the tree has no other data).
    [[nodiscard]] std::vector<DataProblem> Check() const {
        std::vector<DataProblem> found;
        for (auto& problem : DataCheck::Run(root / "data")) {
            // Searching backwards from position 0 can match only at the start, so this keeps paths
            // that begin with "Language/".
            if (problem.file.rfind("Language/", 0) == 0) found.push_back(std::move(problem));
        }
        return found;
    }

private:
    // Must stay above root: members are initialised in the order they are declared, and root
    // refers to the path held in here.
    testing_support::ScratchFolder scratch{"languagecheck"};
    const fs::path& root = scratch.path();
};

// Counts over all files, to tell how many of them miss the same key.
int Count(const std::vector<DataProblem>& problems, const std::string& part) {
    int count = 0;
    for (const auto& p : problems) count += p.message.find(part) != std::string::npos ? 1 : 0;
    return count;
}

TEST(LanguageCheck, ConsistentFilesAreClean) {
    LanguageTree tree;
    // The key in the comment is in no language file, so this also proves that comments are skipped
    // when keys are collected.
    tree.WriteCode("Panel.cpp", "// \"label_missing\"_key in a comment is an example\nauto k = \"label_on\"_key;\n");
    const auto problems = tree.Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(LanguageCheck, FormatFaultsNameTheFileAndLine) {
    LanguageTree tree;
    tree.WriteLanguage("Korean", "label_on|On\nlabel_off|Off\n");
    tree.WriteLanguage("Russian", "label_on|On\nlabel_off Off");
    tree.WriteLanguage("Spanish", "label_on|On\nlabel_off|Off\nlabel_on|Again");
    tree.RemoveLanguage("Japanese");
    const auto problems = tree.Check();
    EXPECT_TRUE(Has(problems, "Language/Korean.txt", 3, "line break after the last line")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "Language/Russian.txt", 2, "no \"|\"")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "Language/Spanish.txt", 3, "appears again")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "Language/Japanese.txt", 0, "missing language file")) << Describe(problems);
    // the Russian line without "|" also leaves its key out of that file
    EXPECT_TRUE(Has(problems, "Language/Russian.txt", 0, "\"label_off\"")) << Describe(problems);
}

TEST(LanguageCheck, EveryKeyOfAnyFileIsInAllOfThem) {
    LanguageTree tree;
    tree.WriteLanguage("English", "label_on|On\nlabel_off|Off\nlabel_extra|Extra");
    const auto problems = tree.Check();
    // Eight files minus the English one that has the key leaves 7 reports.
    EXPECT_EQ(Count(problems, "\"label_extra\""), 7) << Describe(problems);
    EXPECT_FALSE(Has(problems, "Language/English.txt", 0, "label_extra")) << Describe(problems);
}

TEST(LanguageCheck, KeysOfTheCodeAndTablesAreRequired) {
    LanguageTree tree;
    tree.WriteCode("Shop.cpp", "#include <x>\n\nvoid Show() { Message(\"notice_not_enough_gem\"_key); }\n");
    // The tables name text keys as well, and the two-line language files hold none of those for
    // the items.
    tree.CopyTables();
    const auto problems = tree.Check();
    // No file has this key, so all 8 report it, together with the place in the code that asks for
    // it.
    EXPECT_EQ(Count(problems, "\"notice_not_enough_gem\" (core/Shop.cpp:3)"), 8) << Describe(problems);
    EXPECT_TRUE(Has(problems, "Language/Vietnamese.txt", 0, "(DataCSV/ItemConfig.txt line 1)")) << Describe(problems);
}

}  // namespace
