/*
 * Covers the reward popup on two levels: the mapping from a reward line to its card and icon
 * names, and the timed appearance and closing of the cards in a built scene. The fixture loads the
 * tables from the foundation data and builds the screens, then a test advances time in frames and
 * reads which objects are active. Tables and data directory are global state, so the fixture
 * clears and restores them when a test ends.
 */
#include "home/RewardUIPopup.h"

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/GameConfig.h"
#include "core/GameResource.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/RewardScreens.h"
#include "home/RewardUICtrl.h"

#include <filesystem>
#include <vector>

namespace {

class RewardUIPopupTest : public StartupTest {
protected:
    // The old directory is captured in the initialiser list, before the body replaces it. The
    // switch has to come before both Init calls so that they read the test data.
    RewardUIPopupTest() : previousData(engine::Resources::DataDir()) {
        RegisterCoreComponents();
        RegisterCoreUIComponents();
        RegisterRewardScreens();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
        GameConfig::Init();
        GameResource::Init();
        BuildScreenFramework(scene);
        BuildRewardScreens(scene);
    }
    ~RewardUIPopupTest() override {
        GameConfig::Clear();
        GameResource::Clear();
        engine::Resources::SetDataDir(previousData);
    }
    RewardUIPopup& Popup() { return *PopupManager::Get<RewardUIPopup>(); }
    // Reads the object's own flag, so a hidden parent does not make this false.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object.Get()->activeSelf(); }

    std::filesystem::path previousData;
};

// A plain TEST without the fixture: no tables are loaded here, so these lines have to resolve from
// type and id alone.
TEST(RewardUICtrlArt, EveryKindOfGoodsHasItsBackgroundAndIcon) {
    struct Case {
        RewardData line;
        const char* card;
        const char* iconList;
        const char* icon;
    };
    const Case cases[] = {
        {{GoodsType::Gem, 0, 5}, "MaterialCardUI", "CommonUI", "IconCurrencyUI_Gem"},
        {{GoodsType::Exp, 0, 5}, "MaterialCardUI", "CommonUI", "IconCurrencyUI_Exp"},
        {{GoodsType::GoldenKey, 0, 1}, "MaterialCardUI", "CommonUI", "IconCurrencyUI_GoldenKey"},
        {{GoodsType::Material, 4, 2}, "MaterialCardUI", "EquipIcon", "MaterialIcon_4"},
        {{GoodsType::RandEquip4, 0, 1}, "ItemCardUI_4", "CommonUI", "IconCurrencyUI_RandEquip4"},
        {{GoodsType::RandWeapon0, 0, 1}, "ItemCardUI_0", "CommonUI", "IconCurrencyUI_RandWeapon0"},
        {{GoodsType::RandMaterial, 0, 1}, "MaterialCardUI", "CommonUI", "IconCurrencyUI_RandMaterial"},
        {{GoodsType::Skill, 12, 1}, "MaterialCardUI", "CommonUI", ""},
        {{GoodsType::InGameCoin, 0, 40}, "MaterialCardUI", "CommonUI", ""},
    };
    for (const Case& c : cases) {
        const RewardUICtrl::Art art = RewardUICtrl::ArtOf(c.line);
        EXPECT_EQ(art.card, c.card) << GoodsTypeName(c.line.type);
        EXPECT_EQ(art.icon, c.icon) << GoodsTypeName(c.line.type);
        // Without an expected icon there is no sprite to look up, so the list name is left
        // unchecked.
        if (*c.icon) {
            EXPECT_EQ(art.iconList, c.iconList) << GoodsTypeName(c.line.type);
        }
    }
}

TEST_F(RewardUIPopupTest, AnItemCardTakesItsQualitysFrameAndLook) {
    // item 28: the Epic (3) armour of look 101
    const RewardUICtrl::Art art = RewardUICtrl::ArtOf({GoodsType::Equip, 28, 1});
    EXPECT_EQ(art.card, "ItemCardUI_3");
    EXPECT_EQ(art.iconList, "EquipIcon");
    EXPECT_EQ(art.icon, "ItemIcon_101");
}

TEST_F(RewardUIPopupTest, CardsFadeInOneAfterAnotherThenTheHintThenTheCloseActionOnce) {
    int closed = 0;
    // The middle line has amount 0 on purpose, to show that its card appears without a quantity
    // label.
    Popup().InitUI({{GoodsType::Gem, 0, 3}, {GoodsType::Coin, 0, 0}, {GoodsType::Material, 2, 5}},
                   [&closed] { ++closed; });
    ASSERT_TRUE(Popup().IsOpen());
    ASSERT_EQ(Popup().listRewardUICtrl.size(), 3u);
    // These references are still used after the popup has emptied its list, which works because
    // closing deactivates the cards instead of destroying them.
    RewardUICtrl& first = *Popup().listRewardUICtrl[0].Get();
    RewardUICtrl& second = *Popup().listRewardUICtrl[1].Get();
    RewardUICtrl& third = *Popup().listRewardUICtrl[2].Get();
    EXPECT_TRUE(Shown(first.panelQuantify));
    EXPECT_EQ(first.labelQuantify.Get()->text, "x3");
    EXPECT_FALSE(Shown(second.panelQuantify)) << "no x0";
    EXPECT_TRUE(Shown(first.border));

    // backgrounds come in at 0.25, 0.35 and 0.5 s of game time; the hint with the last
    const auto backgroundShown = [](RewardUICtrl& card) { return card.iconCard.Get()->gameObject().activeSelf(); };
    // At 60 frames a second the cards are due at frames 15, 21 and 30. The checks fall on frames
    // 12, 18, 27 and 33, three frames clear of a change.
    Frames(12);  // 0.2 s
    EXPECT_FALSE(backgroundShown(first));
    Frames(6);  // 0.3 s
    EXPECT_TRUE(backgroundShown(first));
    EXPECT_FALSE(backgroundShown(second));
    Frames(9);  // 0.45 s
    EXPECT_TRUE(backgroundShown(second));
    EXPECT_FALSE(backgroundShown(third));
    EXPECT_FALSE(Shown(Popup().tapToClose));
    Frames(6);  // 0.55 s
    EXPECT_TRUE(backgroundShown(third));
    EXPECT_TRUE(Shown(Popup().tapToClose));

    PopupManager::CloseTop();  // a tap on the blocker
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Popup().listRewardUICtrl.empty());
    EXPECT_FALSE(first.gameObject().activeSelf()) << "cards go back to their pool";
    // Reopens with no action at all: had the popup kept the first one, this close would bring the
    // count to 2.
    Popup().InitUI({{GoodsType::Gem, 0, 1}}, nullptr);
    Popup().Close();
    EXPECT_EQ(closed, 1) << "the action ran once and was forgotten";
}

}  // namespace
