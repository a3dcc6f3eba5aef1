/*
 * Drives a reel of four stacked symbols with frames of exactly 0.25 s and compares their heights
 * with whole numbers. At a speed of 200 a frame moves the symbols by 200 * 0.25 = 50, one reel
 * height, so wraps can be counted by frames. The engine's clock is shared between tests, so the
 * constructor resets it and the destructor restores the time scale.
 */
#include "core/ui/SlotGroup.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SlotGroupTest : public ::testing::Test {
protected:
    SlotGroupTest() {
        engine::Time::Reset();
        engine::Time::SetMaximumDeltaTime(0.25f);  // quarter-second frames counted whole
        engine::RectTransform& reelRect = engine::RectTransform::Create("Reel");
        reelRect.SetSizeDelta({80, 50});
        for (int i = 0; i < 4; ++i) engine::RectTransform::Create("Symbol" + std::to_string(i), &reelRect);
        reel = &reelRect.gameObject().AddComponent<SlotGroup>();
    }
    ~SlotGroupTest() override { engine::Time::SetTimeScale(1); }

    // The heights come in list order, not sorted, so a wrap shows as one entry jumping up, as from
    // -50 to 100, while the others drop by 50.
    [[nodiscard]] std::vector<float> Heights() const {
        std::vector<float> heights;
        for (const auto& child : reel->listChildRect) heights.push_back(child->anchoredPosition().y);
        return heights;
    }

    // Runs frames of a quarter second (exact in binary) until the spin ends; the number of frames.
    int RunToRest(int maxFrames = 1000) {
        // The cap keeps a spin that never ends from hanging the test.
        int frames = 0;
        while (frames < maxFrames && reel->IsSpinning()) {
            scene.Frame(0.25f);
            ++frames;
        }
        return frames;
    }

    engine::Scene scene;
    SlotGroup* reel = nullptr;
};

TEST_F(SlotGroupTest, StartsStackedOneReelHeightApart) {
    EXPECT_EQ(reel->slotHeight, 50);
    EXPECT_EQ(Heights(), (std::vector<float>{0, 50, 100, 150}));
}

TEST_F(SlotGroupTest, ThreeTurnsOfFourSymbolsAreTwelveWrapsThenRestInPlace) {
    int done = 0;
    // one reel height (50) per frame: after the first frame exactly one symbol wraps in every frame
    reel->Init(3, 200, [&done] { ++done; });
    EXPECT_EQ(reel->totalSpinCount, 12);
    scene.Frame(0.25f);
    EXPECT_EQ(Heights(), (std::vector<float>{-50, 0, 50, 100}));
    scene.Frame(0.25f);
    EXPECT_EQ(Heights(), (std::vector<float>{100, -50, 0, 50}));  // the first wrap: bottom to top
    // Frames 3 to 12 add ten wraps to the one of frame 2, which leaves one of the twelve; frame 13
    // makes it and reports.
    for (int frame = 3; frame <= 12; ++frame) scene.Frame(0.25f);
    EXPECT_EQ(done, 0);  // eleven wraps so far
    EXPECT_EQ(reel->totalSpinCount, 1);
    scene.Frame(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(reel->IsSpinning());
    EXPECT_EQ(Heights(), (std::vector<float>{0, 50, 100, 150}));
    // The callback is released once it has reported, so a later spin cannot call it again.
    EXPECT_EQ(reel->onSpinDone, nullptr);
}

TEST_F(SlotGroupTest, SpinsInRealTimeDuringThePause) {
    reel->Init(1, 40, nullptr);
    engine::Time::SetTimeScale(0);
    scene.Frame(0.25f);
    // 40 * 0.25 = 10 units down from 0, although the time scale is 0.
    EXPECT_EQ(Heights()[0], -10);
}

TEST_F(SlotGroupTest, SpinStartedFromTheReportKeepsSpinning) {
    int done = 0;
    reel->Init(1, 200, [this, &done] {
        ++done;
        // This starts a spin while the first one is still reporting, so the reel must not clear
        // its state after the callback returns. The new count is 2 turns * 4 symbols = 8.
        reel->Init(2, 200, [&done] { ++done; });
    });
    for (int frame = 0; frame < 100 && done == 0; ++frame) scene.Frame(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(reel->IsSpinning());
    EXPECT_EQ(reel->totalSpinCount, 8);
    RunToRest();
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(reel->IsSpinning());
}

}  // namespace
