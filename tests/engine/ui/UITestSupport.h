#pragma once
// A scene with one screen-space canvas at the 720 x 1280 reference, for the UI tests.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace engine::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ui = &scene.GetSystem<UISystem>();
        ui->SetScreenSize({720, 1280});
        canvasRect = &RectTransform::Create("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<Canvas>();
        scaler = &canvasRect->gameObject().AddComponent<CanvasScaler>();
        scaler->screenMatchMode = ScreenMatchMode::Expand;
    }

    // A child rect: anchors, pivot, anchored position and size.
    RectTransform& Child(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 position, Vector2 size, Vector2 pivot = Vector2(0.5f)) {
        RectTransform& rect = RectTransform::Create(name, parent ? parent : canvasRect);
        rect.SetPivot(pivot);
        rect.SetPlacement(anchorMin, anchorMax, position, size);
        return rect;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60.0f);
    }

    Scene scene;
    UISystem* ui = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace engine::test
