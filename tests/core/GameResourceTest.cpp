#include "core/GameResource.h"

#include "ConfigTestSupport.h"
#include "FoundationData.h"
#include "core/AssetListError.h"
#include "core/CoreComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// A template component that names a sprite, as the screens' images do.
class SpriteHolder : public engine::Component {
public:
    engine::SpriteRef sprite;
};

const char* const iconSheet = R"({"name": "Icons", "children": [
  {"name": "IconCurrencyUI_Gem", "components": [{"type": "SpriteAsset", "shape": "diamond", "fill": "#3FA9F5",
                                                 "glyph": "gem", "size": [64, 48]}]},
  {"name": "IconCurrencyUI_Coin", "components": [{"type": "SpriteAsset", "glyph": "coin", "sliceBorder": [4, 4, 4, 4]}]}
]})";

class GameResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreComponents();
        engine::ComponentRegistry::Register<SpriteHolder>("SpriteHolder").Field("sprite", &SpriteHolder::sprite);
        engine::Templates::Clear();
        engine::Sprites::Clear();
    }
    void TearDown() override {
        GameResource::Clear();
        engine::Templates::Clear();
        engine::Sprites::Clear();
    }
    // `path` under Templates/, with its extension.
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = data.Path() / "Templates" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The message of the AssetListError that Init raises, or "" when it loads.
    std::string InitError() const {
        try {
            GameResource::Init();
        } catch (const AssetListError& error) {
            return error.what();
        }
        return {};
    }

    testing_support::TempDataDir data;
    engine::Scene scene;
};

TEST_F(GameResourceTest, ListsHoldTheirTemplatesAndSpritesByName) {
    Write("BulletPrefab/Bullet_1.json", R"({"name": "Bullet_1"})");
    Write("BulletPrefab/Bullet_Small.json", R"({"tag": "Bullet"})");  // the name comes from the file
    // sorts before the sprite sheet, yet the sprite it names is there when it is read
    Write("CommonUI/AGemCard.json", R"({"components": [{"type": "SpriteHolder", "sprite": "IconCurrencyUI_Gem"}]})");
    Write("CommonUI/Icons.json", iconSheet);
    ASSERT_EQ(InitError(), "");

    const ResourceData& bullets = GameResource::Get("BulletPrefab");
    ASSERT_NE(bullets.GetResource<engine::GameObject>("Bullet_Small"), nullptr);
    EXPECT_EQ(bullets.GetResource<engine::GameObject>("Bullet_Small")->name, "Bullet_Small");
    EXPECT_EQ(bullets.GetResource<engine::GameObject>("Bullet_1"), engine::Templates::Get("BulletPrefab/Bullet_1"));
    EXPECT_EQ(bullets.GetResource<engine::Sprite>("Bullet_1"), nullptr);  // not a sprite
    EXPECT_EQ(bullets.GetResource<engine::GameObject>("Bullet_2"), nullptr);
    EXPECT_EQ(GameResource::Get("NoSuchList").size(), 0u);

    const ResourceData& ui = GameResource::Get("CommonUI");
    const engine::SpriteRef gem = ui.GetShared<engine::Sprite>("IconCurrencyUI_Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->size(), engine::Vector2(64, 48));
    EXPECT_EQ(engine::Sprites::Find("IconCurrencyUI_Gem"), gem);
    EXPECT_EQ(ui.GetShared<engine::Sprite>("IconCurrencyUI_Coin")->border(), engine::Vector4(4, 4, 4, 4));
    EXPECT_EQ(ui.GetResource<engine::GameObject>("Icons"), nullptr);  // a sprite file is no asset itself
    EXPECT_EQ(ui.GetResource<engine::GameObject>("AGemCard")->GetComponent<SpriteHolder>()->sprite, gem);
}

TEST_F(GameResourceTest, BrokenListsStopTheLoadNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"CommonUI/More.json",
         R"({"children": [{"name": "IconCurrencyUI_Gem", "components": [{"type": "SpriteAsset"}]}]})",
         "two assets named \"IconCurrencyUI_Gem\""},
        {"AbilityIcon/Icons.json",
         R"({"children": [{"name": "IconCurrencyUI_Coin", "components": [{"type": "SpriteAsset"}]}]})",
         "exists in another asset list"},
        {"CommonUI/Odd.json", R"({"components": [{"type": "SpriteAsset", "glyph": "teapot"}]})",
         "unknown glyph \"teapot\""},
        {"CommonUI/Shape.json", R"({"components": [{"type": "SpriteAsset", "shape": "blob"}]})",
         "unknown shape \"blob\""},
        {"BulletPrefab/Bullet_1.json", R"({"name": "Bullet_2"})", "differs from the file name"},
        {"BulletPrefab/Bullet_1.json", R"({"name": )", "Templates/BulletPrefab/Bullet_1.json: not valid JSON"},
        {"BulletPrefab/Bullet_1.json", R"({"components": [{"type": "NoSuchComponent"}]})", "Bullet_1.json"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data.Path() / "Templates");
        Write("CommonUI/Icons.json", iconSheet);
        Write(c.file, c.text);
        const std::string error = InitError();
        EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
        EXPECT_FALSE(GameResource::IsInitialized());
        EXPECT_EQ(GameResource::Get("CommonUI").size(), 0u);  // nothing half-loaded
    }
}

// The lists must all be there: the Templates folder, a file in every list folder, every list a subsystem requires.
TEST_F(GameResourceTest, MissingListsStopTheLoadNamingThem) {
    GameResource::ClearRequiredLists();
    const std::string noFolder = InitError();
    EXPECT_NE(noFolder.find("Templates: missing from the data folder"), std::string::npos) << noFolder;

    Write("CommonUI/Icons.json", iconSheet);
    std::filesystem::create_directories(data.Path() / "Templates" / "RoomPrefab");
    const std::string emptyList = InitError();
    EXPECT_NE(emptyList.find("Templates/RoomPrefab: the asset list holds no asset"), std::string::npos) << emptyList;
    EXPECT_EQ(GameResource::Get("CommonUI").size(), 0u);

    std::filesystem::remove_all(data.Path() / "Templates" / "RoomPrefab");
    GameResource::RequireList("BulletPrefab");
    GameResource::RequireList("CommonUI");
    GameResource::RequireList("BulletPrefab");
    const std::string notThere = InitError();
    EXPECT_NE(notThere.find("Templates/BulletPrefab: the asset list is missing"), std::string::npos) << notThere;

    Write("BulletPrefab/Bullet_1.json", R"({"name": "Bullet_1"})");
    EXPECT_EQ(InitError(), "");
    GameResource::ClearRequiredLists();
}

}  // namespace

namespace {

// The shipped asset lists load, hold the lists the game asks for, and no two sprites look the same.
TEST(GameResourceShipped, ListsLoadAndEveryIconIsDistinct) {
    RegisterCoreComponents();
    const std::filesystem::path previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    engine::Templates::Clear();
    engine::Sprites::Clear();
    engine::Scene scene;
    ASSERT_NO_THROW(GameResource::Init());

    std::map<std::string, std::string> looks;  // pixels -> sprite
    for (const char* list : {"CommonUI", "ItemDropIcon", "EquipIcon", "AbilityIcon", "TalentIcon"}) {
        const ResourceData& resources = GameResource::Get(list);
        EXPECT_GT(resources.size(), 0u) << list;
        for (const std::string& name : resources.Names()) {
            const engine::SpriteRef sprite = resources.GetShared<engine::Sprite>(name);
            ASSERT_NE(sprite, nullptr) << name;
            const engine::Texture* texture = sprite->texture();
            ASSERT_NE(texture, nullptr) << name;
            const std::string pixels(texture->pixels().begin(), texture->pixels().end());
            const auto [it, fresh] = looks.emplace(pixels, name);
            EXPECT_TRUE(fresh) << name << " looks like " << it->second;
        }
    }
    // the names the screens use
    EXPECT_NE(GameResource::Get("CommonUI").GetResource<engine::Sprite>("ButtonUI_3"), nullptr);
    EXPECT_NE(GameResource::Get("CommonUI").GetResource<engine::Sprite>("IconUI_SoundOff"), nullptr);
    EXPECT_NE(GameResource::Get("AbilityIcon").GetResource<engine::Sprite>("SummonShadowClone4"), nullptr);
    EXPECT_NE(GameResource::Get("EquipIcon").GetResource<engine::Sprite>("ItemIcon_1"), nullptr);

    GameResource::Clear();
    engine::Templates::Clear();
    engine::Sprites::Clear();
    engine::Resources::SetDataDir(previous);
}

}  // namespace
