/*
 * Each test writes table text into a temporary data folder, has LocalModel::Create parse it, and
 * checks either the rows or the ConfigFormatError thrown. The text must be written before Create,
 * which reads it during the call. Keyed tables such as Material, Language and Level hold rows in
 * listData and find them by their first cell, while General and ChestGolden hold one optional row
 * in data. The error tests pin the file name, line number and wording, so changing a message in
 * the parser means changing them too.
 */
#include "ConfigTestSupport.h"
#include "core/Config.h"
#include "core/ConfigFormatError.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

using testing_support::TempDataDir;

TEST(LocalModelKeyed, CrLfRowsWithoutTrailingBreak) {
    TempDataDir data;
    // The carriage return belongs to the line break. Left in place, it would end the last cell of
    // row one, and idDes would no longer equal "material_des_1".
    data.Write("DataCSV/MaterialConfig", "1|material_name_1|material_des_1\r\n2|material_name_2|material_des_2");
    const auto table = LocalModel::Create<Config::Material>();
    ASSERT_TRUE(table->isInitialized);
    ASSERT_EQ(table->listData.size(), 2u);
    EXPECT_EQ(table->listData[0].idDes, "material_des_1");
    EXPECT_EQ(table->GetData(2)->idName, "material_name_2");
    // indexDict maps a key to its position in listData, counted from 0, so key 2 in the second row
    // gives 1.
    EXPECT_EQ(table->indexDict.at(2), 1);
}

TEST(LocalModelKeyed, TrailingBlanksStrippedLeadingBlanksKept) {
    TempDataDir data;
    // Only the end of a whole row is stripped: "des \t \r" becomes "des", while the blanks around
    // "name" sit inside the row and stay.
    data.Write("DataCSV/MaterialConfig", "1| name |des \t \r\n 2|n|d");
    const auto table = LocalModel::Create<Config::Material>();
    ASSERT_EQ(table->listData.size(), 2u);
    EXPECT_EQ(table->listData[0].idName, " name ");
    EXPECT_EQ(table->listData[0].idDes, "des");
    EXPECT_EQ(table->listData[1].id, 2);  // " 2" is still the integer 2
}

TEST(LocalModelKeyed, TextKeys) {
    TempDataDir data;
    // Language rows may differ in length: the cells after the key all go into dataArray, two for
    // label_play and one for label_home.
    data.Write("DataCSV/LanguageConfig", "label_play|Play|Jouer\nlabel_home|Home");
    const auto table = LocalModel::Create<Config::Language>();
    ASSERT_NE(table->GetData("label_play"), nullptr);
    EXPECT_EQ(table->GetData("label_play")->dataArray, (std::vector<std::string>{"Play", "Jouer"}));
    EXPECT_EQ(table->GetData("label_home")->dataArray, std::vector<std::string>{"Home"});
    // An unknown key gives a null pointer, not an exception, so callers can test for it.
    EXPECT_EQ(table->GetData("label_shop"), nullptr);
}

// No table of the game is empty: a file that is not there to read stops its table with the file named.
TEST(LocalModel, MissingEmptyBlankOrUnreadableFileIsAnError) {
    TempDataDir data;
    // "missing" has to stay the first case. Only the Level file is removed between cases, so the
    // NpcAngels file is absent only until a later case writes it.
    const struct {
        const char* name;
        std::optional<std::string> text;  // none: no file
        const char* reason;
    } cases[] = {
        {"missing", std::nullopt, "missing from the data folder"},
        {"empty", "", "empty file"},
        {"blanks", " \r\n\t\n", "only blanks"},
    };
    const auto file = data.Path() / "DataCSV" / "LevelConfig.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        if (c.text) data.Write("DataCSV/LevelConfig", *c.text);
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the two lambdas have different types and the braced list has no common element type.
        for (const auto& create : {+[] { (void)LocalModel::Create<Config::Level>(); },
                                   +[] { (void)LocalModel::Create<Config::NpcAngel>(); }}) {
            if (c.text) data.Write("DataCSV/NpcAngelsConfig", *c.text);
            try {
                create();
                ADD_FAILURE() << "no error";
            } catch (const ConfigFormatError& error) {
                EXPECT_EQ(error.Line(), 0);
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
                EXPECT_EQ(std::string(error.what()).find("line 0"), std::string::npos) << error.what();
            }
        }
    }
    // a file the game may not read (only when not root, whom permissions do not stop)
    if (::geteuid() != 0) {
        // The row itself is well formed, so only the failed read can cause the error.
        data.Write("DataCSV/LevelConfig", "1|0");
        std::filesystem::permissions(file, std::filesystem::perms::none);
        try {
            (void)LocalModel::Create<Config::Level>();
            ADD_FAILURE() << "no error";
        } catch (const ConfigFormatError& error) {
            EXPECT_NE(std::string(error.what()).find("DataCSV/LevelConfig: cannot be read"), std::string::npos)
                << error.what();
        }
        // ADD_FAILURE and EXPECT_NE do not leave the test, so the permissions are restored after a
        // failed check as well.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
}

TEST(LocalModelKeyed, FormatErrorsNameFileLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"1|0\n2|100\n1|250", 3, "duplicate key 1 (first on line 1)"},
        {"1|0\n\n2|100", 2, "blank line"},
        {"1|0\n2|100\n", 3, "line break after the last row"},
        {"1|0\r\n2|100\r\n", 3, "line break after the last row"},
        {"1|0\n2\n3|250", 2, "short row: 1 cells, 2 needed"},
    };
    for (const auto& c : cases) {
        TempDataDir data;
        data.Write("DataCSV/LevelConfig", c.text);
        try {
            (void)LocalModel::Create<Config::Level>();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConfigFormatError& error) {
            EXPECT_EQ(error.File(), "DataCSV/LevelConfig");
            EXPECT_EQ(error.Line(), c.line) << c.text;
            EXPECT_EQ(error.Reason(), c.reason) << c.text;
            EXPECT_EQ(std::string(error.what()),
                      "DataCSV/LevelConfig line " + std::to_string(c.line) + ": " + c.reason);
        }
    }
}

TEST(LocalModelKeyed, TextKeyedTableRejectsBlankLinesToo) {
    TempDataDir data;
    data.Write("DataCSV/LanguageConfig", "a|A\n\nb|B");
    EXPECT_THROW((void)LocalModel::Create<Config::Language>(), ConfigFormatError);
    // The same file now holds the key "a" twice: text keys must be unique just as integer keys
    // are.
    data.Write("DataCSV/LanguageConfig", "a|A\na|B");
    EXPECT_THROW((void)LocalModel::Create<Config::Language>(), ConfigFormatError);
}

TEST(LocalModelSingle, WholeTextIsOneRow) {
    TempDataDir data;
    // The energy bought with gems is column 9, the one granted for a video column 10.
    data.Write("DataCSV/GeneralConfig", "1|500|50|20|20|5|1|720|60|20|5");
    const auto table = LocalModel::Create<Config::General>();
    ASSERT_TRUE(table->isInitialized);
    // data is an optional, and reading through an empty one is undefined, so the test must stop
    // here if no row was parsed.
    ASSERT_TRUE(table->data.has_value());
    EXPECT_EQ(table->data->startCoin, 500);
    EXPECT_EQ(table->data->energyCountdown, 720);
    EXPECT_EQ(table->data->energyGemReceive, 20);
    EXPECT_EQ(table->data->energyAdsReceive, 5);
}

TEST(LocalModelSingle, UntrimmedTextKeepsTheFinalLineBreakInATextCell) {
    TempDataDir data;
    // A single-row table takes its text as it is, unlike the keyed tables, which strip the end of
    // each row. The break therefore stays in the last cell, and a comma list such as "0,80,20"
    // becomes three integers.
    data.Write("DataCSV/ChestGoldenConfig", "n|d|300|1|0,80,20|86400|0|2|10|sub\r\n");
    const auto table = LocalModel::Create<Config::ChestGolden>();
    ASSERT_TRUE(table->data.has_value());
    EXPECT_EQ(table->data->ratio, (std::vector<int>{0, 80, 20}));
    EXPECT_EQ(table->data->uniqueItemCondition, 10);
    EXPECT_EQ(table->data->sub, "sub\r\n");
}

TEST(LocalModelSingle, ShortRowNamesFileAndLine) {
    TempDataDir data;
    data.Write("DataCSV/NpcAngelsConfig", "10|5,6");
    try {
        (void)LocalModel::Create<Config::NpcAngel>();
        ADD_FAILURE() << "no error";
    } catch (const ConfigFormatError& error) {
        EXPECT_EQ(error.File(), "DataCSV/NpcAngelsConfig");
        EXPECT_EQ(error.Line(), 1);
    }
}

TEST(StageTables, EachChapterNamesItsOwnFileAndRoomTypesReadByExactName) {
    TempDataDir data;
    // Cells count from 0: maxHp is cell 4, here 20, and the drop list is the last cell, "1,2". A
    // list cell may also hold a single number, as in the second row.
    data.Write("DataCSV/StageChapter12", "1|Normal|3,4|10|20|5|6|0|1,2\n2|boss|1|0|0|0|0|0|1");
    const auto stage = LocalModel::Create<Config::StageChapter12>();
    EXPECT_EQ(stage->dataPath(), "DataCSV/StageChapter12");
    EXPECT_EQ(stage->ChapterNumber(), 12);
    ASSERT_EQ(stage->listData.size(), 2u);
    const auto& room = stage->listData[0];
    EXPECT_EQ(room.roomType, RoomType::Normal);
    EXPECT_EQ(room.listRandom, (std::vector<int>{3, 4}));
    EXPECT_EQ(room.maxHp, 20);
    EXPECT_EQ(room.listEquipDropID, (std::vector<int>{1, 2}));
    // A room type in lower case is not the type meant: it reads as the default.
    EXPECT_EQ(stage->listData[1].roomType, RoomType::Intro);
}

}  // namespace
