#include "PictureTestSupport.h"
#include "WorldPreviewData.h"
#include "core/CoreComponents.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "home/HomeScene.h"
#include "home/MainScrollRect.h"
#include "home/MainUIScreen.h"
#include "home/MainUITaskbar.h"
#include "home/PackUICtrl.h"
#include "home/RewardScreens.h"
#include "home/ShopManager.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/ProgressionScene.h"
#include "run/LevelManager.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Shot {
    const char* screen;
    const char* file;  // "home_<file>_<language>.png"
    int frames;        // of 0.1 s before the picture
};
constexpr Shot shots[] = {
    {"MainUIScreen", "battle", 5},
    {"ShopManager", "shop", 5},
    {"TalentUIScreen", "talents", 10},
    {"EquipmentUIScreen", "equipment", 10},
    {"CharacterUIScreen", "hero", 10},
    {"OpenBoxUIScreen", "open_box", 14},
    {"DailyGiftUIPopup", "daily_gift", 10},
    {"DailyRewardUIScreen", "calendar", 10},
    {"MonetizationUIScreen", "supply_pack", 10},
    {"SettingUIScreen", "settings", 5},
    {"LanguageUIPopup", "language", 3},
    {"RatingUIPopup", "rating", 3},
    {"ChapterUIScreen", "chapters", 5},
    {"ChapterUnlockUIScreen", "chapter_unlock", 10},
    {"RewardChapterUIScreen", "chapter_rewards", 5},
    {"TutorialUIScreen", "tutorial", 6},
};

constexpr testing_support::PictureLanguage languages[] = {{"en_US.UTF-8", "en"}, {"zh_CN.UTF-8", "zh"}};

// The whole game scene of the subsystems built so far, on a returning player's save.
class HomeGameTest : public testing_support::PictureTest {
protected:
    HomeGameTest() {
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRewardScreens();
        RegisterHome();
        UseShippedData();
        testing_support::AddWorldPreviews();
    }
    // Builds the scene on the current save and runs its first second; the home screen, or null after a failure.
    MainUIScreen* StartHome() {
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        BuildGameScene(scene);
        if (GameLauncher::HasStartupFailed()) {
            ADD_FAILURE() << GameLauncher::StartupError();
            return nullptr;
        }
        Run(1);
        return PopupManager::Get<MainUIScreen>();
    }
};

// A start on a save that finished the tutorial lands on the home screen, battle page in the middle, every page
// open and the side bar shown.
TEST_F(HomeGameTest, AStartAfterTheTutorialShowsTheHomeOnTheBattlePage) {
    GameData::Init();
    Data::User& user = *GameData::Load<Data::User>();
    user.userStatus = 1;
    Data::Tutorial& tutorial = *GameData::Load<Data::Tutorial>();
    tutorial.unlockEquip = tutorial.unlockTalent = true;
    tutorial.tutorialChest = tutorial.tutorialEquip = tutorial.tutorialTalent = true;
    ASSERT_TRUE((GameData::SaveTogether<Data::User, Data::Tutorial>()));
    GameData::isInitialized = false;

    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    Run(4);  // past the splash
    MainUIScreen* home = PopupManager::Get<MainUIScreen>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->popup->activeInHierarchy());
    EXPECT_EQ(home->mainScrollRect->currentPage(), MainUIScreen::battlePage);
    for (int i = 0; i < MainUIScreen::pageCount; ++i) EXPECT_FALSE(home->mainScrollRect->IsLocked(i)) << i;
    EXPECT_TRUE(home->sideBar->activeSelf());
    for (const int page :
         {MainUIScreen::shopPage, MainUIScreen::talentPage, MainUIScreen::equipmentPage, MainUIScreen::heroPage}) {
        EXPECT_EQ(home->PageContent(page)->gameObject().name.find("Placeholder"), std::string::npos)
            << "page " << page << " holds its real content";
    }
}

TEST_F(HomeGameTest, ANewPlayerFindsTheTalentAndEquipmentPagesLocked) {
    MainUIScreen* home = StartHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->mainScrollRect->IsLocked(MainUIScreen::talentPage));
    EXPECT_TRUE(home->mainScrollRect->IsLocked(MainUIScreen::equipmentPage));
    EXPECT_FALSE(home->sideBar->activeSelf());
    home->ScrollToPage(MainUIScreen::talentPage);
    EXPECT_EQ(home->mainScrollRect->currentPage(), MainUIScreen::battlePage);
    home->UpdateLocked(MainUIScreen::talentPage, false);  // the tutorial opens it
    home->ScrollToPage(MainUIScreen::talentPage);
    EXPECT_EQ(home->mainScrollRect->currentPage(), MainUIScreen::talentPage);
}

// A run hides the whole home screen with its currency bar (its room shows through) and shows both again when it
// ends; the bar shows over the home screen from the start.
TEST_F(HomeGameTest, ARunHidesTheHomeScreenAndItsEndShowsItAgain) {
    MainUIScreen* home = StartHome();
    ASSERT_NE(home, nullptr);
    const CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->popup->activeInHierarchy()) << "the currency bar over the home screen";
    ASSERT_TRUE(LevelManager::showHomeScreens);
    LevelManager::showHomeScreens(false);
    EXPECT_FALSE(home->popup->activeInHierarchy());
    EXPECT_FALSE(bar->popup->activeInHierarchy());
    LevelManager::showHomeScreens(true);
    EXPECT_TRUE(home->popup->activeInHierarchy());
    EXPECT_TRUE(bar->popup->activeInHierarchy());
}

class HomePicturesTest : public HomeGameTest,
                         public ::testing::WithParamInterface<std::tuple<Shot, testing_support::PictureLanguage>> {};

TEST_P(HomePicturesTest, EveryTextInTheLanguagesGlyphs) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage(shot.screen, language));
    for (int i = 0; i < shot.frames; ++i) scene.Frame(0.1f);
    const std::vector<engine::Text*> shown = testing_support::ShownTexts(scene);
    for (engine::Text* text : shown) {
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_GT(shown.size(), 3u);
    engine::test::WritePicture(scene, std::string("home_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomePicturesTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         testing_support::ShotInLanguageName());

// The coin cards at the bottom of the shop, where the gem shortfall paths land.
class ShopCoinPicturesTest : public HomeGameTest,
                             public ::testing::WithParamInterface<testing_support::PictureLanguage> {};

TEST_P(ShopCoinPicturesTest, TheCoinCardsBelowTheChests) {
    const testing_support::PictureLanguage& language = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(StartInLanguage(language));
    ASSERT_TRUE(OpenScreenForDeveloperView("ShopManager"));
    scene.Frame(0.1f);  // the page laid out, as the shortfall jump scrolls it a frame after turning the pager
    ShopManager::Instance().ScrollToBottom();
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    ASSERT_EQ(ShopManager::Instance().listCoinPackUICtrl.size(), 3u);
    for (const auto& card : ShopManager::Instance().listCoinPackUICtrl) {
        EXPECT_TRUE(card->gameObject().activeInHierarchy());
    }
    engine::test::WritePicture(scene, std::string("home_shop_coins_") + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopCoinPicturesTest, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
