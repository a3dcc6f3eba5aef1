/*
 * Damages copies of a valid data set in known ways and checks that the data checker reports each
 * fault with the right file, line and message. Tables are mostly broken by one text replacement
 * described in a BreakCase, templates by writing whole JSON files. Each entry of a case table gets
 * a folder of its own, so one fault cannot cause or hide the problem of another. The cases look
 * only for their own message and ignore further ones, which is why separate tests make sure that
 * valid data raises none.
 */
#include "DataFolder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateRef.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataFolder;
using testing_support::Describe;
using testing_support::Has;

// One change to the valid set and the problem it must raise.
struct BreakCase {
    // The bare name that DataFolder::Replace takes, without folder or extension.
    const char* table;
    // Must occur in the table. Only the first occurrence is replaced, so it carries enough of the
    // neighbouring fields, sometimes across a line break, to hit the intended row.
    const char* from;
    const char* to;
    // Where the problem is reported, which need not be the table that was changed: a row
    // renumbered in ExpDropConfig is missed by ChapterConfig.
    const char* file;
    // Counted from 1; 0 stands for a problem of the whole file, such as a row that is not there.
    int line;
    // Any part of the expected message is enough.
    const char* message;
};

// Taking the array by reference lets the compiler deduce its length, so a test can pass a plain
// local array.
template <std::size_t N>
void ExpectEachReported(const BreakCase (&cases)[N]) {
    for (const auto& c : cases) {
        const DataFolder data;
        // When the text to replace is not found, the assertion in Replace fails and leaves only
        // that function. The check below then runs on the unchanged table.
        data.Replace(c.table, c.from, c.to);
        const auto problems = data.Check();
        EXPECT_TRUE(Has(problems, c.file, c.line, c.message)) << c.table << ": " << c.to << "\n" << Describe(problems);
    }
}

TEST(DataCheck, FixtureSetIsClean) {
    const DataFolder data;
    // The copied set holds tables and room maps but no Templates folder, and that by itself must
    // not count as a problem.
    const auto problems = data.Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(DataCheck, ReportsEveryBrokenFileWithItsLine) {
    const DataFolder data;
    data.Write("LevelConfig", "1|0\n2|100\n\n3|250\n");
    data.Replace("MaterialConfig", "2|material_name_2", "1|material_name_2");
    // Drops one field from the row, leaving it with fewer than the table needs.
    data.Replace("BulletConfig", "2|Bullet_2|6.5", "2|Bullet_2");
    // A table with a single record may not even end in a line break, since that would start a
    // second row.
    data.Write("GeneralConfig", "1|500|50|20|20|5|1|720|60|20|5\n");
    data.Remove("StageChapter9");
    // One run over five broken files shows that a fault in one does not stop the checker from
    // reading the others.
    const auto problems = data.Check();
    EXPECT_TRUE(Has(problems, "DataCSV/LevelConfig.txt", 3, "blank line")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/LevelConfig.txt", 5, "line break after the last row")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/MaterialConfig.txt", 2, "duplicate key 1")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/BulletConfig.txt", 2, "short row")) << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/GeneralConfig.txt", 1, "line break in a single-record table"))
        << Describe(problems);
    EXPECT_TRUE(Has(problems, "DataCSV/StageChapter9.txt", 0, "missing")) << Describe(problems);
}

TEST(DataCheck, ReportsMissingReferences) {
    // Each case points an id at something that does not exist. Lists are checked entry by entry:
    // with "1" changed to "1,7" the 1 stays valid and only 7 is reported. Chest ratios refer to
    // item qualities by position, so "80,20,0,5" gives weight to a fourth quality that no item of
    // type 0 has.
    const BreakCase cases[] = {
        {"StageChapter3", "2|Normal|1|10|30|15|15|0|1", "2|Normal|1|10|30|15|15|0|1,7", "DataCSV/StageChapter3.txt", 2,
         "equipment drop 7 is not in DataCSV/EquipDropConfig.txt"},
        {"ItemConfig", "|1|||1\n", "|9|||1\n", "DataCSV/ItemConfig.txt", 1, "material 9"},
        {"ItemConfig", "|2|5|1\n1|1003", "|2|5|1,99\n1|1003", "DataCSV/ItemConfig.txt", 2, "ability 99"},
        {"TalentConfig", "|1|1|10,20,30", "|1|77|10,20,30", "DataCSV/TalentConfig.txt", 1, "stat 77"},
        {"ChestSilverConfig", "80,20", "80,20,0,5", "DataCSV/ChestSilverConfig.txt", 1,
         "no item of type 0 and that quality"},
        {"ChestGoldenConfig", "|86400|0|2|", "|86400|0|7|", "DataCSV/ChestGoldenConfig.txt", 1, "item quality 7"},
        {"EquipDropConfig", "1001,2001", "1001,2009", "DataCSV/EquipDropConfig.txt", 1, "item 2009"},
        {"NpcAngelsConfig", "10|5,6,9", "10|5,6,90", "DataCSV/NpcAngelsConfig.txt", 1, "ability 90"},
        {"ExtraSkillConfig", "18|2|5", "48|2|5", "DataCSV/ExtraSkillConfig.txt", 13, "ability 48"},
        {"EquipTypeConfig", "2|3,4|3", "2|3,8|3", "DataCSV/EquipTypeConfig.txt", 3, "equipment slot 8"},
        {"DailyRewardConfig", "5|0|0|0|0|-1|1|5", "5|0|0|0|0|-1|9|5", "DataCSV/DailyRewardConfig.txt", 5, "material 9"},
        {"ChapterRewardConfig", "3|10|100|2|1", "30|10|100|2|1", "DataCSV/ChapterRewardConfig.txt", 3, "chapter 30"},
    };
    ExpectEachReported(cases);
}

TEST(DataCheck, ReportsUnusableValues) {
    const BreakCase cases[] = {
        {"ExpDropConfig", "4|20|1.1|8|12", "4|20|1|8|12", "DataCSV/ExpDropConfig.txt", 4, "factor of exactly 1"},
        {"CoinDropConfig", "|1.05\n", "|1\n", "DataCSV/CoinDropConfig.txt", 1, "factor of exactly 1"},
        {"ItemConfig", "|2|5|1\n1|1003", "|2,15|5|1\n1|1003", "DataCSV/ItemConfig.txt", 2, "listStatID has 2 entries"},
        {"HeroConfig", "|10,50,10", "|10,50", "DataCSV/HeroConfig.txt", 1, "listUpgradeStatValue has 2"},
        {"NpcDevilConfig", "|40,30,30", "|40,30", "DataCSV/NpcDevilConfig.txt", 1, "listRandomAbilityRatio has 2"},
        {"TalentConfig", "|0,0,0|100,200,300", "|0,5,0|100,200,300", "DataCSV/TalentConfig.txt", 1,
         "upgrade from level 1 needs exactly one price"},
        {"TalentConfig", "2|talent_name_2|talent_des_2|1|15|50,100,150|0,1,2|0,0,0|100,200,300",
         "2|talent_name_2|talent_des_2|1|15|50,100,150|0,1,2|100,0,0|0,200,300", "DataCSV/TalentConfig.txt", 2,
         "talent 2 must price its first level in coins"},
        {"GeneralConfig", "|1|720|", "|1|0|", "DataCSV/GeneralConfig.txt", 1, "energyCountdown must be above 0"},
        {"GeneralConfig", "|1|720|", "|-1|720|", "DataCSV/GeneralConfig.txt", 1, "energyRecover must be above 0"},
        {"StageChapter5", "4|MiniBoss", "4|miniboss", "DataCSV/StageChapter5.txt", 4, "room type \"miniboss\""},
        {"StageChapter5", "1|Normal|1|", "1|Normal||", "DataCSV/StageChapter5.txt", 1, "no map variant"},
        {"StageChapter6", "3|Empty", "7|Empty", "DataCSV/StageChapter6.txt", 3, "room 7 where 3 is expected"},
        {"ChapterConfig", "2|chapter_name_2", "19|chapter_name_2", "DataCSV/ChapterConfig.txt", 2,
         "chapter 19 where 2 is expected"},
        {"ExpDropConfig", "17|20|1.1|8|12", "18|20|1.1|8|12", "DataCSV/ChapterConfig.txt", 17, "chapter 17 is not in"},
        {"AbilityConfig", "|WeaponReturnDmgIncreases", "|WeaponReturnDamage", "DataCSV/AbilityConfig.txt", 11,
         "ability class \"WeaponReturnDamage\" does not exist"},
        {"AbilityConfig", "14|3|ability_name_14", "44|3|ability_name_14", "DataCSV/AbilityConfig.txt", 0,
         "ability 14 is created by the code"},
        {"ChestSilverConfig", "|60|1|80,20|14400|30", "|60|1|80,20|14400|70", "DataCSV/ChestSilverConfig.txt", 1,
         "discount must be between 0 and the price"},
        {"ChestSilverConfig", "|60|1|80,20|", "|60|1|0,0|", "DataCSV/ChestSilverConfig.txt", 1,
         "ratio has no positive weight"},
        {"ChestGoldenConfig", "|0|2|10|", "|0|2|0|", "DataCSV/ChestGoldenConfig.txt", 1,
         "uniqueItemCondition must be at least 1"},
        {"ChestGoldenPackConfig", "|0,80,20|2|1|", "|0,80,20|2|2|", "DataCSV/ChestGoldenPackConfig.txt", 1,
         "staticItemCount must be 0 or 1"},
        {"MonsterConfig", "102|monster_102|false|true|80|", "102|monster_102|false|true|0|",
         "DataCSV/MonsterConfig.txt", 2, "baseHp must be above 0"},
    };
    ExpectEachReported(cases);
}

TEST(DataCheck, ReportsTooFewDrawableAbilityCandidates) {
    const DataFolder data;
    // Ten candidates in chapter 1, eight of positive ratio: the level-up choice draws nine.
    data.Write("ExtraSkillConfig", "5|1|10\n6|1|10\n7|1|10\n8|1|10\n9|1|10\n10|1|0\n12|1|10\n13|1|10\n14|1|0\n15|1|10");
    const auto problems = data.Check();
    EXPECT_TRUE(
        Has(problems, "DataCSV/ExtraSkillConfig.txt", 0, "chapter 1 offers only 8 abilities of positive ratio, 9"))
        << Describe(problems);
}

// A projectile that splits into others, named by template.
class TestSplitter : public engine::Behaviour {
public:
    // Declared as a TemplateRef and not as a string, which marks the value as the name of a
    // template that has to exist.
    engine::TemplateRef fragment;
};

TEST(DataCheck, ReportsTemplatesThatBreakTheConventions) {
    // Has to happen before the first check, because a component type that is not registered is
    // itself reported, as "Boulder" is below.
    engine::ComponentRegistry::Register<TestSplitter>("TestSplitter").Field("fragment", &TestSplitter::fragment);
    // Messages name an object by its path from the root, such as "Rock/Top", and a field by
    // component index, type and name. The two layer faults differ: 20 is a number without a name,
    // while "Lava" is a name that is not known.
    const struct {
        const char* file;
        const char* json;
        const char* message;
    } cases[] = {
        {"Templates/MonsterPrefab/Slime.json",
         R"({"name": "Slime", "layer": "Enemy", "tag": "Enemy", "components": [{"type": "CapsuleCollider"}]})",
         "colliders without a body"},
        {"Templates/BulletPrefab/Bullet_Small.json",
         R"({"name": "Bullet_Small", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "isTrigger": true}],
             "children": [{"name": "Model", "components": [{"type": "Rigidbody"}]}]})",
         "Bullet_Small/Model: a body under another body"},
        {"Templates/BulletPrefab/Bullet_1.json", R"({"name": "Bullet_1", "components": [{"type": "Rigidbody"}]})",
         "Bullet_1: a body without a collider"},
        {"Templates/ElementPrefab/Rock.json", R"({"name": "Rock", "tag": "enemy"})",
         "Rock: tag \"enemy\" is not one the game knows"},
        {"Templates/ElementPrefab/Rock.json", R"({"name": "Rock", "children": [{"name": "Top", "layer": 20}]})",
         "Rock/Top: layer 20 has no name"},
        {"Templates/ElementPrefab/Rock.json", R"({"name": "Rock", "layer": "Lava"})", "unknown layer"},
        {"Templates/ElementPrefab/Rock.json", R"({"name": "Rock", "components": [{"type": "Boulder"}]})",
         "unknown component type \"Boulder\""},
        {"Templates/ElementPrefab/Rock.json", R"({"name": "Rock",)", "not valid JSON"},
        {"Templates/BulletPrefab/Bullet_Split.json",
         R"({"name": "Bullet_Split", "components": [{"type": "TestSplitter", "fragment": "BulletPrefab/Bullet_Tiny"}]})",
         "components[0](TestSplitter).fragment: names the template \"BulletPrefab/Bullet_Tiny\", which does not exist"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since several of them write the same file.
        const DataFolder data;
        data.WriteFile(c.file, c.json);
        const auto problems = data.Check();
        EXPECT_TRUE(Has(problems, c.file, 0, c.message)) << c.json << "\n" << Describe(problems);
    }

    // Kept: a moving monster with its body, on the game's layers and tags; a wall of static scenery; templates that
    // name each other; a projectile that keeps a disabled collider for the size of its sweep. They carry the names the
    // fixture's room maps ask of these lists; what other checks ask of the lists (a projectile for every bullet row) is
    // their tests' business.
    const DataFolder data;
    // The collider is on the child and the body on the root. A body further up is enough, so this
    // must not be reported like the slime above.
    data.WriteFile("Templates/MonsterPrefab/101.json", R"({"name": "101", "layer": "FlyEnemy", "tag": "Enemy",
        "components": [{"type": "Rigidbody"}], "children": [{"name": "Body", "components": [{"type": "SphereCollider"}]}]})");
    // A collider without any body, which is allowed here because the wall never moves.
    data.WriteFile("Templates/ElementPrefab/1001.json", R"({"name": "1001", "layer": "Wall", "tag": "Obstacle",
        "components": [{"type": "BoxCollider"}]})");
    // Names Bullet_B, which in turn names this template. The check must accept such a circle and
    // come to an end.
    data.WriteFile("Templates/BulletPrefab/Bullet_Small.json", R"({"name": "Bullet_Small",
        "components": [{"type": "TestSplitter", "fragment": "BulletPrefab/Bullet_B"}, {"type": "SecondBullet"}]})");
    data.WriteFile("Templates/BulletPrefab/Bullet_B.json", R"({"name": "Bullet_B",
        "components": [{"type": "TestSplitter", "fragment": "BulletPrefab/Bullet_Small"}]})");
    // The collider is disabled, so the missing body is no problem.
    data.WriteFile("Templates/BulletPrefab/Bullet_Sweep.json", R"({"name": "Bullet_Sweep", "layer": "Bullet",
        "components": [{"type": "BoxCollider", "enabled": false, "isTrigger": true}]})");
    auto problems = data.Check();
    // Drops what is reported under tables and room maps, so the test judges only the template
    // files themselves.
    std::erase_if(problems, [](const auto& problem) { return !problem.file.starts_with("Templates/"); });
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

}  // namespace
