#include "ProgressionSceneSupport.h"
#include "core/ui/UIButton.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/DesktopAdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "progression/EnergyUIPopup.h"

namespace {

using testing_support::ProgressionSceneTest;

// The energy dialog's video, shown by the desktop's own advert screen and tapped through as a player would.
class EnergyUIPopupAdvertTest : public ProgressionSceneTest {
protected:
    EnergyUIPopupAdvertTest() {
        auto sdk = std::make_shared<engine::DesktopAdvertSdk>(
            engine::DesktopAdvertSdk::Options{engine::AdvertMode::Normal, 1});
        desktop = sdk.get();
        engine::ServiceBackends::SetAdverts(sdk);
    }
    ~EnergyUIPopupAdvertTest() override { engine::ServiceBackends::Reset(); }

    EnergyUIPopup& Energy() { return *PopupManager::Get<EnergyUIPopup>(); }

    engine::DesktopAdvertSdk* desktop = nullptr;
};

TEST_F(EnergyUIPopupAdvertTest, AWatchedVideoPaysTheEnergyAndASkippedOneNothing) {
    User().energy = 2;
    Start();
    Energy().Open();
    Frames(2);

    // skipped before the countdown ends: nothing
    TapOn(*Energy().buttonBuyEnergyByAds.Get());
    ASSERT_NE(desktop->Screen(), nullptr) << "the advert screen is up";
    Frames(20);
    TapOn(*desktop->Screen()->SkipButton());
    EXPECT_EQ(desktop->Screen(), nullptr);
    EXPECT_EQ(UserManager::Instance().EnergyData(), 2);
    EXPECT_TRUE(Energy().IsOpen());

    // watched to the end and closed: the energy, and the dialog closes
    TapOn(*Energy().buttonBuyEnergyByAds.Get());
    ASSERT_NE(desktop->Screen(), nullptr);
    Frames(70);  // the one-second countdown
    engine::Button* close = desktop->Screen()->CloseButton();
    ASSERT_TRUE(close->gameObject().activeInHierarchy());
    TapOn(*close);
    EXPECT_EQ(desktop->Screen(), nullptr);
    EXPECT_GT(UserManager::Instance().EnergyData(), 2);
    EXPECT_FALSE(Energy().IsOpen());
    EXPECT_EQ(GameData::Load<Data::Tracking>()->videoRewardAds, 1);
}

}  // namespace
