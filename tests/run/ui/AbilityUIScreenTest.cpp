// The level-up choice: what the reels offer, taps and holds during and after the spin, the first pick only, the
// one reroll.

#include "run/ui/AbilityUIScreen.h"

#include "RunScreensTestSupport.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/SlotGroup.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace run_test {
namespace {

class AbilityUIScreenTest : public RunScreensTest {
protected:
    static AbilityUIScreen& Screen() { return *PopupManager::Get<AbilityUIScreen>(); }
    // Opens the choice for chapter 1; every pick is counted into `picked`.
    void OpenChoice(std::function<void()> reroll = nullptr) {
        Screen().InitUI(
            1, 3, [this](std::shared_ptr<Config::AbilityBase> ability) { picked.push_back(ability ? ability->id : 0); },
            std::move(reroll));
    }
    bool SpinToRest() {
        return FramesUntil([] { return !Screen().spinning; });
    }
    static std::vector<int> Column(std::string_view table) {
        std::vector<int> ids;
        std::size_t at = 0;
        while (at < table.size()) {
            ids.push_back(std::stoi(std::string(table.substr(at))));
            at = table.find('\n', at);
            if (at == std::string_view::npos) break;
            ++at;
        }
        return ids;
    }

    std::vector<int> picked;
};

struct OfferCase {
    const char* name;
    const char* table;  // ExtraSkillConfig
    std::vector<int> offer;
};

class AbilityOfferTest : public AbilityUIScreenTest, public ::testing::WithParamInterface<OfferCase> {};

// Nine rows are offered in file order (no chance); four fill two reels and hide the third, with no icon left over
// from another offer; the names appear as the reels stop.
TEST_P(AbilityOfferTest, TheReelsOfferTheCandidatesThereAre) {
    const OfferCase& c = GetParam();
    WriteTable("ExtraSkillConfig", c.table);
    StartScreens();
    OpenChoice();
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_TRUE(Screen().internalClose);
    EXPECT_EQ(Screen().listAbilityID, c.offer);
    const std::size_t rows = Column(c.table).size();
    ASSERT_EQ(Screen().listAbilityIcon.size(), 9u);
    for (std::size_t i = 0; i < Screen().listAbilityIcon.size(); ++i) {
        EXPECT_EQ(Screen().listAbilityIcon[i]->gameObject().activeSelf(), i < rows) << "icon " << i;
    }
    for (std::size_t reel = 0; reel < AbilityUIScreen::reelCount; ++reel) {
        const bool offered = reel < c.offer.size();
        EXPECT_EQ(Screen().listAbilityButton[reel]->gameObject().activeSelf(), offered) << "reel " << reel;
        EXPECT_FALSE(Screen().listAbilityName[reel]->gameObject().activeSelf()) << "hidden while it spins";
        EXPECT_EQ(Screen().listSlotGroup[reel]->IsSpinning(), offered);
    }
    PopupManager::CloseTop();
    EXPECT_TRUE(Screen().IsOpen()) << "a tap outside does not close the choice";
    ASSERT_TRUE(SpinToRest());
    for (std::size_t reel = 0; reel < c.offer.size(); ++reel) {
        EXPECT_TRUE(Screen().listAbilityName[reel]->gameObject().activeSelf());
        EXPECT_EQ(Screen().listAbilityName[reel]->key,
                  GameConfig::Get<Config::Ability>()->GetData(c.offer[reel])->name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AbilityOfferTest,
    ::testing::Values(
        OfferCase{"nine", "1|1|10\n2|1|15\n3|1|10\n4|1|15\n6|1|12\n7|1|10\n8|1|10\n9|1|10\n11|1|10", {1, 4, 8}},
        OfferCase{"four", "1|1|10\n2|1|15\n3|1|10\n4|1|15", {1, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps and holds during the spin do nothing; after it a hold shows the description until released, and the first
// tap takes its ability: a second tap in the same frame takes nothing.
TEST_F(AbilityUIScreenTest, OnlyTheFirstTapAfterTheSpinPicks) {
    StartScreens();
    OpenChoice();
    Screen().OnHoldAbility(0);
    EXPECT_EQ(Screen().labelTitle->key, "label_select_a_new_ability");
    TapOn(*Screen().listAbilityButton[1]);
    EXPECT_TRUE(picked.empty());
    ASSERT_TRUE(SpinToRest());

    const std::vector<int> offer = Screen().listAbilityID;
    Screen().OnHoldAbility(2);
    EXPECT_EQ(Screen().labelTitle->key, GameConfig::Get<Config::Ability>()->GetData(offer[2])->des);
    Screen().OnReleaseAbility();
    EXPECT_EQ(Screen().labelTitle->key, "label_select_a_new_ability");

    Screen().OnClickAbility(1);
    Screen().OnClickAbility(0);
    EXPECT_EQ(picked, std::vector<int>{offer[1]});
    EXPECT_FALSE(Screen().IsOpen());
    TapOn(*Screen().listAbilityButton[2]);
    EXPECT_EQ(picked.size(), 1u);
}

// The run's reroll action opens the choice again with a fresh reroll action; the screen drops it right after it
// ran, so the new spin offers no reroll.
TEST_F(AbilityUIScreenTest, OneRerollPerRun) {
    Adverts(engine::AdvertMode::Instant);
    StartScreens();
    int rerolls = 0;
    std::function<void()> reroll = [&] {
        ++rerolls;
        OpenChoice([&] { ++rerolls; });
    };
    OpenChoice(reroll);
    ASSERT_TRUE(SpinToRest());
    ASSERT_TRUE(Screen().buttonReroll->gameObject().activeSelf());
    TapOn(*Screen().buttonReroll);
    FramesUntil([&] { return rerolls > 0; });
    EXPECT_EQ(rerolls, 1);
    EXPECT_TRUE(Screen().spinning) << "the new offer spins again";
    EXPECT_FALSE(Screen().buttonReroll->gameObject().activeSelf());
    ASSERT_TRUE(SpinToRest());
    EXPECT_FALSE(Screen().buttonReroll->gameObject().activeSelf()) << "no second reroll";
    Screen().OnClickAbility(0);
    EXPECT_EQ(picked.size(), 1u);
}

// A video that fails leaves the offer and the reroll button as they were.
TEST_F(AbilityUIScreenTest, AFailedVideoLeavesTheOffer) {
    Adverts(engine::AdvertMode::Off);
    StartScreens();
    int rerolls = 0;
    OpenChoice([&] { ++rerolls; });
    ASSERT_TRUE(SpinToRest());
    const std::vector<int> offer = Screen().listAbilityID;
    TapOn(*Screen().buttonReroll);
    Frames(5);
    EXPECT_EQ(rerolls, 0);
    EXPECT_EQ(Screen().listAbilityID, offer);
    EXPECT_TRUE(Screen().buttonReroll->gameObject().activeSelf());
    EXPECT_TRUE(PopupManager::Get<MessageUIScreen>()->IsOpen());
}

}  // namespace
}  // namespace run_test
