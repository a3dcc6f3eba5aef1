#pragma once
// A scene with one screen-space canvas at the 720 x 1280 reference and pointer input at canvas coordinates, for
// the tests of the game's widgets and screens. Sounds played through the game's sound slot are recorded.

#include "core/GameHooks.h"
#include "core/GameUpdate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        engine::Time::Reset();
        GameUpdate::isPause = false;
        GameHooks::Clear();
        GameHooks::playSound = [this](const std::string& id) { sounds.push_back(id); };
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        canvasRect = &engine::RectTransform::Create("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<engine::Canvas>();
        canvasRect->gameObject().AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
        input = std::make_unique<engine::UIInputDriver>(scene, *canvas);
    }
    ~WidgetTest() override {
        GameHooks::Clear();
        engine::Time::SetTimeScale(1);
    }

    // A rect of `size` centred at `centre` (canvas units from the bottom left), under `parent` or the canvas.
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        engine::RectTransform& rect = engine::RectTransform::Create(name, parent ? parent : canvasRect);
        rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return rect;
    }
    // A tappable widget: an image with component T.
    template <class T>
    T& Widget(const std::string& name, engine::Vector2 centre, engine::Vector2 size = {200, 80},
              engine::Transform* parent = nullptr) {
        engine::RectTransform& rect = Rect(name, centre, size, parent);
        rect.gameObject().AddComponent<engine::Image>();
        return rect.gameObject().AddComponent<T>();
    }

    void Frames(int count = 1, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }
    // A tap on what the UI drew last.
    void Tap(engine::Vector2 canvasPoint) {
        Frames();
        input->Tap(canvasPoint);
    }

    engine::Scene scene;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
    std::unique_ptr<engine::UIInputDriver> input;
    std::vector<std::string> sounds;
};

}  // namespace testing_support
