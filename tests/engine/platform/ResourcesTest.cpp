/*
 * Checks how resource paths such as "DataCSV/ItemConfig" turn into files below a data folder, and
 * that no path leads out of it. Each test gets a new folder tree from the fixture and points the
 * process-wide data folder at it; loading, resolving and listing are then tried against the same
 * tree, decoys included.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Debug.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// A data folder with a few assets, and a secret beside it that no resource path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir / "data/DataCSV/ItemConfig.txt", "1|Sword|3");
        WriteFile(dir / "data/DataMap/Chapter1/Room_N_1_1.json", R"({"w":11})");
        WriteFile(dir / "data/Language/English.txt", "");
        WriteFile(dir / "data/Templates/BulletPrefab/Bullet_2.json", "{}");
        WriteFile(dir / "data/Templates/BulletPrefab/Bullet_1.json", "{}");
        // Shares its name with Bullet_1.json, so a listing without extensions has to fold the two
        // into one entry.
        WriteFile(dir / "data/Templates/BulletPrefab/Bullet_1.txt", "");
        fs::create_directories(dir / "data/Templates/BulletPrefab/Nested");
        WriteFile(dir / "secret.txt", "secret");
        // "data2" begins with "data", so comparing paths as plain text would take this file for
        // one inside the data folder.
        WriteFile(dir / "data2/Other.txt", "other");
        fs::create_symlink(dir / "secret.txt", dir / "data/DataCSV/Link.txt");
        // Points back at the parent of the data folder, so "Up/secret" has no ".." in it and still
        // leads outside.
        fs::create_directory_symlink(dir.Path(), dir / "data/Up");
        Resources::SetDataDir(dir / "data");
    }
    // The data folder is static state, and the temporary one is about to be deleted.
    void TearDown() override { Resources::SetDataDir("data"); }

    TempDir dir;
};

TEST_F(ResourcesTest, LoadsTextAssetsByResourcePath) {
    EXPECT_EQ(Resources::LoadText("DataCSV/ItemConfig"), "1|Sword|3");
    EXPECT_EQ(Resources::LoadText("DataMap/Chapter1/Room_N_1_1"), R"({"w":11})");
    EXPECT_EQ(Resources::LoadText("DataMap/Chapter1/Room_N_1_1.json"), R"({"w":11})");
    // Empty and missing are told apart by TryLoadText only.
    EXPECT_EQ(Resources::TryLoadText("Language/English"), std::optional<std::string>(""));
    EXPECT_EQ(Resources::TryLoadText("Language/Klingon"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Language/Klingon"), "");
    EXPECT_EQ(Resources::LoadText("DataCSV"), "");  // a folder is not an asset
}

TEST_F(ResourcesTest, DataFolderGivenWithATrailingSlashWorks) {
    Resources::SetDataDir((dir / "data").string() + "/");
    EXPECT_EQ(Resources::LoadText("DataCSV/ItemConfig"), "1|Sword|3");
    // Expects 2 for four entries: the two Bullet_1 files count once and the Nested folder is left
    // out.
    EXPECT_EQ(Resources::List("Templates/BulletPrefab").size(), 2u);
}

TEST_F(ResourcesTest, PathsLeavingTheDataFolderAreRefused) {
    const Debug::ScopedSilence silence;
    const char* refused[] = {
        "../secret",
        "../secret.txt",
        "/etc/passwd",
        "a/../../secret",
        "DataCSV/../../secret",
        "./DataCSV/ItemConfig",
        "DataCSV/Link",
        "Up/secret",
        "Up/data2/Other",
        "../data2/Other",
        "",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::TryLoadText(path), std::nullopt);
        EXPECT_EQ(Resources::Resolve(path), std::nullopt);
    }
    // Listing refuses the same ways out, but answers with an empty list.
    EXPECT_TRUE(Resources::List("..").empty());
    EXPECT_TRUE(Resources::List("Up").empty());
    EXPECT_TRUE(Resources::List("/etc").empty());
}

TEST_F(ResourcesTest, ListsTheAssetsOfAFolderSorted) {
    EXPECT_EQ(Resources::List("Templates/BulletPrefab"),
              (std::vector<std::string>{"Templates/BulletPrefab/Bullet_1", "Templates/BulletPrefab/Bullet_2"}));
    // The link to a file outside the data folder is not offered either.
    EXPECT_EQ(Resources::List("DataCSV"), std::vector<std::string>{"DataCSV/ItemConfig"});
    EXPECT_TRUE(Resources::List("Templates/Missing").empty());
    // Listing an asset instead of a folder also gives an empty list.
    EXPECT_TRUE(Resources::List("DataCSV/ItemConfig").empty());
}

}  // namespace
}  // namespace engine
