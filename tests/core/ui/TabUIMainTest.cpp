/*
 * Builds a tab group in an inactive parent, activates it, and checks which tab is shown, which
 * index is reported and which animation plays. A tap goes through the tab's button to the group,
 * which switches the contents and calls onTabSelected; the fixture collects those indices in
 * order.
 */
#include "core/ui/TabUIMain.h"

#include "WidgetTestSupport.h"
#include "core/ui/TabUICtrl.h"
#include "core/ui/UIButton.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"

#include <vector>

namespace {

using testing_support::WidgetTest;

class TabUIMainTest : public WidgetTest {
protected:
    // A group of three tabs side by side (the middle one with a tap animation) and a fourth, inactive tab.
    TabUIMainTest() {
        engine::RectTransform& group = Rect("Tabs", {360, 640}, {720, 200});
        // The group must stay inactive until the tabs, the callback and the animation are in
        // place, because enabling it already selects a tab.
        group.gameObject().SetActive(false);
        for (int i = 0; i < 4; ++i) {
            // The group's lower-left corner is at (0, 540), so tab i has its centre on the screen
            // at (100 + 200 * i, 640); a tap at x = 500 therefore hits tab 2.
            UIButton& button = Widget<UIButton>("Tab" + std::to_string(i), {100.0f + 200 * i, 100}, {180, 80}, &group);
            TabUICtrl& tab = button.gameObject().AddComponent<TabUICtrl>();
            tab.content = &Rect("Content", {0, 0}, {10, 10}, &button.transform()).gameObject();
            tab.panelDisable = &Rect("Disabled", {0, 0}, {10, 10}, &button.transform()).gameObject();
            tabs.push_back(&tab);
        }
        // Switched off before the group is enabled, so the group collects only three of the four
        // tabs.
        tabs[3]->gameObject().SetActive(false);
        animation = &tabs[1]->gameObject().AddComponent<engine::Animation>();
        // Without automatic play, a running animation can only come from a tap on its tab.
        animation->playAutomatically = false;
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->length = 1;
        animation->AddClip(clip, "Tap");
        main = &group.gameObject().AddComponent<TabUIMain>();
        // Set before the group is activated; otherwise the first selection, index 0, would go
        // unrecorded.
        main->onTabSelected = [this](int index) { selected.push_back(index); };
        tabs[1]->animComponent = animation;
        group.gameObject().SetActive(true);
    }

    // Which of the three grouped tabs show their content.
    [[nodiscard]] std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (TabUICtrl* tab : {tabs[0], tabs[1], tabs[2]}) {
            shown.push_back(tab->content->activeSelf());
            // A tab shows either its content or its disabled panel, never both or neither; each
            // call of Shown() checks this as well.
            EXPECT_NE(tab->content->activeSelf(), tab->panelDisable->activeSelf());
        }
        return shown;
    }

    std::vector<TabUICtrl*> tabs;
    TabUIMain* main = nullptr;
    engine::Animation* animation = nullptr;
    std::vector<int> selected;
};

TEST_F(TabUIMainTest, EnablingSelectsTheFirstOfTheActiveTabs) {
    EXPECT_EQ(main->listTabUICtrl.size(), 3u);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(selected, std::vector<int>{0});
}

TEST_F(TabUIMainTest, TapSelectsTheTabAndPlaysItsAnimation) {
    Tap({500, 640});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(animation->isPlaying());
    Tap({300, 640});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(selected, (std::vector<int>{0, 2, 1}));
}

TEST_F(TabUIMainTest, ContentByIndex) {
    // The index counts within the group's own list, and one outside 0 to 2 gives null instead of
    // failing.
    EXPECT_EQ(main->GetContent(2), &tabs[2]->content->transform());
    EXPECT_EQ(main->GetContent(3), nullptr);  // the inactive tab is not part of the group
    EXPECT_EQ(main->GetContent(-1), nullptr);
}

TEST_F(TabUIMainTest, InitReplacesTheButtonsListeners) {
    UIButton& button = *tabs[0]->GetComponent<UIButton>();
    int other = 0;
    button.AddListener([&other] { ++other; });
    int taps = 0;
    tabs[0]->Init([&taps] { ++taps; });
    tabs[0]->Init(nullptr);  // keeps the callback
    // One click gives one tap although Init ran twice, so the second Init replaced the listener
    // instead of adding another.
    button.OnClicked();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(taps, 1);
}

}  // namespace
