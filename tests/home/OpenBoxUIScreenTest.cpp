/*
 * Drives the chest opening screen through its whole sequence: cards come out one after another,
 * fly to their places, and an ending brings up the buttons. Tests start the home scene, hand
 * InitUI a list of drawn items with two actions, the second of which runs on closing, and then
 * step frames until the first card appears or playing stops. The cards under way are read from
 * listSequence, which closing empties, and the number arrived from currentCount. The last test
 * skips the sequence and checks only what the rebuy button shows.
 */
#include "home/OpenBoxUIScreen.h"

#include "HomeSceneSupport.h"
#include "core/ConfigEquipment.h"
#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/ui/UIText.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/AnimatedChestUICtrl.h"
#include "home/ChestUICtrl.h"
#include "home/RewardUICtrl.h"

namespace {

using testing_support::HomeSceneTest;

class OpenBoxUIScreenTest : public HomeSceneTest {
protected:
    // Draws one item per listed quality, in order. The result of each draw is dereferenced
    // unchecked, so a quality must have at least one item in the shipped data.
    static std::vector<Data::ItemBase> Items(std::initializer_list<int> qualities) {
        std::vector<Data::ItemBase> items;
        for (const int quality : qualities) items.push_back(*ChestUICtrl::DrawItemOfQuality(quality));
        return items;
    }
    // Frames until the chest's opening moment, when the first card comes out.
    void UntilTheChestOpens() {
        // Returns at once if a card is already out, and gives up after 300 frames, so callers that
        // depend on a card still have to check for one.
        for (int i = 0; i < 300 && Box().listSequence.empty(); ++i) Frames(1);
    }
    void UntilTheEnd() {
        for (int i = 0; i < 600 && Box().IsPlaying(); ++i) Frames(1);
    }
    // Declaring this name here hides both overloads of the base fixture, so in these tests only
    // components can be passed, not game objects.
    [[nodiscard]] static bool Shown(const engine::Component* widget) {
        return widget && widget->gameObject().activeInHierarchy();
    }
};

TEST_F(OpenBoxUIScreenTest, OneItemIsShownLargeWithItsNameAndQuality) {
    StartHome();
    // The draw decides which item comes, so the list is kept to look up the expected name by its
    // id later.
    const std::vector<Data::ItemBase> items = Items({3});
    Box().InitUI(
        items, 1, [] {}, [] {});
    EXPECT_TRUE(Box().IsOpen());
    EXPECT_FALSE(Shown(Box().buttonBack.Get())) << "hidden until the ending";
    EXPECT_EQ(Box().chestUI->animator->skinName(), "GoldenChest");
    UntilTheChestOpens();
    ASSERT_EQ(Box().listSequence.size(), 1u);
    UntilTheEnd();
    engine::Transform* card = Box().listSequence[0].target.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->localScale().x, 1.5f);
    // A lone card flies to a place of its own at 1.5 times the size, whereas several cards go to
    // the listed places at scale 1.
    EXPECT_EQ(card->position(), Box().singleRewardParent->position());
    EXPECT_TRUE(Shown(Box().buttonBack.Get()));
    EXPECT_TRUE(Shown(Box().buttonRebuy.Get()));
    ASSERT_TRUE(Shown(Box().labelName.Get()));
    const auto* row = GameConfig::Get<Config::Item>()->GetData(items[0].id);
    EXPECT_EQ(Box().labelName->key, row->name);
    EXPECT_EQ(Box().labelQuality->key, "label_epic");
    EXPECT_GT(Box().labelQuality->color.a, 0) << "coloured by the quality";
    EXPECT_FLOAT_EQ(Box().chestUI->parent->localScale().x, 0.75f) << "the chest shrank";
}

TEST_F(OpenBoxUIScreenTest, SeveralItemsFlyToTheirPlacesOneEveryStep) {
    StartHome();
    Box().InitUI(
        Items({0, 1, 2, 1, 0, 2, 1, 0, 1, 2}), 0, [] {}, [] {});
    UntilTheChestOpens();
    // the last of ten cards comes out 1.35 s after the first
    int frames = 0;
    // Ten cards have nine gaps, and 1.35 / 9 = 0.15 s each. Steps of 0.01 s make the frame count a
    // clock fine enough for the tolerance of 0.02 s, which is two frames.
    while (Box().listSequence.size() < 10 && frames < 200) {
        Frames(1, 0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01f, 1.35f, 0.02f);
    UntilTheEnd();
    for (std::size_t i = 0; i < 10; ++i) {
        // Positions are compared exactly, so a card has to be set onto its place at the end of the
        // flight.
        EXPECT_EQ(Box().listSequence[i].target->position(), Box().listTargetPos[i]->position()) << i;
        EXPECT_FLOAT_EQ(Box().listSequence[i].target->localScale().x, 1) << i;
    }
    EXPECT_FALSE(Shown(Box().labelName.Get())) << "no name for several items";
    EXPECT_EQ(Box().currentCount, 10);
}

// Each card arrives on its own: a later card there first still counts once, and the sequence ends when all are in.
TEST_F(OpenBoxUIScreenTest, CardsArrivingOutOfOrderEndTheSequenceOnce) {
    StartHome();
    int ended = 0;
    Box().InitUI(
        Items({0, 1, 2}), 0, [] {}, [] {});
    UntilTheChestOpens();
    while (Box().listSequence.size() < 3) Frames(1);
    // All three cards are out by now, so the list grows no further and this reference stays valid.
    OpenBoxUIScreen::Sequence& last = Box().listSequence[2];
    last.target->SetPosition(last.position);  // the last card is already on its place
    // The screen's own ending is kept and called from the wrapper; replacing it outright would
    // count the end but leave out what the screen does there.
    const auto before = Box().onEnded;
    Box().onEnded = [&ended, before] {
        ++ended;
        before();
    };
    Frames(1);
    EXPECT_TRUE(Box().listSequence[2].arrived);
    EXPECT_FALSE(Box().listSequence[0].arrived);
    UntilTheEnd();
    // Runs on past the ending so that a second call, for instance from a card counted twice, would
    // show in the counter.
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Box().currentCount, 3);
}

TEST_F(OpenBoxUIScreenTest, MoreItemsThanPlacesGoOnFurtherRows) {
    StartHome();
    Box().InitUI(
        Items({0, 1, 2, 1, 0, 2, 1, 0, 1, 2, 0, 1, 2}), 0, [] {}, [] {});
    // No frame has run yet, so InitUI itself must have made a place for each of the 13 items; the
    // thirteenth lies below the first because y grows upwards.
    ASSERT_GE(Box().listTargetPos.size(), 13u);
    EXPECT_LT(Box().listTargetPos[12]->position().y, Box().listTargetPos[0]->position().y);
    UntilTheEnd();
    EXPECT_EQ(Box().currentCount, 13);
}

TEST_F(OpenBoxUIScreenTest, AnEmptyChestEndsAtOnceWithTheBackButton) {
    StartHome();
    Box().InitUI(
        {}, 0, [] {}, [] {});
    // Checked straight after InitUI with no frame between: with no card to arrive, nothing later
    // could trigger the ending.
    EXPECT_TRUE(Shown(Box().buttonBack.Get()));
    EXPECT_FALSE(Box().IsPlaying());
}

// No tap outside closes the screen while cards fly; closing stops the sequence, runs the close action once and the
// next opening starts with no card left.
TEST_F(OpenBoxUIScreenTest, ClosingOnlyFromInsideWhileCardsFly) {
    StartHome();
    int closed = 0;
    Box().InitUI(
        Items({0, 1, 2, 1}), 0, [] {}, [&closed] { ++closed; });
    UntilTheChestOpens();
    PopupManager::CloseTop();  // a tap on the blocker
    EXPECT_TRUE(Box().IsOpen());
    EXPECT_TRUE(Box().IsPlaying());

    Box().buttonBack->OnClicked();  // the back button (hidden now, as a scripted close)
    EXPECT_FALSE(Box().IsOpen());
    EXPECT_EQ(closed, 1);
    const std::size_t spawned = Box().listSequence.size();
    EXPECT_EQ(spawned, 0u) << "the cards went back to their pool";
    // Long enough for the cards still due at the close to come out, had their timer kept running.
    Frames(120);
    EXPECT_EQ(Box().listSequence.size(), 0u) << "no card spawned after the close";
    EXPECT_EQ(closed, 1);

    Box().InitUI(
        Items({1, 2}), 1, [] {}, [] {});
    UntilTheEnd();
    // Exactly the two new cards: any left from the closed opening would raise the count.
    EXPECT_EQ(Box().listSequence.size(), 2u);
    PopupManager::CloseTop();
    EXPECT_FALSE(Box().IsOpen()) << "after the ending a tap outside closes it";
}

TEST_F(OpenBoxUIScreenTest, TheRebuyShowsKeysOrThePriceLessTheDiscount) {
    StartHome();
    User().silverKey = 2;
    Box().UpdateButtonBuyChestSilver(0);
    EXPECT_TRUE(Box().layoutKey->activeSelf());
    EXPECT_FALSE(Box().layoutBase->activeSelf());
    // Reads as keys owned over keys needed; with at least one key the price layout stays hidden.
    EXPECT_EQ(Box().labelKey->text, "2/1");
    EXPECT_NE(Box().iconKey->sprite, nullptr);

    User().silverKey = 0;
    Box().UpdateButtonBuyChestSilver(10);
    EXPECT_TRUE(Box().layoutBase->activeSelf());
    EXPECT_TRUE(Box().panelDiscount->activeSelf());
    EXPECT_EQ(Box().labelDiscount->text, "-10");
    const auto& silver = *GameConfig::Get<Config::ChestSilver>()->data;
    EXPECT_EQ(Box().labelPrice->text, std::to_string(silver.price - 10));

    // Called right after the discounted silver chest on purpose: the discount panel is still on
    // from that call and has to be switched off here.
    Box().UpdateButtonBuyChestGoldenPack();
    EXPECT_FALSE(Box().layoutKey->activeSelf());
    EXPECT_FALSE(Box().panelDiscount->activeSelf());
    EXPECT_EQ(Box().labelPrice->text, std::to_string(GameConfig::Get<Config::ChestGoldenPack>()->data->price));
}

}  // namespace
