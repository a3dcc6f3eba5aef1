#include "core/ui/SafeArea.h"

#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    SafeAreaTest() {
        engine::Device::SetScreenSize(1080, 2340);
        panel = &engine::RectTransform::Create("Panel");
        panel->SetAnchors({0.1f, 0.05f}, {1, 1});
    }
    ~SafeAreaTest() override {
        engine::Device::ClearSafeArea();
        engine::Device::SetScreenSize(720, 1280);
    }
    engine::Scene scene;
    engine::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, UpperRightCornerFollowsTheSafeAreaOnceAtStart) {
    // a notch of 108 px at the top and a rounded corner of 54 px at the right
    engine::Device::SetSafeArea({0, 60, 1026, 2172});
    panel->gameObject().AddComponent<SafeArea>();
    scene.Frame(1.0f / 60);
    EXPECT_NEAR(panel->anchorMax().x, 1026.0f / 1080, 1e-6f);
    EXPECT_NEAR(panel->anchorMax().y, 2232.0f / 2340, 1e-6f);
    EXPECT_EQ(panel->anchorMin(), engine::Vector2(0.1f, 0.05f));  // the lower-left anchor stays

    engine::Device::ClearSafeArea();
    scene.Frame(1.0f / 60);  // only at start
    EXPECT_NEAR(panel->anchorMax().y, 2232.0f / 2340, 1e-6f);
}

}  // namespace
