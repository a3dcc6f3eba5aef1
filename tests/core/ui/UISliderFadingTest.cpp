#include "core/ui/UISliderFading.h"

#include "WidgetTestSupport.h"
#include "core/GameUpdate.h"
#include "core/ui/UISlider.h"

#include <vector>

namespace {

using testing_support::WidgetTest;

class UISliderFadingTest : public WidgetTest {
protected:
    UISliderFadingTest() {
        engine::RectTransform& bar = Rect("Bar", {360, 640}, {400, 40});
        engine::RectTransform& fill = Rect("Fill", {0, 0}, {0, 0}, &bar);
        slider = &bar.gameObject().AddComponent<UISlider>();
        slider->fillRect = &fill;
        slider->SetValue(0.5f);
        fading = &bar.gameObject().AddComponent<UISliderFading>();
    }
    // Frames of 1/20 s (the bar moves 0.1 per frame); the value after each.
    std::vector<float> Run(int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.05f);
            values.push_back(slider->value());
        }
        return values;
    }
    static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "frame " << i;
    }

    UISlider* slider = nullptr;
    UISliderFading* fading = nullptr;
};

TEST_F(UISliderFadingTest, SliderClampsAndHidesAnEmptyFill) {
    struct Case {
        float set, value;
        bool fillShown;
    };
    for (const Case& c : {Case{-1, 0, false}, Case{0.25f, 0.25f, true}, Case{3, 1, true}, Case{0, 0, false}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(slider->fillRect->gameObject().activeSelf(), c.fillShown) << c.set;
    }
}

TEST_F(UISliderFadingTest, StartsEmpty) { EXPECT_EQ(slider->value(), 0); }

TEST_F(UISliderFadingTest, Timelines) {
    struct Case {
        float from, to;
        std::vector<float> values;  // after each frame of 1/20 s
    };
    const Case cases[] = {
        {0.2f, 0.5f, {0.3f, 0.4f, 0.5f, 0.5f}},
        // a fall wraps: up to 1, empty, then up to the target (0.25 s in all)
        {0.8f, 0.3f, {0.9f, 0.0f, 0.1f, 0.2f, 0.3f, 0.3f}},
        // a rise to exactly 1 ends full
        {0.8f, 1.0f, {0.9f, 1.0f, 1.0f}},
        // a wrap to a full bar: up to 1, empty, up to 1 again
        {1.0f, 0.9f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        slider->SetValue(c.from);
        fading->FadeToValue(c.to);
        ExpectValues(Run(static_cast<int>(c.values.size())), c.values);
        EXPECT_FALSE(fading->IsFading());
    }
}

TEST_F(UISliderFadingTest, RunsDuringThePauseAndStopsWhenDone) {
    slider->SetValue(0.2f);
    GameUpdate::Pause();
    fading->FadeToValue(0.4f);
    ExpectValues(Run(1), {0.3f});
    GameUpdate::Resume();

    slider->SetValue(0.6f);
    fading->FadeToValue(0.6f);  // the current value: done after one frame
    Run(1);
    EXPECT_FALSE(fading->IsFading());
    slider->SetValue(0.1f);
    Run(3);
    EXPECT_EQ(slider->value(), 0.1f);  // the step no longer runs
}

TEST_F(UISliderFadingTest, NewTargetReplacesTheQueue) {
    slider->SetValue(0.8f);
    fading->FadeToValue(0.3f);  // would wrap
    fading->FadeToValue(0.9f);  // now a plain rise
    ExpectValues(Run(2), {0.9f, 0.9f});
}

}  // namespace
